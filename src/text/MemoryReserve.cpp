#include "text/MemoryReserve.h"

#include "fs/FileSystem.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace tarquel {

namespace {

MemoryProbe probe = nullptr;

// The first 4 KB of a small system file; empty when it cannot be read.
std::string ReadSmallFile(const char* path) {
    FileSystem& fs = Files();
    int fd = fs.Open(path, OpenRead);
    if (fd < 0) return {};
    std::string text(4096, '\0');
    int64_t got = fs.Read(fd, text.data(), text.size());
    fs.Close(fd);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

int64_t MemAvailableBytes() {
    std::string info = ReadSmallFile("/proc/meminfo");
    auto at = info.find("MemAvailable:");
    if (at == std::string::npos) return INT64_MAX;
    return std::strtoll(info.c_str() + at + std::strlen("MemAvailable:"), nullptr, 10) * 1024;
}

int64_t AddressSpaceLeft() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return INT64_MAX;
    // The first field of statm is the current size of the address space in
    // pages.
    std::string statm = ReadSmallFile("/proc/self/statm");
    int64_t used = std::strtoll(statm.c_str(), nullptr, 10) * ::sysconf(_SC_PAGESIZE);
    int64_t cap = limit.rlim_cur > static_cast<rlim_t>(INT64_MAX)
                      ? INT64_MAX
                      : static_cast<int64_t>(limit.rlim_cur);
    return used >= cap ? 0 : cap - used;
}

} // namespace

int64_t AvailableMemory() {
    if (probe) return probe();
    int64_t available = MemAvailableBytes();
    int64_t left = AddressSpaceLeft();
    return left < available ? left : available;
}

void SetMemoryProbe(MemoryProbe replacement) {
    probe = replacement;
}

bool FitsInMemory(int64_t fileSize) {
    if (fileSize < 0) fileSize = 0;
    int64_t available = AvailableMemory();
    // size + size/5 + 200,000 without overflowing for absurd sizes.
    if (fileSize > (INT64_MAX - 200000) / 6 * 5) return false;
    return fileSize + fileSize / 5 + 200000 <= available;
}

} // namespace tarquel
