/*
 * Works out the candidate folders from the path text alone, then tries them in order through
 * Files(), so a file beside the program wins over one of the same name in a share folder.
 */
#include "fs/DataFiles.h"

#include "fs/FileSystem.h"

namespace tarquel {
namespace {

// Stops at one character, so "/" stays the root and does not become empty.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The parent of an absolute folder; "" for "/" or a relative name.
std::string Parent(const std::string& folder) {
    size_t slash = folder.rfind('/');
    if (slash == std::string::npos || folder == "/") return {};
    return slash == 0 ? "/" : folder.substr(0, slash);
}

std::string Below(const std::string& folder, const std::string& rest) {
    return folder == "/" ? "/" + rest : folder + "/" + rest;
}

} // namespace

std::vector<std::string> DataFolders(const std::string& programFolder) {
    std::vector<std::string> folders;
    std::string folder = WithoutTrailingSlash(programFolder);
    if (folder.empty()) return folders;
    folders.push_back(folder);
    // "/usr/lib/tarqul" gives itself, then "/usr/lib/share/tarqul", then "/usr/share/tarqul".
    std::string parent = Parent(folder);
    if (!parent.empty()) {
        folders.push_back(Below(parent, "share/tarqul"));
        std::string grandparent = Parent(parent);
        if (!grandparent.empty()) folders.push_back(Below(grandparent, "share/tarqul"));
    }
    return folders;
}

std::string FindDataFile(const std::string& programFolder, const std::string& name) {
    for (const std::string& folder : DataFolders(programFolder)) {
        std::string path = Below(folder, name);
        FileStat st;
        // Stat follows links, so a link to a regular file counts, while a directory of that name
        // is passed over.
        if (Files().Stat(path, st) && st.isRegular) return path;
    }
    return {};
}

} // namespace tarquel
