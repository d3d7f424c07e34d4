// The packed form of a string item (see HugeStringCollection): address in
// the low 48 bits, length in bits 48..62, bit 63 set when the bytes lie in a
// LoadChunk rather than in an allocation of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarquel {

struct LineItem {
    static constexpr uint64_t AddressMask = (uint64_t{1} << 48) - 1;
    static constexpr uint64_t ChunkBit = uint64_t{1} << 63;
    static constexpr unsigned LengthShift = 48;
    static constexpr size_t MaxLength = 32767;

    // Whether p can be packed (user-space addresses fit in 48 bits).
    static bool Packable(const char* p) {
        return (reinterpret_cast<uintptr_t>(p) & ~AddressMask) == 0;
    }
    static void* Pack(const char* p, size_t length, bool inChunk) {
        uint64_t v = reinterpret_cast<uintptr_t>(p) | (uint64_t{length} << LengthShift) |
                     (inChunk ? ChunkBit : 0);
        return reinterpret_cast<void*>(static_cast<uintptr_t>(v));
    }
    static uint64_t Bits(const void* item) { return reinterpret_cast<uintptr_t>(item); }
    static char* Address(const void* item) {
        return reinterpret_cast<char*>(static_cast<uintptr_t>(Bits(item) & AddressMask));
    }
    static size_t Length(const void* item) { return (Bits(item) >> LengthShift) & MaxLength; }
    static bool InChunk(const void* item) { return (Bits(item) & ChunkBit) != 0; }
    static std::string_view View(const void* item) {
        return item ? std::string_view(Address(item), Length(item)) : std::string_view();
    }
};

} // namespace tarquel
