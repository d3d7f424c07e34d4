// One directory's entries with their facts, for the file dialogs and the
// global search's directory walk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

struct DirectoryEntry {
    std::string name;         // the entry's own name, no directory part
    bool isDirectory = false; // links followed: a link to a directory counts
    bool isLink = false;      // the entry itself is a symbolic link
    int64_t size = 0;         // bytes (0 for directories)
    int64_t modifiedNs = 0;   // last change, nanoseconds since the epoch
    uint64_t device = 0;      // identity of what the entry names, so that a
    uint64_t inode = 0;       // walk can notice a directory it has seen
};

struct ListOptions {
    // Windows-style patterns ("*.txt;*.ini") that files must match; empty =
    // every file. Directories are not filtered.
    std::string_view patterns;
    bool includeFiles = true;
    bool includeDirectories = true;
    // Entries whose name starts with "." are left out unless this is set.
    bool includeHidden = true;
    // Sorted by name; otherwise in the order the system gives them (the
    // global search walks subdirectories in that order).
    bool sorted = true;
};

// The entries of directory path, sorted by name (without regard to case, then
// byte order) unless options say otherwise. Entries that vanish while being read, and dangling
// links, are left out. False (out empty) when the directory cannot be read.
bool ListDirectory(const std::string& path, std::vector<DirectoryEntry>& out,
                   const ListOptions& options = {});

// Joins a directory and a name with exactly one "/" between them.
std::string JoinPath(std::string_view directory, std::string_view name);

} // namespace tarquel
