// The POSIX bodies of the FileSystem operations that have defaults, so that
// every implementation (the fault-injecting one included) gets them.
#include "fs/FileSystem.h"

#include <cerrno>
#include <dirent.h>
#include <unistd.h>

namespace tarquel {

bool FileSystem::ReadDirectory(const std::string& path, std::vector<DirectoryName>& out) {
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return false;
    errno = 0;
    bool ok = true;
    while (struct dirent* entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        DirectoryName item;
        item.name.assign(name);
        switch (entry->d_type) {
        case DT_REG:
            item.kind = 1;
            break;
        case DT_DIR:
            item.kind = 2;
            break;
        case DT_LNK:
            item.kind = 3;
            break;
        case DT_UNKNOWN:
            item.kind = 0;
            break;
        default:
            item.kind = 4;
            break;
        }
        out.push_back(std::move(item));
        errno = 0;
    }
    if (errno != 0) ok = false;
    ::closedir(dir);
    return ok;
}

bool FileSystem::IsWritable(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

} // namespace tarquel
