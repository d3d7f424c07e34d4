#include "fs/ReplacingFileWriter.h"

#include "fs/FileSystem.h"
#include "fs/InterruptedSaves.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <vector>

namespace tarquel {
namespace {

constexpr size_t NameMax = 255;              // bytes of one file name
constexpr const char* SaveMark = ".tqsave-"; // new bytes of a save, never the only copy
constexpr const char* CopyMark = ".tqold-";  // old bytes of an in-place save
constexpr size_t RandomPart = 6;             // the "XXXXXX" of mkstemp

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

uint32_t DefaultMode() {
    // New files get 0666 less the umask, as open(2) would give them.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<uint32_t>(mask);
}

// "." NAME MARK "XXXXXX", the name cut so that the whole stays one valid
// file name.
std::string MarkedName(const std::string& name, const char* mark) {
    std::string m(mark);
    size_t room = NameMax - 1 - m.size() - RandomPart;
    return "." + name.substr(0, room) + m;
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return (folder == "/" ? "" : folder) + "/" + name;
}

bool SyncFolder(const std::string& folder) {
    FileSystem& fs = Files();
    int dir = fs.Open(folder, OpenRead);
    if (dir < 0) return false;
    bool synced = fs.Sync(dir);
    return fs.Close(dir) && synced;
}

// $XDG_CACHE_HOME/tarqul (or ~/.cache/tarqul), made user-only when missing;
// empty when there is none.
std::string CacheFolder() {
    std::string base;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') {
        base = cache;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return {};
        base = std::string(home) + "/.cache";
    }
    FileSystem& fs = Files();
    std::string folder = base + "/tarqul";
    fs.MakeDirectory(base, 0700);
    fs.MakeDirectory(folder, 0700);
    FileStat st;
    if (!fs.Stat(folder, st) || !st.isDirectory) return {};
    return folder;
}

// Makes a complete, flushed copy of the file open on from in a new 0600 file
// beside target or, when its folder refuses, in the cache folder. The copy's
// path, or empty.
std::string CopyOldBytes(int from, const std::string& target) {
    FileSystem& fs = Files();
    const std::string name = MarkedName(NameOf(target), CopyMark) + "XXXXXX";
    for (int place = 0; place < 2; ++place) {
        std::string folder = place == 0 ? FolderOf(target) : CacheFolder();
        if (folder.empty()) break;
        std::string path = InFolder(folder, name);
        int out = fs.CreateTemporary(path);
        if (out < 0) continue;
        bool ok = fs.Seek(from, 0, SEEK_SET) == 0 && CopyBytes(from, out) && fs.Sync(out);
        ok = fs.Close(out) && ok;
        if (ok) return path;
        fs.Remove(path);
    }
    return {};
}

// The path a dangling symbolic link leads to in the end, following links
// that lead to further links; empty for a loop or a chain too long.
std::string DanglingDestination(const std::string& link) {
    FileSystem& fs = Files();
    std::string path = link;
    for (int hops = 0; hops < 40; ++hops) {
        FileStat st;
        if (!fs.LinkStat(path, st)) return errno == ENOENT ? path : std::string();
        if (!st.isSymlink) return path;
        std::string next = fs.ReadLink(path);
        if (next.empty()) return {};
        path = next[0] == '/' ? next : InFolder(FolderOf(path), next);
    }
    errno = ELOOP;
    return {};
}

} // namespace

bool CopyBytes(int from, int to) {
    FileSystem& fs = Files();
    constexpr size_t BlockSize = size_t{1} << 20;
    std::unique_ptr<char[]> block(new (std::nothrow) char[BlockSize]);
    if (!block) return false;
    for (;;) {
        int64_t got = fs.Read(from, block.get(), BlockSize);
        if (got == 0) return true;
        if (got < 0 || fs.Write(to, block.get(), static_cast<size_t>(got)) != got) return false;
    }
}

TargetAccess AccessOf(const std::string& path) {
    FileSystem& fs = Files();
    FileStat st;
    if (!fs.Stat(path, st)) return errno == ENOENT ? TargetAccess::Missing : TargetAccess::ReadOnly;
    if (!fs.IsWritable(path)) return TargetAccess::ReadOnly;
    // access() lets root write anything; a file without any write bit was
    // still meant to be kept as it is.
    if (fs.EffectiveUser() == 0 && (st.mode & 0222) == 0 && !st.isDirectory)
        return TargetAccess::ReadOnlyForRoot;
    return TargetAccess::Writable;
}

