// Collects the files of a global search: the entries of a directory that
// match one of the file specifications, and with subdirectories those of
// every folder below it, depth first in the order the system lists them.
//
// As they are on this system: a symbolic link to a file is listed under its
// own name; a linked folder is entered only when it is not a folder already
// walked (device and inode), so a link loop ends and every folder is walked
// once; fifos, sockets and devices are never listed (opening a fifo would
// hang the search); names are kept as their exact bytes. Folders that cannot
// be read are remembered for the result.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarquel {

class GrepMonitor;

// The pieces of a specification list, cut at ";" and ","; blanks around a
// piece are dropped, empty pieces too. An empty list is "*.*".
std::vector<std::string> SplitSpecifications(std::string_view specs);

class FileCollector {
public:
    explicit FileCollector(GrepMonitor& monitor) : monitor(monitor) {}

    // Lists directory (with or without a trailing "/"); false when the user
    // stopped the search. A file matching several pieces is listed once.
    bool Collect(const std::string& directory, std::string_view specs, bool descend);

    const std::vector<std::string>& Listed() const { return files; }
    // Called after each folder whose files were listed, with the list and
    // the index of the folder's first file, so a search can begin while the
    // walk goes on.
    using FolderListed = std::function<void(const std::vector<std::string>& files, size_t from)>;
    void OnFolderListed(FolderListed call) { folderListed = std::move(call); }
    // Folders that could not be read, in walk order.
    const std::vector<std::string>& Unreadable() const { return unreadable; }

private:
    bool Walk(const std::string& directory, const std::vector<std::string>& pieces, bool descend);

    GrepMonitor& monitor;
    FolderListed folderListed;
    std::vector<std::string> files;
    std::vector<std::string> unreadable;
    std::set<std::pair<uint64_t, uint64_t>> walked; // device, inode
};

} // namespace tarquel
