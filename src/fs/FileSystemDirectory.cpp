// The POSIX bodies of the FileSystem operations that have defaults, so that
// every implementation (the fault-injecting one included) gets them.
#include "fs/FileSystem.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace tarquel {

// Entries are appended to out in the order readdir yields them, neither cleared first nor sorted.
// A read that fails midway returns false but leaves the entries gathered so far in out.
bool FileSystem::ReadDirectory(const std::string& path, std::vector<DirectoryName>& out) {
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return false;
    // readdir returns null both at the end and on failure, and only errno tells them apart, so it
    // is zeroed here and again after the allocations of each stored entry.
    errno = 0;
    bool ok = true;
    while (struct dirent* entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        DirectoryName item;
        item.name.assign(name);
        switch (entry->d_type) {
        case DT_REG:
            item.kind = EntryKind::File;
            break;
        case DT_DIR:
            item.kind = EntryKind::Directory;
            break;
        case DT_LNK:
            item.kind = EntryKind::Link;
            break;
        // Some file systems do not report a type, so Unknown means that a stat is needed, while
        // Other is a known type such as a FIFO or socket.
        case DT_UNKNOWN:
            item.kind = EntryKind::Unknown;
            break;
        default:
            item.kind = EntryKind::Other;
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

std::string FileSystem::ReadLink(const std::string& path) {
    std::string target(4096, '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    // readlink cuts a long target silently, so a result that fills the buffer counts as failure;
    // the longest target returned is 4095 bytes.
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return {};
    target.resize(static_cast<size_t>(n));
    return target;
}

bool FileSystem::ChangeOwner(int fd, uint32_t owner, uint32_t group) {
    return ::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0;
}

// Only starts writing the dirty pages of the range; success does not mean that the data has
// reached the disk.
bool FileSystem::StartWriteBack(int fd, int64_t offset, int64_t bytes) {
    return ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(bytes),
                             SYNC_FILE_RANGE_WRITE) == 0;
}

bool FileSystem::Truncate(int fd, int64_t size) {
    int result;
    do {
        result = ::ftruncate(fd, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

namespace {

bool NoAttributes(int error) {
    return error == ENOTSUP || error == ENOSYS;
}

// The names of the file's extended attributes, each ended by a zero byte;
// false when they cannot be listed (no support counts as an empty list).
bool AttributeNames(int fd, std::vector<char>& names) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            names.clear();
            return NoAttributes(errno);
        }
        names.resize(static_cast<size_t>(size));
        // Must return here, because a second call with size 0 would again only ask for the size.
        if (size == 0) return true;
        size = ::flistxattr(fd, names.data(), names.size());
        if (size >= 0) {
            names.resize(static_cast<size_t>(size));
            return true;
        }
        if (errno != ERANGE) return false; // ERANGE: the list grew meanwhile
    }
    return false;
}

} // namespace

// Stops at the first failure, with the attributes copied before it already set on to.
bool FileSystem::CopyAttributes(int from, int to) {
    std::vector<char> names;
    if (!AttributeNames(from, names)) return false;
    std::vector<char> value;
    for (size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        // Moves past the name and its zero byte before any fetch, so that continue goes on to the
        // next name. With "user.a" and "user.bc" at runs 0, 7, 15 and the loop ends.
        at += std::char_traits<char>::length(name) + 1;
        ssize_t size = ::fgetxattr(from, name, nullptr, 0);
        if (size < 0) {
            if (errno == ENODATA) continue; // removed meanwhile
            return false;
        }
        value.resize(static_cast<size_t>(size));
        size = ::fgetxattr(from, name, value.data(), value.size());
        // A value that grew since its size was asked fails the copy; one that shrank is written at
        // its new length.
        if (size < 0) return false;
        if (::fsetxattr(to, name, value.data(), static_cast<size_t>(size), 0) != 0) return false;
    }
    return true;
}

uint32_t FileSystem::EffectiveUser() {
    return static_cast<uint32_t>(::geteuid());
}

bool FileSystem::MakeLink(const std::string& target, const std::string& path) {
    return ::symlink(target.c_str(), path.c_str()) == 0;
}

bool FileSystem::RemoveDirectory(const std::string& path) {
    return ::rmdir(path.c_str()) == 0;
}

} // namespace tarquel
