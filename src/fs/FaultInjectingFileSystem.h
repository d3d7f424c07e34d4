// A FileSystem that forwards to the POSIX one and fails the N-th call (counted
// from 1 over every operation) with EIO. Tests walk N from 1 upwards to reach
// every failure point of an operation; failAt 0 never fails and only counts.
#pragma once

#include "fs/FileSystem.h"

namespace tarquel {

class FaultInjectingFileSystem final : public FileSystem {
public:
    explicit FaultInjectingFileSystem(long failAt = 0) : failAt(failAt) {}

    long failAt;         // the call that fails; 0 = none
    long calls = 0;      // calls seen so far
    bool failed = false; // the failing call was reached

    int Open(const std::string& path, OpenFlags flags, uint32_t mode) override;
    int64_t Read(int fd, void* buffer, size_t count) override;
    int64_t ReadAt(int fd, void* buffer, size_t count, int64_t offset) override;
    int64_t Write(int fd, const void* buffer, size_t count) override;
    int64_t Seek(int fd, int64_t offset, int whence) override;
    bool Sync(int fd) override;
    bool Close(int fd) override;
    bool StatOf(int fd, FileStat& out) override;
    bool ChangeMode(int fd, uint32_t mode) override;
    bool Stat(const std::string& path, FileStat& out) override;
    bool LinkStat(const std::string& path, FileStat& out) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool MakeDirectory(const std::string& path, uint32_t mode) override;
    std::string RealPath(const std::string& path) override;
    int CreateTemporary(std::string& pathTemplate) override;
    std::string CurrentDirectory() override;
    bool SetCurrentDirectory(const std::string& path) override;
    bool ChangeOwner(int fd, uint32_t owner, uint32_t group) override;
    bool Truncate(int fd, int64_t size) override;
    bool StartWriteBack(int fd, int64_t offset, int64_t bytes) override;
    bool CopyAttributes(int from, int to) override;

private:
    bool Fails(); // counts the call; true when it is the one to fail
};

// Installs a file system for the lifetime of the guard.
class ScopedFiles {
public:
    explicit ScopedFiles(FileSystem& fs) { SetFiles(&fs); }
    ~ScopedFiles() { SetFiles(nullptr); }
    ScopedFiles(const ScopedFiles&) = delete;
    ScopedFiles& operator=(const ScopedFiles&) = delete;
};

} // namespace tarquel
