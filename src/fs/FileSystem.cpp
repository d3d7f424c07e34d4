/*
 * Carries out the FileSystem interface with POSIX calls and holds the pointer that decides which
 * implementation Files() returns. Open, Read, ReadAt and Write start again when a signal
 * interrupts them. Read stops doing so once GiveUpReadsOf has marked its thread: that sends a
 * signal whose handler sets a flag of the thread, and Read tests the flag before each attempt.
 * Nothing clears the flag, so the mark lasts as long as the thread.
 */
#include "fs/FileSystem.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarquel {
namespace {

void FillStat(const struct stat& st, FileStat& out) {
    out.isDirectory = S_ISDIR(st.st_mode);
    out.isRegular = S_ISREG(st.st_mode);
    out.isBlockDevice = S_ISBLK(st.st_mode);
    out.isSymlink = S_ISLNK(st.st_mode);
    out.size = static_cast<int64_t>(st.st_size);
    // Widened before multiplying, so that the product is formed in 64 bits: 2 s and 5 ns give
    // 2000000005.
    out.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out.device = st.st_dev;
    out.inode = st.st_ino;
    // Drops the file type bits: 0100644 becomes 0644.
    out.mode = st.st_mode & 07777;
    out.owner = st.st_uid;
    out.group = st.st_gid;
    out.links = st.st_nlink;
}

// Set on a thread whose reads were given up (GiveUpReadsOf), by the
// signal's handler running on that very thread.
thread_local volatile std::sig_atomic_t readsGivenUp = 0;

// Does no more than set the flag, as little else is allowed in a signal handler.
extern "C" void GiveUpThisThreadsReads(int) {
    readsGivenUp = 1;
}

// A real-time signal no other part of the program uses; its handler
// interrupts a blocked read (no SA_RESTART).
int GiveUpSignal() {
    // The static's initializer installs the handler once, on first use, even if several threads
    // arrive together.
    static const int signal = [] {
        int number = SIGRTMIN + 4;
        struct sigaction action {};
        action.sa_handler = GiveUpThisThreadsReads;
        sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, nullptr);
        return number;
    }();
    return signal;
}

class PosixFileSystem final : public FileSystem {
public:
    int Open(const std::string& path, OpenFlags flags, uint32_t mode) override {
        int f = O_CLOEXEC;
        // The access modes are values, not bits to combine: O_RDONLY | O_WRONLY is not O_RDWR.
        // With neither flag given, the file is opened for reading.
        if (Has(flags, OpenFlags::Read) && Has(flags, OpenFlags::Write))
            f |= O_RDWR;
        else if (Has(flags, OpenFlags::Write))
            f |= O_WRONLY;
        else
            f |= O_RDONLY;
        if (Has(flags, OpenFlags::Create)) f |= O_CREAT;
        if (Has(flags, OpenFlags::Truncate)) f |= O_TRUNC;
        if (Has(flags, OpenFlags::Exclusive)) f |= O_EXCL;
        if (Has(flags, OpenFlags::NonBlocking)) f |= O_NONBLOCK;
        int fd;
        do {
            fd = ::open(path.c_str(), f, static_cast<mode_t>(mode));
        } while (fd < 0 && errno == EINTR);
        return fd;
    }
    int64_t Read(int fd, void* buffer, size_t count) override {
        ssize_t n;
        do {
            // Inside the loop, so that a read woken by the signal comes back here with EINTR and
            // finds the flag set. Any other signal leaves the flag at 0 and the read is repeated.
            if (readsGivenUp) {
                errno = EINTR;
                return -1;
            }
            n = ::read(fd, buffer, count);
        } while (n < 0 && errno == EINTR);
        return n;
    }
    // pread leaves the descriptor's position where it was.
    int64_t ReadAt(int fd, void* buffer, size_t count, int64_t offset) override {
        ssize_t n;
        do {
            n = ::pread(fd, buffer, count, static_cast<off_t>(offset));
        } while (n < 0 && errno == EINTR);
        return n;
    }
    int64_t Write(int fd, const void* buffer, size_t count) override {
        // Loops over short writes: the result is count or -1.
        const char* p = static_cast<const char*>(buffer);
        size_t left = count;
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n < 0) {
                if (errno == EINTR) continue;
                return -1;
            }
            // A write that takes nothing would keep the loop running for ever, and it sets no
            // errno, so it is reported as EIO. After any -1, earlier rounds may already have
            // written part of the buffer.
            if (n == 0) {
                errno = EIO;
                return -1;
            }
            // Of 10 bytes with 6 taken, the next round writes the remaining 4.
            p += n;
            left -= static_cast<size_t>(n);
        }
        return static_cast<int64_t>(count);
    }
    int64_t Seek(int fd, int64_t offset, int whence) override {
        return ::lseek(fd, static_cast<off_t>(offset), whence);
    }
    bool Sync(int fd) override { return ::fsync(fd) == 0; }
    // Not repeated on EINTR: Linux has released the descriptor by then, and another thread may
    // already have been given the same number.
    bool Close(int fd) override { return ::close(fd) == 0; }
    bool StatOf(int fd, FileStat& out) override {
        struct stat st;
        if (::fstat(fd, &st) != 0) return false;
        FillStat(st, out);
        return true;
    }
    bool ChangeMode(int fd, uint32_t mode) override {
        return ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
    }
    bool Stat(const std::string& path, FileStat& out) override {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0) return false;
        FillStat(st, out);
        return true;
    }
    bool LinkStat(const std::string& path, FileStat& out) override {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) return false;
        FillStat(st, out);
        return true;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
    bool MakeDirectory(const std::string& path, uint32_t mode) override {
        return ::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0;
    }
    std::string RealPath(const std::string& path) override {
        // Given nullptr, realpath allocates the result itself, so it has to be freed here.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) return {};
        std::string result(resolved);
        std::free(resolved);
        return result;
    }
    int CreateTemporary(std::string& pathTemplate) override {
        // mkostemp writes the name into its argument, so it gets a terminated copy. The caller's
        // template changes only on success.
        std::vector<char> name(pathTemplate.begin(), pathTemplate.end());
        name.push_back('\0');
        int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) pathTemplate.assign(name.data());
        return fd;
    }
    std::string CurrentDirectory() override {
        std::vector<char> buffer(PATH_MAX);
        if (!::getcwd(buffer.data(), buffer.size())) return {};
        return std::string(buffer.data());
    }
    bool SetCurrentDirectory(const std::string& path) override {
        return ::chdir(path.c_str()) == 0;
    }
};

// Null stands for the POSIX one. The pointer has no lock, so SetFiles must not run while another
// thread calls Files().
FileSystem* current = nullptr;

} // namespace

FileSystem& PosixFiles() {
    // Built on first use, so it is ready even for calls made during static initialization.
    static PosixFileSystem posix;
    return posix;
}

// GiveUpSignal() is evaluated as an argument, so the handler is in place before the signal is
// sent; the default action of a real-time signal would end the whole process. The thread must
// still exist.
void GiveUpReadsOf(unsigned long thread) {
    ::pthread_kill(static_cast<pthread_t>(thread), GiveUpSignal());
}

FileSystem& Files() {
    return current ? *current : PosixFiles();
}

void SetFiles(FileSystem* fs) {
    current = fs;
}

} // namespace tarquel
