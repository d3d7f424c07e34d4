// A FileSystem that hands every call to another one (the POSIX one unless
// told otherwise). Test doubles derive from it and override only the calls
// they change. Header-only: it needs tq_fs, which not every test program
// links.
#pragma once

#include "fs/FileSystem.h"

namespace tarquel::test {

// Passes the calls it overrides to another FileSystem held by reference, so that a derived class
// changes one operation and inherits the rest. A call reaches the derived override first, if there
// is one, which then goes on to the wrapped object through `real` or the base method, or answers
// by itself. Nothing runs between the inner call and the return, so its result, its out parameters
// and errno reach the caller as the wrapped object left them. The reference is the only state.
class ForwardingFileSystem : public FileSystem {
public:
    // The parameter hides the member of the same name: in real(real) the outer one is the member,
    // the inner one the argument. The target is fixed here for the object's whole life.
    explicit ForwardingFileSystem(FileSystem& real = PosixFiles()) : real(real) {}

    int Open(const std::string& p, OpenFlags f, uint32_t m) override { return real.Open(p, f, m); }
    int64_t Read(int fd, void* b, size_t n) override { return real.Read(fd, b, n); }
    int64_t ReadAt(int fd, void* b, size_t n, int64_t o) override {
        return real.ReadAt(fd, b, n, o);
    }
    int64_t Write(int fd, const void* b, size_t n) override { return real.Write(fd, b, n); }
    int64_t Seek(int fd, int64_t o, int w) override { return real.Seek(fd, o, w); }
    bool Sync(int fd) override { return real.Sync(fd); }
    bool Close(int fd) override { return real.Close(fd); }
    bool StatOf(int fd, FileStat& s) override { return real.StatOf(fd, s); }
    bool ChangeMode(int fd, uint32_t m) override { return real.ChangeMode(fd, m); }
    bool Stat(const std::string& p, FileStat& s) override { return real.Stat(p, s); }
    bool LinkStat(const std::string& p, FileStat& s) override { return real.LinkStat(p, s); }
    bool Rename(const std::string& a, const std::string& b) override { return real.Rename(a, b); }
    bool Remove(const std::string& p) override { return real.Remove(p); }
    bool MakeDirectory(const std::string& p, uint32_t m) override {
        return real.MakeDirectory(p, m);
    }
    std::string RealPath(const std::string& p) override { return real.RealPath(p); }
    int CreateTemporary(std::string& t) override { return real.CreateTemporary(t); }
    std::string CurrentDirectory() override { return real.CurrentDirectory(); }
    bool SetCurrentDirectory(const std::string& p) override { return real.SetCurrentDirectory(p); }
    bool IsWritable(const std::string& p) override { return real.IsWritable(p); }
    std::string ReadLink(const std::string& p) override { return real.ReadLink(p); }
    bool ChangeOwner(int fd, uint32_t o, uint32_t g) override { return real.ChangeOwner(fd, o, g); }
    bool Truncate(int fd, int64_t n) override { return real.Truncate(fd, n); }
    bool StartWriteBack(int fd, int64_t offset, int64_t n) override {
        return real.StartWriteBack(fd, offset, n);
    }
    bool CopyAttributes(int from, int to) override { return real.CopyAttributes(from, to); }
    uint32_t EffectiveUser() override { return real.EffectiveUser(); }

protected:
    // A reference, not an owner: the wrapped object must outlive this one. Protected so that an
    // override can still reach it directly.
    FileSystem& real;
};

} // namespace tarquel::test
