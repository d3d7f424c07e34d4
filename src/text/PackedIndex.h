// The line index of a freshly loaded file in 4 bytes a line (plus 8 bytes per
// 64 lines), instead of one 8-byte item each: a loaded document that is read,
// searched, printed or saved never needs more. A collection holds its items
// this way from the load until its first change, which unpacks them into the
// ordinary 8-byte slots (see HugeCollection::Unpack).
//
// Only items of loaded lines are packed: a null item (an empty line) or a
// string that lies in a LoadChunk, appended in the order of the chunks (as a
// load makes them). A line's code holds its offset from its chunk's start
// (22 bits: chunks are 4 MiB and aligned to that) and its length (10 bits;
// 1023 and more are kept in a list of their own, in line order). Each group of
// 64 lines names the chunk of its first line in a table of chunks and the
// line from which the next chunk of the table is used: a group spans at most
// two chunks, as 64 lines of at most 32000 bytes do in chunks of 4 MiB (a load
// that had to make small chunks, of a file that grew while it was read, may
// not pack). Decoding gives back exactly the item that was appended.
#pragma once

#include "text/LineItem.h"
#include "text/LoadChunk.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarquel {

class PackedIndex {
public:
    static constexpr unsigned GroupShift = 6;
    static constexpr int32_t GroupLines = int32_t{1} << GroupShift;
    static constexpr unsigned OffsetBits = 22;
    static constexpr uint32_t OffsetMask = (uint32_t{1} << OffsetBits) - 1;
    // A length field of this value: the length is in the list of long ones.
    static constexpr uint32_t LongLength = (uint32_t{1} << (32 - OffsetBits)) - 1;
    static_assert(LoadChunk::MaxSize == size_t{1} << OffsetBits);

    PackedIndex() = default;
    ~PackedIndex(); // frees the arrays, never the lines
    PackedIndex(const PackedIndex&) = delete;
    PackedIndex& operator=(const PackedIndex&) = delete;

    int32_t Count() const { return count; }
    int32_t Capacity() const { return slots; }
    // Room for slotCount items (never fewer than Count()); false, unchanged,
    // when memory runs out.
    [[nodiscard]] bool Reserve(int32_t slotCount);
    // Appends items in order for as long as each can be packed (Capacity()
    // must have room for all of them); the number appended. Fewer than n:
    // items[result] is not a loaded line in chunk order, or memory ran out.
    int32_t Append(const void* const* items, int32_t n);
    // Drops the items from n on (not freeing them).
    void Truncate(int32_t n);
    // Calls lines(chunk, n) for each run of n non-null items that lie one
    // after another in chunk, in order: how many references each chunk is
    // given back when the items go, without decoding them one by one.
    template <class Lines> void ForEachChunkRun(Lines&& lines) const;

    // Item i (0 <= i < Count()).
    void* At(int32_t i) const {
        const uint32_t code = codes[i];
        if (code == 0) return nullptr;
        const Group group = groups[i >> GroupShift];
        const uint32_t inGroup = static_cast<uint32_t>(i) & (GroupLines - 1);
        const uint32_t switchAt = group.chunkAndSwitch & SwitchMask;
        const LoadChunk* chunk =
            chunks[(group.chunkAndSwitch >> SwitchBits) + (inGroup >= switchAt)];
        uint32_t length = code >> OffsetBits;
        const char* start = reinterpret_cast<const char*>(chunk) + (code & OffsetMask);
        if (length != LongLength) return LineItem::Pack(start, length, true);
        return LineItem::Pack(start, LongLengthOf(i, group), true);
    }

private:
    // 8 bytes per 64 lines.
    struct Group {
        // The index into chunks of the group's first line's chunk (high 24
        // bits) and the first line (0..63) in the chunk after it (low 8 bits;
        // NoSwitch: none, Unset: no line of the group lies in a chunk yet).
        uint32_t chunkAndSwitch = Unset;
        uint32_t firstLong = 0; // index into longs of the group's first long line
    };
    static constexpr unsigned SwitchBits = 8;
    static constexpr uint32_t SwitchMask = (uint32_t{1} << SwitchBits) - 1;
    static constexpr uint32_t NoSwitch = GroupLines;
    static constexpr uint32_t Unset = SwitchMask;
    static constexpr size_t MostChunks = size_t{1} << (32 - SwitchBits);

    // The length of long line i: the long lines before it in its group are
    // counted (at most 63 codes, for a line of over a thousand bytes).
    uint32_t LongLengthOf(int32_t i, const Group& group) const;
    // Codes one item into slot count; false when it cannot be packed.
    bool AppendOne(const void* item);

    uint32_t* codes = nullptr;
    Group* groups = nullptr;
    std::vector<const LoadChunk*> chunks;
    std::vector<uint16_t> longs;
    int32_t count = 0;
    int32_t slots = 0;
    size_t groupCount = 0; // groups allocated: at least one per 64 slots
    bool codesMapped = false;
    bool groupsMapped = false;
};

template <class Lines> void PackedIndex::ForEachChunkRun(Lines&& lines) const {
    const LoadChunk* run = nullptr;
    uint32_t inRun = 0;
    auto add = [&](const LoadChunk* chunk, uint32_t n) {
        if (n == 0) return;
        if (chunk != run) {
            if (inRun) lines(run, inRun);
            run = chunk;
            inRun = 0;
        }
        inRun += n;
    };
    for (int32_t from = 0; from < count; from += GroupLines) {
        const Group group = groups[from >> GroupShift];
        const uint32_t switchAt = group.chunkAndSwitch & SwitchMask;
        if (switchAt == Unset) continue; // empty lines only
        const int32_t end = count - from < GroupLines ? count : from + GroupLines;
        const int32_t middle = switchAt < static_cast<uint32_t>(end - from)
                                   ? from + static_cast<int32_t>(switchAt)
                                   : end;
        uint32_t before = 0, after = 0;
        for (int32_t i = from; i < middle; ++i) before += codes[i] != 0;
        for (int32_t i = middle; i < end; ++i) after += codes[i] != 0;
        const uint32_t first = group.chunkAndSwitch >> SwitchBits;
        add(chunks[first], before);
        if (after) add(chunks[first + 1], after);
    }
    if (inRun) lines(run, inRun);
}

} // namespace tarquel
