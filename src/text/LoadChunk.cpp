#include "text/LoadChunk.h"

#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace tarquel {

LoadChunk* LoadChunk::Create(size_t bytes) {
    size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    size_t want = bytes + HeaderSize;
    if (want > MaxSize || want < bytes) want = MaxSize;
    want = (want + page - 1) / page * page;
    // Map twice the alignment and cut away what lies outside the aligned
    // window; the kernel gives no aligned mappings by itself.
    size_t span = MaxSize + want;
    void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    uintptr_t aligned = (start + MaxSize - 1) & ~(uintptr_t{MaxSize} - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    uintptr_t end = start + span;
    if (end > aligned + want)
        ::munmap(reinterpret_cast<void*>(aligned + want), end - aligned - want);
    // Whole chunks are backed by huge pages where the system allows it: far
    // fewer page faults while a large file streams in.
    if (want >= MaxSize / 2) ::madvise(reinterpret_cast<void*>(aligned), want, MADV_HUGEPAGE);
    auto* chunk = new (reinterpret_cast<void*>(aligned)) LoadChunk();
    chunk->mapped = want;
    return chunk;
}

void LoadChunk::Unmap() {
    ::munmap(this, mapped);
}

} // namespace tarquel