std::string TemporaryPathFor(const std::string& target) {
    return InFolder(FolderOf(target), MarkedName(NameOf(target), SaveMark) + "XXXXXX");
}

void RemoveStaleTemporaries(const std::string& target) {
    FileSystem& fs = Files();
    const std::string folder = FolderOf(target);
    const std::string prefix = MarkedName(NameOf(target), SaveMark);
    std::vector<DirectoryName> names;
    if (!fs.ReadDirectory(folder, names)) return;
    const uint32_t me = fs.EffectiveUser();
    for (const DirectoryName& entry : names) {
        if (entry.name.size() != prefix.size() + RandomPart ||
            entry.name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string path = InFolder(folder, entry.name);
        FileStat st;
        // Only a program of this user, which runs once, saves there: any such
        // file is left from an ended run.
        if (fs.LinkStat(path, st) && st.isRegular && st.owner == me) fs.Remove(path);
    }
}

ReplacingFileWriter::~ReplacingFileWriter() {
    Abort();
}

bool ReplacingFileWriter::Begin(const std::string& target, const ReplaceOptions& options) {
    Abort();
    failed = refused = touched = false;
    written = writeBackFrom = 0;
    strategy = Strategy::Replace;
    FileSystem& fs = Files();
    realTarget = target;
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
        // Write through the link to its destination; a dangling link gets
        // its destination made, so the link stays.
        std::string resolved = fs.RealPath(target);
        realTarget = resolved.empty() ? DanglingDestination(target) : resolved;
        if (realTarget.empty()) {
            failed = true;
            return false;
        }
    }
    FileStat st;
    bool exists = fs.Stat(realTarget, st);
    if (!exists && errno != ENOENT) {
        failed = true;
        return false;
    }
    bool useInPlace = false;
    if (exists) {
        if (st.isDirectory) {
            errno = EISDIR;
            failed = true;
            return false;
        }
        // A device, a FIFO or a socket is never turned into a regular file,
        // nor written to as if it were one.
        if (!st.isRegular) {
            errno = EINVAL;
            failed = refused = true;
            return false;
        }
        TargetAccess access = AccessOf(realTarget);
        if (access == TargetAccess::ReadOnly ||
            (access == TargetAccess::ReadOnlyForRoot && !options.overwriteReadOnly)) {
            errno = EACCES;
            failed = refused = true;
            return false;
        }
        mode = st.mode;
        owner = st.owner;
        group = st.group;
        const std::string folder = FolderOf(realTarget);
        FileStat dir;
        const uint32_t me = fs.EffectiveUser();
        // In a sticky folder only the owners of the file and of the folder
        // (and root) may rename over the file.
        bool stickyRefuses = fs.Stat(folder, dir) && (dir.mode & S_ISVTX) && me != 0 &&
                             dir.owner != me && st.owner != me;
        useInPlace = st.links > 1 || !fs.IsWritable(folder) || stickyRefuses;
    }
    if (!useInPlace && BeginReplace(exists, useInPlace)) return true;
    if (!useInPlace) return false;
    return BeginInPlace(options.oldBytesCopy);
}

bool ReplacingFileWriter::BeginReplace(bool exists, bool& useInPlace) {
    FileSystem& fs = Files();
    if (exists) RemoveStaleTemporaries(realTarget);
    tempPath = TemporaryPathFor(realTarget);
    fd = fs.CreateTemporary(tempPath);
    if (fd < 0) {
        tempPath.clear();
        // A folder that lets nobody new in, while the file may be written.
        useInPlace = exists && (errno == EACCES || errno == EPERM);
        failed = !useInPlace;
        return false;
    }
    if (!exists) return true;
    FileStat made;
    bool keepsIdentity = fs.StatOf(fd, made);
    // The old owner and group, then the attributes (the ACL after the owner,
    // as a change of owner may drop it); the mode follows at Commit.
    if (keepsIdentity && (made.owner != owner || made.group != group))
        keepsIdentity = fs.ChangeOwner(fd, owner, group);
    if (keepsIdentity) {
        int old = fs.Open(realTarget, OpenRead | OpenNonBlocking);
        // A file we may write but not read keeps attributes we cannot see.
        if (old >= 0) {
            keepsIdentity = fs.CopyAttributes(old, fd);
            fs.Close(old);
        }
    }
    if (keepsIdentity) return true;
    fs.Close(fd);
    fd = -1;
    fs.Remove(tempPath);
    tempPath.clear();
    useInPlace = true;
    return false;
}

