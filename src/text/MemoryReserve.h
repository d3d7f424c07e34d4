// The free-memory test that refuses a file before any byte of it is read:
// it fits when its size plus a fifth plus 200,000 bytes can still be
// allocated.
#pragma once

#include <cstdint>
#include <string>

namespace tarquel {

// Bytes that can still be allocated: the smallest of MemAvailable of
// /proc/meminfo, what the program's memory cgroup still allows
// (CgroupMemoryLeft) and what the address-space limit (RLIMIT_AS) leaves.
// INT64_MAX when none can be read (allocations are still checked one by one).
int64_t AvailableMemory();

// What the memory cgroups of the program still let it take: along the path
// named in selfCgroup (/proc/self/cgroup) from the program's group up to the
// root of the hierarchy mounted at cgroupRoot, the smallest limit minus
// usage, counting reclaimable file cache (inactive_file) as free. cgroup v2:
// memory.max and memory.current; v1: memory/.../memory.limit_in_bytes and
// memory.usage_in_bytes. Levels that are missing (a namespaced mount) are
// skipped. INT64_MAX when no limit is set.
int64_t CgroupMemoryLeft(const std::string& cgroupRoot = "/sys/fs/cgroup",
                         const std::string& selfCgroup = "/proc/self/cgroup");

// While one lives, AvailableMemory measures at most every 50 ms and answers
// from the last measurement in between, so that long loops of small edits
// (replacing every hit of a large document) make no system call per edit.
class MemoryMeasureCache {
public:
    MemoryMeasureCache();
    ~MemoryMeasureCache();
    MemoryMeasureCache(const MemoryMeasureCache&) = delete;
    MemoryMeasureCache& operator=(const MemoryMeasureCache&) = delete;
};

// The memory check of a long edit that allocates as it goes (a replace of
// every hit): the same budget as loading (AvailableMemory), measured anew
// after every MeasureEvery bytes the edit says it took, and counting those
// bytes in between; so the edit stops while Reserve is still free for the
// windows to repaint and the program to go on.
class MemoryBudget {
public:
    static constexpr int64_t Reserve = 24 << 20;     // bytes
    static constexpr int64_t MeasureEvery = 4 << 20; // bytes

    // Whether bytes more may be taken; false when that would leave less than
    // Reserve.
    bool Take(int64_t bytes);

private:
    int64_t available = -1; // at the last measurement
    int64_t taken = 0;      // since then
};

// Tests replace the measurement; nullptr restores the system's.
using MemoryProbe = int64_t (*)();
void SetMemoryProbe(MemoryProbe probe);

// Bytes that must stay free beside a loaded file.
constexpr int64_t ReserveBytes = 200000;

// The reserve test for a file of fileSize bytes (negative counts as 0),
// against available bytes (AvailableMemory() unless given).
bool FitsInMemory(int64_t fileSize);
bool FitsInMemory(int64_t fileSize, int64_t available);

} // namespace tarquel
