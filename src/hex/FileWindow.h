// Read access to the file a hex window shows: the file stays open for
// reading, and a small buffer holds the bytes around the last offset asked
// for, so that painting a screen reads at most a few kilobytes whatever the
// file's size. Every call goes through Files(); reads loop over short reads.
#pragma once

#include "fs/FileReading.h"

#include "fs/FileSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarquel {

// What makes a file the one that was opened: saving in place checks it first.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

class FileWindow {
public:
    enum OpenResult : int { Opened = 0, CannotOpen = -1, NoMemory = -2 };

    FileWindow() = default;
    ~FileWindow();
    FileWindow(const FileWindow&) = delete;
    FileWindow& operator=(const FileWindow&) = delete;

    // The buffer size is made even, at least 512, at most 32000 and at most
    // the file's size. CannotOpen for a missing, unreadable or empty file,
    // for anything but a regular file or a block device (a FIFO, a socket, a
    // terminal: refused before anything is read, and the open itself never
    // waits for a writer), or when the first buffer cannot be read in full.
    int Open(const std::string& path, size_t requestedSize);
    void Close();
    // Opens the (possibly new) path again after a save and takes its
    // identity; the buffer is read again on the next access.
    bool Reopen(const std::string& newPath);

    bool InWindow(int64_t offset) const { return valid && offset >= start && offset < end; }
    // Reads the buffer around offset. On failure the buffer holds 0xFF and
    // is marked invalid.
    bool LoadWindow(int64_t offset);
    // The byte at offset; false on a read error (byte is then 0xFF).
    bool GetByte(int64_t offset, unsigned char& byte);
    // count bytes from offset (offset + count must not pass the file's
    // size); ok tells whether they were read. Never null: after a failure
    // the pointer shows the 0xFF-filled buffer.
    const unsigned char* GetBytes(int64_t offset, size_t count, bool& ok);
    // Reads count bytes from offset through the descriptor the window holds,
    // into out (the window's buffer stays): the bytes read, -1 on an error.
    // The file's bytes stay readable so even when its name was deleted.
    int64_t ReadAt(void* out, size_t count, int64_t offset) const;
    // Keeps a byte written to the file in step with the buffer.
    void PutCachedByte(int64_t offset, unsigned char byte);
    void Invalidate() { valid = false; }

    int64_t Size() const { return size; }
    size_t BufferSize() const { return buffer.size(); }
    const std::string& Path() const { return path; }
    const FileIdentity& Identity() const { return identity; }
    // The identity of what the path names now (size -1 when it is gone).
    FileIdentity CurrentIdentity() const;
    bool IsOpen() const { return fd >= 0; }

private:
    int fd = -1;
    std::string path;
    int64_t size = 0;
    std::vector<unsigned char> buffer;
    int64_t start = 0;
    int64_t end = 0;
    bool valid = false;
    FileIdentity identity;
};

// Writes all of count bytes at offset; false on any failure.
bool WriteFully(int fd, const void* buffer, size_t count, int64_t offset);

FileIdentity IdentityOf(const FileStat& st);

} // namespace tarquel
