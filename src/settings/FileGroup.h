// A named set of files opened together (sections "FileGroupA".."FileGroupZ").
#pragma once

#include <string>
#include <vector>

namespace tarquel {

struct FileGroup {
    static constexpr size_t MaxGroups = 26;
    static constexpr size_t MaxFiles = 26;
    std::string name;               // never empty
    std::vector<std::string> files; // full names, never empty, at most 26

    bool operator==(const FileGroup&) const = default;
};

} // namespace tarquel
