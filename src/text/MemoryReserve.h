// The free-memory test that refuses a file before any byte of it is read:
// it fits when its size plus a fifth plus 200,000 bytes can still be
// allocated.
#pragma once

#include <cstdint>

namespace tarquel {

// Bytes that can still be allocated: MemAvailable of /proc/meminfo, bounded
// by what the address-space limit (RLIMIT_AS) leaves. INT64_MAX when neither
// can be read (allocations are still checked one by one).
int64_t AvailableMemory();

// Tests replace the measurement; nullptr restores the system's.
using MemoryProbe = int64_t (*)();
void SetMemoryProbe(MemoryProbe probe);

// The reserve test for a file of fileSize bytes (negative counts as 0).
bool FitsInMemory(int64_t fileSize);

} // namespace tarquel
