#include "text/MemoryReserve.h"

#include "base/CgroupFolders.h"
#include "fs/FileSystem.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace tarquel {

namespace {

MemoryProbe probe = nullptr;
// Number of live MemoryMeasureCache objects; a stored result is reused only while this is above
// zero.
int cacheUsers = 0;
bool cacheValid = false;
int64_t cachedAvailable = 0;
std::chrono::steady_clock::time_point cachedAt;

// The first 16 KB of a small system file; empty when it cannot be read.
std::string ReadSmallFile(const char* path) {
    FileSystem& fs = Files();
    int fd = fs.Open(path, OpenRead | OpenNonBlocking);
    if (fd < 0) return {};
    // Files under /proc report no usable size, so a fixed buffer is read and then cut to what
    // arrived.
    std::string text(16384, '\0');
    int64_t got = fs.Read(fd, text.data(), text.size());
    fs.Close(fd);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

int64_t MemAvailableBytes() {
    std::string info = ReadSmallFile("/proc/meminfo");
    auto at = info.find("MemAvailable:");
    if (at == std::string::npos) return INT64_MAX;
    // The kernel gives the figure in kB: "MemAvailable:   2048 kB" becomes 2,097,152. strtoll
    // skips the blanks and stops before the unit.
    return std::strtoll(info.c_str() + at + std::strlen("MemAvailable:"), nullptr, 10) * 1024;
}

// The first number of a small file; nullopt-like -1 when missing, and
// INT64_MAX for "max" (no limit).
int64_t NumberIn(const std::string& path) {
    std::string text = ReadSmallFile(path.c_str());
    if (text.empty()) return -1;
    if (text.compare(0, 3, "max") == 0) return INT64_MAX;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // Text without leading digits and negative numbers both count as missing.
    return end == text.c_str() || value < 0 ? -1 : static_cast<int64_t>(value);
}

// The value of key ("inactive_file 1234") in a memory.stat file; 0 when
// missing.
int64_t StatValue(const std::string& path, const char* key) {
    std::string text = ReadSmallFile(path.c_str());
    // The trailing space makes the key match as a whole word, so a longer key that starts the same
    // is passed over.
    std::string wanted = std::string(key) + " ";
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        // Compared only at the start of a line, so "inactive_file" is not found inside
        // "total_inactive_file".
        if (text.compare(at, wanted.size(), wanted) == 0)
            return std::strtoll(text.c_str() + at + wanted.size(), nullptr, 10);
        at = end + 1;
    }
    return 0;
}

// The limit minus usage of one cgroup folder (reclaimable file cache counted
// as free); INT64_MAX when it sets no limit or is missing.
int64_t LeftIn(const CgroupFolder& folder) {
    const char* limitFile = folder.unified ? "memory.max" : "memory.limit_in_bytes";
    const char* usageFile = folder.unified ? "memory.current" : "memory.usage_in_bytes";
    const char* inactiveKey = folder.unified ? "inactive_file" : "total_inactive_file";
    int64_t limit = NumberIn(folder.path + "/" + limitFile);
    // v1 reports "no limit" as a huge page-aligned number.
    if (limit < 0 || limit >= (INT64_MAX / 2)) return INT64_MAX;
    int64_t usage = NumberIn(folder.path + "/" + usageFile);
    if (usage < 0) usage = 0;
    usage -= StatValue(folder.path + "/memory.stat", inactiveKey);
    if (usage < 0) usage = 0;
    return usage >= limit ? 0 : limit - usage;
}

int64_t AddressSpaceLeft() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return INT64_MAX;
    // The first field of statm is the current size of the address space in
    // pages.
    std::string statm = ReadSmallFile("/proc/self/statm");
    // With 4096-byte pages, 5000 pages are 20,480,000 bytes in use.
    int64_t used = std::strtoll(statm.c_str(), nullptr, 10) * ::sysconf(_SC_PAGESIZE);
    // rlim_t is unsigned, so a limit above INT64_MAX is capped before the cast could make it
    // negative.
    int64_t cap = limit.rlim_cur > static_cast<rlim_t>(INT64_MAX)
                      ? INT64_MAX
                      : static_cast<int64_t>(limit.rlim_cur);
    return used >= cap ? 0 : cap - used;
}

} // namespace

int64_t CgroupMemoryLeft(const std::string& cgroupRoot, const std::string& selfCgroup) {
    int64_t left = INT64_MAX;
    for (const CgroupFolder& folder :
         CgroupFolders(ReadSmallFile(selfCgroup.c_str()), cgroupRoot, "memory")) {
        int64_t here = LeftIn(folder);
        if (here < left) left = here;
    }
    return left;
}

namespace {

int64_t MeasureAvailable() {
    int64_t available = MemAvailableBytes();
    int64_t left = AddressSpaceLeft();
    if (left < available) available = left;
    left = CgroupMemoryLeft();
    return left < available ? left : available;
}

} // namespace

bool MemoryBudget::Take(int64_t bytes) {
    if (bytes < 0) bytes = 0;
    if (available < 0 || taken + bytes > MeasureEvery) {
        available = probe ? probe() : MeasureAvailable();
        taken = 0;
    }
    if (available - taken - bytes < Reserve) return false;
    taken += bytes;
    return true;
}

int64_t AvailableMemory() {
    if (probe) return probe();
    // Between measurements the clock is read only every 64th call.
    static unsigned calls = 0;
    if (cacheUsers > 0 && cacheValid && (++calls & 63) != 0) return cachedAvailable;
    auto now = std::chrono::steady_clock::now();
    if (cacheUsers > 0 && cacheValid && now - cachedAt < std::chrono::milliseconds(50))
        return cachedAvailable;
    cachedAvailable = MeasureAvailable();
    cachedAt = now;
    cacheValid = cacheUsers > 0;
    return cachedAvailable;
}

MemoryMeasureCache::MemoryMeasureCache() {
    ++cacheUsers;
}

MemoryMeasureCache::~MemoryMeasureCache() {
    // Objects may overlap; when the last one goes, the value is dropped so that a later user
    // starts with a new measurement.
    if (--cacheUsers == 0) cacheValid = false;
}

void SetMemoryProbe(MemoryProbe replacement) {
    probe = replacement;
}

bool FitsInMemory(int64_t fileSize) {
    return FitsInMemory(fileSize, AvailableMemory());
}

bool FitsInMemory(int64_t fileSize, int64_t available) {
    if (fileSize < 0) fileSize = 0;
    // size + size/5 + 200,000 without overflowing for absurd sizes.
    if (fileSize > (INT64_MAX - ReserveBytes) / 6 * 5) return false;
    return fileSize + fileSize / 5 + ReserveBytes <= available;
}

} // namespace tarquel
