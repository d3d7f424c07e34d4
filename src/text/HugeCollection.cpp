#include "text/HugeCollection.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <sys/mman.h>

namespace tarquel {

namespace {

// Large item arrays (those of big documents) are backed by huge pages where
// the system allows it: far fewer page faults while a file loads.
void PreferHugePages(void* block, size_t bytes) {
    constexpr uintptr_t HugePage = uintptr_t{2} << 20;
    if (bytes < 2 * HugePage) return;
    uintptr_t start = (reinterpret_cast<uintptr_t>(block) + HugePage - 1) & ~(HugePage - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(HugePage - 1);
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

} // namespace

HugeCollection::HugeCollection(int32_t capacity, int32_t growBy)
    : growStep(growBy < 0 ? 0 : growBy) {
    SetCapacity(capacity);
}

HugeCollection::~HugeCollection() {
    // Derived destructors dispose their items while their DisposeItem is
    // still in force; anything left here is a plain object.
    DisposeAll();
    std::free(data);
}

void HugeCollection::RecordError(int32_t code, int32_t info) {
    lastError = code;
    lastInfo = info;
}

void HugeCollection::DisposeItem(Item item) {
    delete static_cast<HugeObject*>(item);
}

bool HugeCollection::CheckIndex(int32_t i) {
    if (i < 0) {
        RecordError(IndexBelowZero, i);
        return false;
    }
    if (i >= count) {
        RecordError(IndexBeyondCount, i);
        return false;
    }
    lastError = 0;
    return true;
}

HugeCollection::Item HugeCollection::ItemAt(int32_t i) {
    return CheckIndex(i) ? At(i) : nullptr;
}

int32_t HugeCollection::FindItem(Item item) {
    for (int32_t i = 0; i < gapStart; ++i)
        if (data[i] == item) return i;
    for (int32_t i = gapEnd; i < slotCount; ++i)
        if (data[i] == item) return i - (gapEnd - gapStart);
    return -1;
}

bool HugeCollection::AddItem(Item item) {
    return InsertAt(count, item);
}

bool HugeCollection::ReadItem(std::istream&, Item&) {
    return false;
}
bool HugeCollection::WriteItem(std::ostream&, Item) {
    return false;
}

bool HugeCollection::Store(std::ostream& out) {
    uint32_t n = static_cast<uint32_t>(count);
    unsigned char bytes[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                              static_cast<unsigned char>(n >> 16),
                              static_cast<unsigned char>(n >> 24)};
    if (!out.write(reinterpret_cast<const char*>(bytes), 4)) return false;
    for (int32_t i = 0; i < count; ++i)
        if (!WriteItem(out, At(i))) return false;
    return static_cast<bool>(out);
}

bool HugeCollection::Load(std::istream& in) {
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4)) return false;
    uint32_t n = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    if (n > static_cast<uint32_t>(INT32_MAX)) return false;
    const int32_t first = count;
    for (uint32_t i = 0; i < n; ++i) {
        Item item = nullptr;
        bool ok = ReadItem(in, item);
        if (ok && !Append(item)) {
            if (item) DisposeItem(item);
            ok = false;
        }
        if (!ok) {
            while (count > first) DisposeAt(count - 1);
            return false;
        }
    }
    return true;
}

bool HugeCollection::SetCapacity(int32_t newCapacity) {
    if (newCapacity < 0) return false;
    // Never below the items present: shrinking under them would drop
    // references that the collection still owns.
    if (newCapacity < count) newCapacity = count;
    if (newCapacity == slotCount) return true;
    if (newCapacity == 0) {
        std::free(data);
        data = nullptr;
        slotCount = gapStart = gapEnd = 0;
        return true;
    }
    int32_t tail = slotCount - gapEnd; // items after the gap
    Item* grown;
    if (!data) {
        // calloc: large arrays come as fresh zero pages that cost no memory
        // until they are used.
        grown = static_cast<Item*>(std::calloc(static_cast<size_t>(newCapacity), sizeof(Item)));
        if (!grown) return false;
    } else {
        if (newCapacity < slotCount) {
            // Shrinking: close the tail onto the gap's new end first.
            std::memmove(data + newCapacity - tail, data + gapEnd, sizeof(Item) * tail);
        }
        grown =
            static_cast<Item*>(std::realloc(data, sizeof(Item) * static_cast<size_t>(newCapacity)));
        if (!grown) {
            if (newCapacity < slotCount) // undo the move; the block is unchanged
                std::memmove(data + gapEnd, data + newCapacity - tail, sizeof(Item) * tail);
            return false;
        }
        if (newCapacity > slotCount && tail > 0)
            std::memmove(grown + newCapacity - tail, grown + gapEnd, sizeof(Item) * tail);
    }
    if (newCapacity > slotCount)
        PreferHugePages(grown, sizeof(Item) * static_cast<size_t>(newCapacity));
    data = grown;
    slotCount = newCapacity;
    gapEnd = slotCount - tail;
    return true;
}

void HugeCollection::MoveGapTo(int32_t position) {
    if (position == gapStart) return;
    int32_t gap = gapEnd - gapStart;
    if (position < gapStart) {
        int32_t moved = gapStart - position;
        std::memmove(data + gapEnd - moved, data + position, sizeof(Item) * moved);
    } else {
        int32_t moved = position - gapStart;
        std::memmove(data + gapStart, data + gapEnd, sizeof(Item) * moved);
    }
    gapStart = position;
    gapEnd = position + gap;
}

bool HugeCollection::InsertAt(int32_t i, Item item) {
    if (i < 0) {
        RecordError(IndexBelowZero, i);
        return false;
    }
    if (i > count) {
        RecordError(IndexBeyondCount, i);
        return false;
    }
    lastError = 0;
    if (count == slotCount) {
        int64_t wanted = static_cast<int64_t>(slotCount) + growStep;
        if (growStep == 0 || wanted > INT32_MAX || !SetCapacity(static_cast<int32_t>(wanted))) {
            RecordError(CannotGrow, static_cast<int32_t>(wanted > INT32_MAX ? INT32_MAX : wanted));
            return false;
        }
    }
    MoveGapTo(i);
    data[gapStart++] = item;
    ++count;
    return true;
}

bool HugeCollection::AppendItems(const Item* items, int32_t n) {
    if (n <= 0) return n == 0;
    lastError = 0;
    if (count + static_cast<int64_t>(n) > slotCount) {
        int64_t wanted = slotCount;
        if (growStep > 0) {
            int64_t steps = (count + static_cast<int64_t>(n) - slotCount + growStep - 1) / growStep;
            wanted += steps * growStep;
        }
        if (growStep == 0 || wanted > INT32_MAX || !SetCapacity(static_cast<int32_t>(wanted))) {
            RecordError(CannotGrow, static_cast<int32_t>(wanted > INT32_MAX ? INT32_MAX : wanted));
            return false;
        }
    }
    MoveGapTo(count);
    std::memcpy(data + gapStart, items, sizeof(Item) * static_cast<size_t>(n));
    gapStart += n;
    count += n;
    return true;
}

bool HugeCollection::PutAt(int32_t i, Item item) {
    if (count == 0) {
        RecordError(CollectionEmpty, i);
        return false;
    }
    if (i < 0 || i >= count) {
        RecordError(IndexBeyondCount, i);
        return false;
    }
    lastError = 0;
    data[i < gapStart ? i : i + (gapEnd - gapStart)] = item;
    return true;
}

bool HugeCollection::RemoveAt(int32_t i) {
    if (count == 0) {
        RecordError(CollectionEmpty, i);
        return false;
    }
    if (!CheckIndex(i)) return false;
    MoveGapTo(i);
    data[gapEnd++] = nullptr;
    --count;
    return true;
}

bool HugeCollection::DisposeAt(int32_t i) {
    if (count == 0) {
        RecordError(CollectionEmpty, i);
        return false;
    }
    if (!CheckIndex(i)) return false;
    Item item = At(i);
    RemoveAt(i);
    DisposeItem(item);
    return true;
}

void HugeCollection::RemoveAll() {
    count = 0;
    gapStart = 0;
    gapEnd = slotCount;
}

void HugeCollection::DisposeAll() {
    for (int32_t i = 0; i < gapStart; ++i)
        if (data[i]) DisposeItem(data[i]);
    for (int32_t i = gapEnd; i < slotCount; ++i)
        if (data[i]) DisposeItem(data[i]);
    RemoveAll();
}

} // namespace tarquel
