#include "text/PackedIndex.h"

#include "text/SlotMemory.h"

#include <new>

namespace tarquel {

namespace {

size_t GroupsFor(int32_t slots) {
    return (static_cast<size_t>(slots) + PackedIndex::GroupLines - 1) / PackedIndex::GroupLines;
}

} // namespace

PackedIndex::~PackedIndex() {
    ReleaseSlots(codes, sizeof(uint32_t) * static_cast<size_t>(slots), codesMapped);
    ReleaseSlots(groups, sizeof(Group) * groupCount, groupsMapped);
}

bool PackedIndex::Reserve(int32_t slotCount) {
    if (slotCount < count) slotCount = count;
    if (slotCount == slots) return true;
    const size_t oldGroups = groupCount, newGroups = GroupsFor(slotCount);
    const size_t oldCodes = sizeof(uint32_t) * static_cast<size_t>(slots);
    if (slotCount == 0) {
        ReleaseSlots(codes, oldCodes, codesMapped);
        ReleaseSlots(groups, sizeof(Group) * oldGroups, groupsMapped);
        codes = nullptr;
        groups = nullptr;
        slots = 0;
        groupCount = 0;
        return true;
    }
    // The groups always cover the slots: they grow before the codes and
    // shrink after them (a shrink that fails keeps more groups, which does
    // no harm).
    auto resizeGroups = [&] {
        bool mapped = groupsMapped;
        void* moved =
            ReallocateSlots(groups, sizeof(Group) * oldGroups, sizeof(Group) * newGroups, mapped);
        if (!moved) return false;
        groups = static_cast<Group*>(moved);
        groupsMapped = mapped;
        groupCount = newGroups;
        for (size_t g = oldGroups; g < newGroups; ++g) groups[g] = Group();
        return true;
    };
    if (newGroups > oldGroups && !resizeGroups()) return false;
    bool mapped = codesMapped;
    void* moved =
        ReallocateSlots(codes, oldCodes, sizeof(uint32_t) * static_cast<size_t>(slotCount), mapped);
    if (!moved) return false;
    codes = static_cast<uint32_t*>(moved);
    codesMapped = mapped;
    slots = slotCount;
    if (newGroups < oldGroups) (void)resizeGroups(); // see above
    return true;
}

uint32_t PackedIndex::LongLengthOf(int32_t i, const Group& group) const {
    uint32_t before = 0;
    for (int32_t k = i & ~(GroupLines - 1); k < i; ++k)
        before += (codes[k] >> OffsetBits) == LongLength;
    return longs[group.firstLong + before];
}

bool PackedIndex::AppendOne(const void* item) {
    const int32_t i = count;
    Group& group = groups[i >> GroupShift];
    const uint32_t inGroup = static_cast<uint32_t>(i) & (GroupLines - 1);
    if (inGroup == 0) group = Group{Unset, static_cast<uint32_t>(longs.size())};
    if (!item) {
        codes[i] = 0;
        ++count;
        return true;
    }
    const char* start = LineItem::Address(item);
    const LoadChunk* chunk = LoadChunk::Of(start);
    const size_t length = LineItem::Length(item);
    const auto offset = static_cast<uint32_t>(start - reinterpret_cast<const char*>(chunk));
    // Only the exact form of a loaded line comes back from its code; the
    // chunk's header is never a line.
    if (LineItem::Pack(start, length, true) != item || offset == 0) return false;
    const uint32_t switchAt = group.chunkAndSwitch & SwitchMask;
    const uint32_t first = group.chunkAndSwitch >> SwitchBits;
    const bool sameChunk = !chunks.empty() && chunks.back() == chunk;
    auto last = static_cast<uint32_t>(chunks.size()) - (sameChunk ? 1 : 0);
    // The chunk this line's code will name: the table's last, or a new one.
    if (switchAt == Unset) {
        group.chunkAndSwitch = last << SwitchBits | NoSwitch;
    } else if (last == first + 1 && switchAt == NoSwitch) {
        group.chunkAndSwitch = first << SwitchBits | inGroup;
    } else if (last != first + (switchAt != NoSwitch ? 1u : 0u)) {
        return false; // a third chunk in one group
    }
    try {
        if (!sameChunk) {
            if (chunks.size() + 1 >= MostChunks) throw std::bad_alloc();
            chunks.push_back(chunk);
        }
        uint32_t lengthField = length < LongLength ? static_cast<uint32_t>(length) : LongLength;
        if (lengthField == LongLength) longs.push_back(static_cast<uint16_t>(length));
        codes[i] = offset | lengthField << OffsetBits;
    } catch (const std::bad_alloc&) {
        // Not appended: the group as it was before this line.
        group.chunkAndSwitch = switchAt == Unset ? Unset : first << SwitchBits | switchAt;
        return false;
    }
    ++count;
    return true;
}

int32_t PackedIndex::Append(const void* const* items, int32_t n) {
    int32_t done = 0;
    while (done < n && count < slots && AppendOne(items[done])) {
        ++done;
        // The lines that follow in the same group and the chunk it already
        // names, as most do, take the short way: no table or group to
        // change, no long length.
        const LoadChunk* last = chunks.empty() ? nullptr : chunks.back();
        const auto lastIndex = static_cast<uint32_t>(chunks.size()) - 1;
        for (; last && done < n && count < slots; ++done) {
            const int32_t i = count;
            if ((i & (GroupLines - 1)) == 0) break;
            const uint32_t chunkAndSwitch = groups[i >> GroupShift].chunkAndSwitch;
            const uint32_t switchAt = chunkAndSwitch & SwitchMask;
            if (switchAt == Unset ||
                (chunkAndSwitch >> SwitchBits) + (switchAt != NoSwitch ? 1u : 0u) != lastIndex)
                break;
            const void* item = items[done];
            uint32_t code = 0;
            if (item) {
                const char* start = LineItem::Address(item);
                const size_t length = LineItem::Length(item);
                if (LoadChunk::Of(start) != last || length >= LongLength ||
                    LineItem::Pack(start, length, true) != item ||
                    start == reinterpret_cast<const char*>(last))
                    break;
                code = static_cast<uint32_t>(start - reinterpret_cast<const char*>(last)) |
                       static_cast<uint32_t>(length) << OffsetBits;
            }
            codes[i] = code;
            ++count;
        }
    }
    return done;
}

void PackedIndex::Truncate(int32_t n) {
    if (n < 0) n = 0;
    if (n >= count) return;
    count = n;
    const uint32_t inGroup = static_cast<uint32_t>(n) & (GroupLines - 1);
    if (inGroup == 0) {
        longs.resize(groups[n >> GroupShift].firstLong);
        return;
    }
    Group& group = groups[n >> GroupShift];
    const int32_t from = n & ~(GroupLines - 1);
    uint32_t kept = 0;
    bool inChunk = false;
    for (int32_t k = from; k < n; ++k) {
        kept += (codes[k] >> OffsetBits) == LongLength;
        inChunk = inChunk || codes[k] != 0;
    }
    longs.resize(group.firstLong + kept);
    const uint32_t switchAt = group.chunkAndSwitch & SwitchMask;
    const uint32_t first = group.chunkAndSwitch >> SwitchBits;
    if (!inChunk)
        group.chunkAndSwitch = Unset;
    else if (switchAt != NoSwitch && switchAt >= inGroup)
        group.chunkAndSwitch = first << SwitchBits | NoSwitch;
    // Chunks no line uses any more stay in the table: no line looks them
    // up, and a line appended after them in a chunk other than its group's
    // is simply not packed.
}

} // namespace tarquel
