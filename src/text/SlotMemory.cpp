#include "text/SlotMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace tarquel {

namespace {

// Item arrays of at least this many bytes are pages mapped for them alone:
// they grow and shrink with mremap, which moves the pages instead of copying
// them, so a growing index never needs twice its size.
constexpr size_t MappedFrom = size_t{1} << 20;
constexpr size_t HugePage = size_t{2} << 20;

size_t PageRound(size_t bytes) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// Large arrays (those of big documents) are backed by huge pages where the
// system allows it: far fewer page faults while a file loads. The advice
// covers the whole mapping, so that it stays one area that mremap can move.
void PreferHugePages(void* block, size_t bytes) {
    if (bytes >= 2 * HugePage) ::madvise(block, PageRound(bytes), MADV_HUGEPAGE);
}

void* MapZeroed(size_t bytes) {
    void* block = ::mmap(nullptr, PageRound(bytes), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return nullptr;
    PreferHugePages(block, bytes);
    return block;
}

} // namespace

void* ReallocateSlots(void* old, size_t oldBytes, size_t newBytes, bool& mapped) {
    const bool big = newBytes >= MappedFrom;
    if (!old) {
        mapped = big;
        // calloc and fresh mappings come as zero pages that cost no memory
        // until they are used.
        return big ? MapZeroed(newBytes) : std::calloc(newBytes, 1);
    }
    if (mapped && big) {
        void* moved = ::mremap(old, PageRound(oldBytes), PageRound(newBytes), MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) return nullptr;
        if (newBytes > oldBytes) PreferHugePages(moved, newBytes);
        return moved;
    }
    if (!mapped && !big) return std::realloc(old, newBytes);
    // Between the two kinds: one copy of an array of at most MappedFrom.
    void* fresh = big ? MapZeroed(newBytes) : std::malloc(newBytes);
    if (!fresh) return nullptr;
    std::memcpy(fresh, old, oldBytes < newBytes ? oldBytes : newBytes);
    if (mapped)
        ::munmap(old, PageRound(oldBytes));
    else
        std::free(old);
    mapped = big;
    return fresh;
}

void ReleaseSlots(void* block, size_t bytes, bool mapped) {
    if (!block) return;
    if (mapped)
        ::munmap(block, PageRound(bytes));
    else
        std::free(block);
}

} // namespace tarquel
