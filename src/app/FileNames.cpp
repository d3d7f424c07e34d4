#include "app/FileNames.h"

#include "dialogs/FileChooser.h"
#include "fs/FileSystem.h"
#include "fs/FileSystemLayer.h"

namespace tarquel {
namespace {

char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string NormaliseFileName(std::string_view name, std::string_view currentDirectory,
                              bool withLongNames) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    if (name.empty()) return {};
    const std::string full = ResolvePath(currentDirectory, name);
    // Without long names titles are shown in lower case and compared without
    // regard to case, and a name in another case finds the file as it is
    // spelt on disk: on Linux a lower-cased path names another (usually
    // missing) file. With long names the path is taken exactly.
    return SpellAsOnDisk(full, withLongNames);
}

std::string NormaliseFileName(std::string_view name) {
    std::string cwd = "/";
    GetCurrentDir(cwd);
    return NormaliseFileName(name, cwd, longNames);
}

bool SameFileName(std::string_view a, std::string_view b, bool withLongNames) {
    if (withLongNames) return a == b;
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i])) return false;
    }
    return true;
}

bool SameFileOnDisk(const std::string& a, const std::string& b) {
    // Relative names (the untitled name) never name a file here.
    if (a.empty() || b.empty() || a.front() != '/' || b.front() != '/') return false;
    FileStat sa, sb;
    return Files().Stat(a, sa) && Files().Stat(b, sb) && sa.device == sb.device &&
           sa.inode == sb.inode;
}

std::string_view FilePart(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace tarquel
