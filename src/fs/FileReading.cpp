/*
 * Wraps the current file system's reads in one loop that goes on until the buffer is full, the
 * file ends or an error occurs.
 */
#include "fs/FileReading.h"

#include "fs/FileSystem.h"

#include <cerrno>

namespace tarquel {

FileCloser::~FileCloser() {
    if (fd >= 0) Files().Close(fd);
}

namespace {

// at: read at offset; otherwise from the descriptor's position.
int64_t ReadLoop(int fd, void* buffer, size_t count, bool at, int64_t offset) {
    // If 10 bytes are wanted and 4 arrive, the next round asks for 6 at out + 4. An error discards
    // the count, even if earlier rounds delivered bytes.
    auto* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < count) {
        int64_t got =
            !at ? Files().Read(fd, out + done, count - done)
                : Files().ReadAt(fd, out + done, count - done, offset + static_cast<int64_t>(done));
        if (got < 0) {
            // PosixFileSystem retries by itself; this covers other implementations installed
            // through SetFiles().
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break; // the file's end
        done += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(done);
}

} // namespace

int64_t ReadFully(int fd, void* buffer, size_t count) {
    return ReadLoop(fd, buffer, count, false, 0);
}

int64_t ReadFully(int fd, void* buffer, size_t count, int64_t offset) {
    return ReadLoop(fd, buffer, count, true, offset);
}

} // namespace tarquel
