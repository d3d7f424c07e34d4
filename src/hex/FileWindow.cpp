#include "hex/FileWindow.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace tarquel {

bool WriteFully(int fd, const void* buffer, size_t count, int64_t offset) {
    if (Files().Seek(fd, offset, SEEK_SET) != offset) return false;
    const auto* in = static_cast<const char*>(buffer);
    size_t done = 0;
    while (done < count) {
        int64_t put = Files().Write(fd, in + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        // Zero bytes written counts as a failure, since repeating the call could loop for ever; a
        // short write goes on with the rest.
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

FileIdentity IdentityOf(const FileStat& st) {
    return {st.device, st.inode, st.size, st.modifiedNs};
}

FileWindow::~FileWindow() {
    Close();
}

void FileWindow::Close() {
    if (fd >= 0) Files().Close(fd);
    fd = -1;
    valid = false;
}

int FileWindow::Open(const std::string& newPath, size_t requestedSize) {
    Close();
    path = newPath;
    // Only a regular file or a block device is opened; the open does not
    // wait (a FIFO without a writer would hold it for ever), and what was
    // opened is checked again before the first read.
    FileStat st;
    if (!Files().Stat(path, st) || !(st.isRegular || st.isBlockDevice)) return CannotOpen;
    fd = Files().Open(path, OpenRead | OpenNonBlocking);
    if (fd < 0) return CannotOpen;
    if (!Files().StatOf(fd, st) || !(st.isRegular || st.isBlockDevice)) {
        Close();
        return CannotOpen;
    }
    // A device tells its size by where its end is.
    if (st.isBlockDevice) st.size = Files().Seek(fd, 0, SEEK_END);
    if (st.size <= 0) {
        Close();
        return CannotOpen;
    }
    size = st.size;
    identity = IdentityOf(st);
    size_t wanted = requestedSize + (requestedSize & 1);
    wanted = std::clamp<size_t>(wanted, 512, 32000);
    if (static_cast<int64_t>(wanted) > size) wanted = static_cast<size_t>(size);
    try {
        buffer.assign(wanted, 0xFF);
    } catch (const std::bad_alloc&) {
        Close();
        return NoMemory;
    }
    int64_t got = ReadFully(fd, buffer.data(), buffer.size(), 0);
    if (got != static_cast<int64_t>(buffer.size())) {
        Close();
        return CannotOpen;
    }
    start = 0;
    end = got;
    valid = true;
    return Opened;
}

bool FileWindow::Reopen(const std::string& newPath) {
    if (fd >= 0) Files().Close(fd);
    fd = -1;
    valid = false;
    path = newPath;
    FileStat st;
    if (!Files().Stat(path, st) || !(st.isRegular || st.isBlockDevice)) return false;
    fd = Files().Open(path, OpenRead | OpenNonBlocking);
    if (fd < 0) return false;
    if (!Files().StatOf(fd, st)) return false;
    if (st.isBlockDevice) st.size = Files().Seek(fd, 0, SEEK_END);
    identity = IdentityOf(st);
    size = st.size;
    return true;
}

int64_t FileWindow::ReadAt(void* out, size_t count, int64_t offset) const {
    return fd >= 0 ? ReadFully(fd, out, count, offset) : -1;
}

FileIdentity FileWindow::CurrentIdentity() const {
    FileStat st;
    if (!Files().Stat(path, st)) return {};
    return IdentityOf(st);
}

bool FileWindow::LoadWindow(int64_t offset) {
    int64_t length = static_cast<int64_t>(buffer.size());
    // Centred on the offset, but a full buffer near the file's end.
    int64_t from = std::max<int64_t>(0, std::min(offset - length / 2, size - length));
    int64_t got = fd >= 0 ? ReadFully(fd, buffer.data(), buffer.size(), from) : -1;
    if (got <= offset - from) {
        // An error, or the file is shorter now than when it was opened.
        std::fill(buffer.begin(), buffer.end(), 0xFF);
        valid = false;
        start = from;
        end = from;
        return false;
    }
    start = from;
    end = from + got;
    valid = true;
    return true;
}

bool FileWindow::GetByte(int64_t offset, unsigned char& byte) {
    if (!InWindow(offset) && !LoadWindow(offset)) {
        byte = 0xFF;
        return false;
    }
    byte = buffer[static_cast<size_t>(offset - start)];
    return true;
}

const unsigned char* FileWindow::GetBytes(int64_t offset, size_t count, bool& ok) {
    int64_t last = offset + static_cast<int64_t>(count) - 1;
    if (count == 0 || (InWindow(offset) && InWindow(last))) {
        ok = true;
        return buffer.data() + (InWindow(offset) ? offset - start : 0);
    }
    // Because the buffer is centred, just half of it is sure to follow offset; count must not be
    // larger than that.
    ok = LoadWindow(offset) && InWindow(last);
    if (!ok) {
        std::fill(buffer.begin(), buffer.end(), 0xFF);
        valid = false;
        return buffer.data();
    }
    return buffer.data() + (offset - start);
}

void FileWindow::PutCachedByte(int64_t offset, unsigned char byte) {
    if (InWindow(offset)) buffer[static_cast<size_t>(offset - start)] = byte;
}

} // namespace tarquel
