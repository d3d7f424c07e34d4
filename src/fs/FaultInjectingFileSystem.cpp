/*
 * Counts the calls that pass through its overrides and turns the one numbered failAt into an
 * error, while the others go on to the real file system. Fails() runs once in each override,
 * before anything is forwarded, so a failed call leaves the disk and the caller's output
 * untouched; Close is the exception. Nothing here resets calls or failed, so a new run needs a
 * fresh object or cleared fields.
 */
#include "fs/FaultInjectingFileSystem.h"

#include <cerrno>

namespace tarquel {

// The test is for equality, so just one call fails: with failAt 3, calls 1 and 2 pass, the third
// fails and the fourth passes again. The caller's cleanup after the error therefore works on the
// real files.
bool FaultInjectingFileSystem::Fails() {
    ++calls;
    if (failAt != 0 && calls == failAt) {
        failed = true;
        errno = EIO;
        return true;
    }
    return false;
}

int FaultInjectingFileSystem::Open(const std::string& path, OpenFlags flags, uint32_t mode) {
    return Fails() ? -1 : PosixFiles().Open(path, flags, mode);
}
int64_t FaultInjectingFileSystem::Read(int fd, void* buffer, size_t count) {
    return Fails() ? -1 : PosixFiles().Read(fd, buffer, count);
}
int64_t FaultInjectingFileSystem::ReadAt(int fd, void* buffer, size_t count, int64_t offset) {
    return Fails() ? -1 : PosixFiles().ReadAt(fd, buffer, count, offset);
}
int64_t FaultInjectingFileSystem::Write(int fd, const void* buffer, size_t count) {
    // A failing write stores no bytes at all.
    return Fails() ? -1 : PosixFiles().Write(fd, buffer, count);
}
int64_t FaultInjectingFileSystem::Seek(int fd, int64_t offset, int whence) {
    return Fails() ? -1 : PosixFiles().Seek(fd, offset, whence);
}
bool FaultInjectingFileSystem::Sync(int fd) {
    return !Fails() && PosixFiles().Sync(fd);
}
bool FaultInjectingFileSystem::Close(int fd) {
    // A failed close still releases the descriptor, as close(2) does.
    bool fail = Fails();
    // The real close runs in either case, or each injected failure would leak a descriptor. It may
    // change errno, so EIO is set again afterwards.
    bool ok = PosixFiles().Close(fd);
    if (fail) errno = EIO;
    return !fail && ok;
}
bool FaultInjectingFileSystem::StatOf(int fd, FileStat& out) {
    return !Fails() && PosixFiles().StatOf(fd, out);
}
bool FaultInjectingFileSystem::ChangeMode(int fd, uint32_t mode) {
    return !Fails() && PosixFiles().ChangeMode(fd, mode);
}
bool FaultInjectingFileSystem::Stat(const std::string& path, FileStat& out) {
    return !Fails() && PosixFiles().Stat(path, out);
}
bool FaultInjectingFileSystem::LinkStat(const std::string& path, FileStat& out) {
    return !Fails() && PosixFiles().LinkStat(path, out);
}
bool FaultInjectingFileSystem::Rename(const std::string& from, const std::string& to) {
    return !Fails() && PosixFiles().Rename(from, to);
}
bool FaultInjectingFileSystem::Remove(const std::string& path) {
    return !Fails() && PosixFiles().Remove(path);
}
bool FaultInjectingFileSystem::MakeDirectory(const std::string& path, uint32_t mode) {
    return !Fails() && PosixFiles().MakeDirectory(path, mode);
}
std::string FaultInjectingFileSystem::RealPath(const std::string& path) {
    return Fails() ? std::string() : PosixFiles().RealPath(path);
}
int FaultInjectingFileSystem::CreateTemporary(std::string& pathTemplate) {
    return Fails() ? -1 : PosixFiles().CreateTemporary(pathTemplate);
}
std::string FaultInjectingFileSystem::CurrentDirectory() {
    return Fails() ? std::string() : PosixFiles().CurrentDirectory();
}
bool FaultInjectingFileSystem::SetCurrentDirectory(const std::string& path) {
    return !Fails() && PosixFiles().SetCurrentDirectory(path);
}
bool FaultInjectingFileSystem::ChangeOwner(int fd, uint32_t owner, uint32_t group) {
    // The qualified name calls the base class's own version, which the POSIX class does not
    // override. Without the qualifier this would call itself without end.
    return !Fails() && FileSystem::ChangeOwner(fd, owner, group);
}
bool FaultInjectingFileSystem::Truncate(int fd, int64_t size) {
    return !Fails() && FileSystem::Truncate(fd, size);
}
bool FaultInjectingFileSystem::StartWriteBack(int fd, int64_t offset, int64_t bytes) {
    return !Fails() && FileSystem::StartWriteBack(fd, offset, bytes);
}
bool FaultInjectingFileSystem::CopyAttributes(int from, int to) {
    return !Fails() && FileSystem::CopyAttributes(from, to);
}

} // namespace tarquel
