// The seam through which every file operation of the program goes. Core code
// never calls open/read/write/rename directly: it asks Files() for the current
// FileSystem, which is the POSIX one in the program and can be replaced by a
// fault-injecting one in tests (see FaultInjectingFileSystem).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarquel {

// What a directory itself says about one of its entries; Unknown when it
// does not say (then Stat tells).
enum class EntryKind { Unknown, File, Directory, Link, Other };

// One name read from a directory ("." and ".." are never reported).
struct DirectoryName {
    std::string name;
    EntryKind kind = EntryKind::Unknown;
};

struct FileStat {
    bool isDirectory = false;
    bool isRegular = false;
    bool isBlockDevice = false;
    bool isSymlink = false; // only from LinkStat
    int64_t size = 0;       // bytes
    int64_t modifiedNs = 0; // last write, nanoseconds since the epoch
    uint64_t device = 0;
    uint64_t inode = 0;
    uint32_t mode = 0;  // permission bits (07777)
    uint32_t owner = 0; // user id
    uint32_t group = 0; // group id
    uint64_t links = 1; // hard links to the file
};

// Open flags, mapped onto O_* by the POSIX implementation. A type of its
// own, so that the system's O_* numbers (which mean something else) are
// refused by the compiler.
enum class OpenFlags : unsigned {
    Read = 1,
    Write = 2,
    Create = 4,
    Truncate = 8,
    Exclusive = 16,
    // open() does not wait (a FIFO without a writer); reads and writes of the
    // descriptor still block.
    NonBlocking = 32,
};
constexpr OpenFlags operator|(OpenFlags a, OpenFlags b) {
    return static_cast<OpenFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(OpenFlags flags, OpenFlags flag) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}
inline constexpr OpenFlags OpenRead = OpenFlags::Read;
inline constexpr OpenFlags OpenWrite = OpenFlags::Write;
inline constexpr OpenFlags OpenCreate = OpenFlags::Create;
inline constexpr OpenFlags OpenTruncate = OpenFlags::Truncate;
inline constexpr OpenFlags OpenExclusive = OpenFlags::Exclusive;
inline constexpr OpenFlags OpenNonBlocking = OpenFlags::NonBlocking;

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Every call returns -1 or false on failure and leaves errno set.
    virtual int Open(const std::string& path, OpenFlags flags, uint32_t mode = 0666) = 0;
    virtual int64_t Read(int fd, void* buffer, size_t count) = 0;
    virtual int64_t ReadAt(int fd, void* buffer, size_t count, int64_t offset) = 0;
    virtual int64_t Write(int fd, const void* buffer, size_t count) = 0;
    virtual int64_t Seek(int fd, int64_t offset, int whence) = 0;
    virtual bool Sync(int fd) = 0;
    virtual bool Close(int fd) = 0;
    virtual bool StatOf(int fd, FileStat& out) = 0;
    virtual bool ChangeMode(int fd, uint32_t mode) = 0;
    virtual bool Stat(const std::string& path, FileStat& out) = 0;     // follows links
    virtual bool LinkStat(const std::string& path, FileStat& out) = 0; // does not
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
    virtual bool MakeDirectory(const std::string& path, uint32_t mode) = 0;
    // Resolves links and relative parts of an existing path; empty on failure.
    virtual std::string RealPath(const std::string& path) = 0;
    // Creates a new file from a template ending in "XXXXXX" (mode 0600) and
    // returns its descriptor; the template is replaced by the actual name.
    virtual int CreateTemporary(std::string& pathTemplate) = 0;
    virtual std::string CurrentDirectory() = 0; // empty on failure
    virtual bool SetCurrentDirectory(const std::string& path) = 0;
    // The entries of a directory in the order the system gives them; false
    // (out unchanged or partly filled) when it cannot be read. Not pure, so
    // that wrapping file systems forward it without change.
    virtual bool ReadDirectory(const std::string& path, std::vector<DirectoryName>& out);
    // Whether this process may write the existing file (access W_OK).
    virtual bool IsWritable(const std::string& path);
    // fchown: gives the open file this owner and group.
    virtual bool ChangeOwner(int fd, uint32_t owner, uint32_t group);
    // ftruncate: cuts or extends the open file to size bytes.
    virtual bool Truncate(int fd, int64_t size);
    // sync_file_range(SYNC_FILE_RANGE_WRITE): starts writing bytes from
    // offset of the open file to the disk without waiting, so that a later
    // Sync has less left to wait for. Only a hint: a failure loses nothing.
    virtual bool StartWriteBack(int fd, int64_t offset, int64_t bytes);
    // Copies every extended attribute of the file open on from (the access
    // ACL, system.posix_acl_access, among them) onto the file open on to.
    // True when there was nothing to copy or the file system holds none.
    virtual bool CopyAttributes(int from, int to);
    // The effective user id of the program (0 = root).
    virtual uint32_t EffectiveUser();
    // readlink: what the symbolic link at path holds (relative or absolute,
    // unresolved); empty when path is no link or cannot be read.
    virtual std::string ReadLink(const std::string& path);
    // A symbolic link at path that points to target.
    virtual bool MakeLink(const std::string& target, const std::string& path);
    // Removes the empty folder path.
    virtual bool RemoveDirectory(const std::string& path);
};

// The file system in use; the POSIX one unless a test installed another.
FileSystem& Files();

// Gives up the reads of a thread: from now on every read of the POSIX file
// system on that thread returns -1 with errno EINTR, and one that blocks (a
// pipe, a stalled procfs file, a hung mount that signals can reach) is woken
// by a signal. Called again for a read that may have begun just before, as
// often as it takes. For a helper thread that reads for a load the user
// cancelled; the thread keeps running otherwise.
void GiveUpReadsOf(unsigned long thread);
// Installs fs (not owned) for the calls that follow; nullptr restores POSIX.
void SetFiles(FileSystem* fs);

// The plain POSIX implementation.
FileSystem& PosixFiles();

} // namespace tarquel