bool ReplacingFileWriter::BeginInPlace(const std::string& oldBytesCopy) {
    FileSystem& fs = Files();
    strategy = Strategy::InPlace;
    failed = false;
    int target = fs.Open(realTarget, OpenRead | OpenWrite | OpenNonBlocking);
    if (target < 0) {
        failed = true;
        return false;
    }
    FileStat st;
    if (!oldBytesCopy.empty() && fs.Stat(oldBytesCopy, st) && st.isRegular) {
        copyPath = oldBytesCopy;
    } else {
        tempPath = CopyOldBytes(target, realTarget);
        copyPath = tempPath;
    }
    if (copyPath.empty() || fs.Seek(target, 0, SEEK_SET) != 0) {
        fs.Close(target);
        if (!tempPath.empty()) fs.Remove(tempPath);
        tempPath.clear();
        copyPath.clear();
        failed = true;
        return false;
    }
    fd = target;
    touched = true;
    // Should the program be killed from here on, the next start finds the
    // file and its old bytes by this note.
    notePath = NoteSaveInPlace(realTarget, copyPath);
    if (!fs.Truncate(fd, 0)) {
        failed = true;
        Abort();
        return false;
    }
    return true;
}

bool ReplacingFileWriter::Write(const void* data, size_t count) {
    if (failed || fd < 0) return false;
    if (count == 0) return true;
    FileSystem& fs = Files();
    if (fs.Write(fd, data, count) != static_cast<int64_t>(count)) {
        failed = true;
        return false;
    }
    written += static_cast<int64_t>(count);
    // The disk starts on what is written while the rest is still being
    // made, so the flush at Commit has little left to wait for. A hint: its
    // failure changes nothing.
    if (written - writeBackFrom >= WriteBackStep) {
        (void)fs.StartWriteBack(fd, writeBackFrom, written - writeBackFrom);
        writeBackFrom = written;
    }
    return true;
}

bool ReplacingFileWriter::Commit() {
    if (failed || fd < 0) {
        failed = true;
        Abort();
        return false;
    }
    FileSystem& fs = Files();
    if (strategy == Strategy::InPlace) {
        bool ok = fs.Sync(fd);
        ok = fs.Close(fd) && ok;
        fd = -1;
        if (!ok) {
            failed = true;
            Abort();
            return false;
        }
        touched = false;
        if (!tempPath.empty()) fs.Remove(tempPath);
        tempPath.clear();
        copyPath.clear();
        DropNote(notePath);
        notePath.clear();
        return true;
    }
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
    if (!SyncFolder(FolderOf(realTarget))) failed = true;
    return !failed;
}

bool ReplacingFileWriter::RestoreOldBytes() {
    FileSystem& fs = Files();
    if (fd >= 0) fs.Close(fd);
    fd = -1;
    int target = fs.Open(realTarget, OpenWrite | OpenNonBlocking);
    if (target < 0) return false;
    int copy = fs.Open(copyPath, OpenRead);
    bool ok = copy >= 0 && fs.Truncate(target, 0) && CopyBytes(copy, target) && fs.Sync(target);
    if (copy >= 0) fs.Close(copy);
    return fs.Close(target) && ok;
}

void ReplacingFileWriter::Abort() {
    FileSystem& fs = Files();
    if (strategy == Strategy::InPlace && touched) {
        touched = false;
        if (!RestoreOldBytes()) {
            // The copy is now the only good one: it stays where it is, and
            // so does the note that names it.
            tempPath.clear();
            notePath.clear();
        }
    }
    DropNote(notePath);
    notePath.clear();
    if (fd >= 0) {
        fs.Close(fd);
        fd = -1;
    }
    if (!tempPath.empty()) {
        fs.Remove(tempPath);
        tempPath.clear();
    }
    copyPath.clear();
}

bool ReplaceFileContents(const std::string& target, const std::string& bytes) {
    ReplacingFileWriter writer;
    return writer.Begin(target) && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

} // namespace tarquel
