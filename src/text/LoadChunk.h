// A large block of file bytes that loaded lines point into, so a load costs
// the file's size plus one 8-byte item per line instead of one allocation per
// line. A chunk counts the lines that still point into it and unmaps itself
// when the count (plus the loader's own reference) drops to zero. Chunks are
// aligned to MaxSize, so any address inside one finds its header by masking.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarquel {

class LoadChunk {
public:
    static constexpr size_t MaxSize = size_t{4} << 20; // bytes, header included
    static constexpr size_t HeaderSize = 64;           // bytes before Data()

    // A chunk with room for at least min(bytes, MaxSize - header) data bytes
    // and one reference (the creator's); nullptr when memory runs out.
    static LoadChunk* Create(size_t bytes);
    static LoadChunk* Of(const void* p) {
        return reinterpret_cast<LoadChunk*>(reinterpret_cast<uintptr_t>(p) & ~(MaxSize - 1));
    }

    char* Data() { return reinterpret_cast<char*>(this) + HeaderSize; }
    size_t Capacity() const { return mapped - HeaderSize; }
    void AddRef() { ++refs; }
    void AddRefs(uint32_t n) { refs += n; }
    // Unmaps the chunk with its last reference.
    void Release() {
        if (--refs == 0) Unmap();
    }
    // n references at once (at most those it has).
    void Release(uint32_t n) {
        refs -= n;
        if (refs == 0) Unmap();
    }

private:
    LoadChunk() = default;
    void Unmap();
    uint32_t refs = 1;
    size_t mapped = 0; // bytes mapped from `this`
};

} // namespace tarquel
