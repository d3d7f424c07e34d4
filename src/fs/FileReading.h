// Small helpers over the file-system seam: a descriptor closed when it goes
// out of scope, and reads that loop over short reads and interruptions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarquel {

// Closes a descriptor of Files() at the end of the scope (a negative one is left alone).
class FileCloser {
public:
    explicit FileCloser(int fd) : fd(fd) {}
    ~FileCloser();
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd;
};

// Reads up to count bytes from the descriptor's position, or at offset;
// the bytes read (fewer only at the file's end), or -1 on an error.
int64_t ReadFully(int fd, void* buffer, size_t count);
int64_t ReadFully(int fd, void* buffer, size_t count, int64_t offset);

} // namespace tarquel
