#include "fs/ReplacingFileWriter.h"

#include "fs/FileSystem.h"

#include <cerrno>
#include <sys/stat.h>

namespace tarquel {
namespace {

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

uint32_t DefaultMode() {
    // New files get 0666 less the umask, as open(2) would give them.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<uint32_t>(mask);
}

} // namespace

ReplacingFileWriter::~ReplacingFileWriter() {
    Abort();
}

bool ReplacingFileWriter::Begin(const std::string& target) {
    Abort();
    failed = false;
    written = 0;
    FileSystem& fs = Files();
    realTarget = target;
    FileStat st;
    mode = DefaultMode();
    FileStat link;
    // A probe that fails for any reason but absence would lose the mode or
    // the link, so it fails the save instead.
    if (!fs.LinkStat(target, link)) {
        if (errno != ENOENT) {
            failed = true;
            return false;
        }
    } else if (link.isSymlink) {
        // Write through the link to its destination; a dangling link is
        // replaced by the file itself.
        std::string resolved = fs.RealPath(target);
        if (!resolved.empty()) realTarget = resolved;
    }
    if (!fs.Stat(realTarget, st)) {
        if (errno != ENOENT) {
            failed = true;
            return false;
        }
    } else {
        if (st.isDirectory) {
            errno = EISDIR;
            failed = true;
            return false;
        }
        mode = st.mode;
    }
    std::string name = realTarget.substr(realTarget.rfind('/') + 1);
    std::string folder = FolderOf(realTarget);
    tempPath = (folder == "/" ? "" : folder) + "/." + name + ".tq-XXXXXX";
    fd = fs.CreateTemporary(tempPath);
    if (fd < 0) {
        tempPath.clear();
        failed = true;
        return false;
    }
    return true;
}

bool ReplacingFileWriter::Write(const void* data, size_t count) {
    if (failed || fd < 0) return false;
    if (count == 0) return true;
    if (Files().Write(fd, data, count) != static_cast<int64_t>(count)) {
        failed = true;
        return false;
    }
    written += static_cast<int64_t>(count);
    return true;
}

bool ReplacingFileWriter::Commit() {
    if (failed || fd < 0) {
        Abort();
        return false;
    }
    FileSystem& fs = Files();
    bool ok = fs.ChangeMode(fd, mode) && fs.Sync(fd);
    ok = fs.Close(fd) && ok;
    fd = -1;
    if (ok) ok = fs.Rename(tempPath, realTarget);
    if (!ok) {
        failed = true;
        Abort();
        return false;
    }
    tempPath.clear();
    // The rename is done; flushing the folder makes it durable. A failure
    // here cannot undo the rename, but it is still reported.
    int dir = fs.Open(FolderOf(realTarget), OpenRead);
    if (dir >= 0) {
        bool synced = fs.Sync(dir);
        if (!fs.Close(dir) || !synced) failed = true;
    } else {
        failed = true;
    }
    return !failed;
}

void ReplacingFileWriter::Abort() {
    FileSystem& fs = Files();
    if (fd >= 0) {
        fs.Close(fd);
        fd = -1;
    }
    if (!tempPath.empty()) {
        fs.Remove(tempPath);
        tempPath.clear();
    }
}

bool ReplaceFileContents(const std::string& target, const std::string& bytes) {
    ReplacingFileWriter writer;
    return writer.Begin(target) && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

} // namespace tarquel
