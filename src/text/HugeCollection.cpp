/*
 * Stores item references in a gap buffer or, while a file is being loaded, in a PackedIndex.
 * Insertions and removals first bring the gap to their index and then shrink or widen it by moving
 * gapStart or gapEnd. Changes that the packed form cannot take go through Unpack, which relies on
 * the ordinary slots having kept pace with the capacity. An attached observer hears BeforeChange
 * ahead of a change and then what was inserted, replaced or removed.
 */
#include "text/HugeCollection.h"

#include "text/SlotMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <new>
#include <ostream>

namespace tarquel {

HugeCollection::HugeCollection(int32_t capacity, int32_t growBy)
    : growStep(growBy < 0 ? 0 : growBy) {
    SetCapacity(capacity);
}

HugeCollection::~HugeCollection() {
    // Derived destructors dispose their items while their DisposeItem is
    // still in force; anything left here is a plain object.
    observer = nullptr;
    DisposeAll();
    ReleaseSlots(data, sizeof(Item) * static_cast<size_t>(slotCount), mapped);
}

void HugeCollection::RecordError(int32_t code, int32_t info) {
    lastError = code;
    lastInfo = info;
}

void HugeCollection::DisposeItem(Item item) {
    delete static_cast<HugeObject*>(item);
}

// A successful check clears lastError but leaves lastInfo as it was, so the info means something
// only beside a non-zero code.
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
    if (packed) {
        for (int32_t i = 0; i < count; ++i)
            if (packed->At(i) == item) return i;
        return -1;
    }
    for (int32_t i = 0; i < gapStart; ++i)
        if (data[i] == item) return i;
    // Slots behind the gap are numbered too high by the gap's size: with the gap at 3 to 7, slot
    // 10 holds item 5.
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

// The count goes out low byte first whatever the machine's byte order, so 300 is written as 2C 01
// 00 00.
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
    uint32_t n = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                 uint32_t{bytes[3]} << 24;
    if (n > static_cast<uint32_t>(INT32_MAX)) return false;
    // Items already present stay: a failed load is rolled back to this count, last item first.
    const int32_t first = count;
    for (uint32_t i = 0; i < n; ++i) {
        Item item = nullptr;
        // When ReadItem answers false its item is not disposed here, so an override must leave
        // nothing behind to free in that case.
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
    if (packed) {
        // The ordinary slots stay allocated (and untouched) beside the packed
        // ones, so that unpacking never needs memory it might not get.
        void* grown = ReallocateSlots(data, sizeof(Item) * static_cast<size_t>(slotCount),
                                      sizeof(Item) * static_cast<size_t>(newCapacity), mapped);
        if (!grown) return false;
        data = static_cast<Item*>(grown);
        const bool packs = packed->Reserve(newCapacity);
        // Set before Unpack, which takes the gap's end from slotCount.
        slotCount = newCapacity;
        if (!packs) Unpack();
        return true;
    }
    const size_t oldBytes = sizeof(Item) * static_cast<size_t>(slotCount);
    if (newCapacity == 0) {
        ReleaseSlots(data, oldBytes, mapped);
        data = nullptr;
        mapped = false;
        slotCount = gapStart = gapEnd = 0;
        return true;
    }
    // Example with 10 slots, the gap at 3 to 7 and so a tail of 2: shrinking to 6 moves the tail
    // to slots 4 and 5 before reallocating, which would otherwise cut it off. Growing to 12 moves
    // it to slots 10 and 11 afterwards, once those exist. Either way gapEnd becomes the new
    // capacity less the tail.
    int32_t tail = slotCount - gapEnd; // items after the gap, never negative
    const size_t tailBytes = sizeof(Item) * static_cast<size_t>(tail);
    // Shrinking: close the tail onto the gap's new end first.
    if (data && newCapacity < slotCount)
        std::memmove(data + newCapacity - tail, data + gapEnd, tailBytes);
    Item* grown = static_cast<Item*>(
        ReallocateSlots(data, oldBytes, sizeof(Item) * static_cast<size_t>(newCapacity), mapped));
    if (!grown) {
        if (data && newCapacity < slotCount) // undo the move; the block is unchanged
            std::memmove(data + gapEnd, data + newCapacity - tail, tailBytes);
        return false;
    }
    if (newCapacity > slotCount && tail > 0)
        std::memmove(grown + newCapacity - tail, grown + gapEnd, tailBytes);
    data = grown;
    slotCount = newCapacity;
    gapEnd = slotCount - tail;
    return true;
}

void HugeCollection::PackLoadedLines() {
    // Only an array that is a mapping of its own: its pages cost nothing
    // until they are used, and a smaller one is not worth packing.
    if (packed || count != 0 || !mapped || observer) return;
    auto made = std::unique_ptr<PackedIndex>(new (std::nothrow) PackedIndex());
    if (!made || !made->Reserve(slotCount)) return; // stays unpacked: no harm
    // With gapEnd equal to gapStart the shortcut in Append fails its test, so each append goes to
    // InsertAt, which looks at packed.
    gapStart = gapEnd = 0; // no append may reach the ordinary slots meanwhile
    packed = std::move(made);
}

void HugeCollection::Unpack() {
    if (!packed) return;
    for (int32_t i = 0; i < count; ++i) data[i] = packed->At(i);
    packed.reset();
    // The items now fill the front slots without a break, so the gap is everything behind them.
    gapStart = count;
    gapEnd = slotCount;
}

// Expects a position from 0 to count. With 10 slots and the gap at 3 to 7, moving to 1 shifts
// slots 1 and 2 up to 6 and 7; moving to 5 shifts slots 8 and 9 down to 3 and 4. Source and target
// overlap when more items move than the gap is wide, hence memmove. The old copies are not
// cleared, so slots inside the gap may hold stale references.
void HugeCollection::MoveGapTo(int32_t position) {
    if (position == gapStart) return;
    int32_t gap = gapEnd - gapStart;
    if (position < gapStart) {
        int32_t moved = gapStart - position;
        std::memmove(data + gapEnd - moved, data + position,
                     sizeof(Item) * static_cast<size_t>(moved));
    } else {
        int32_t moved = position - gapStart;
        std::memmove(data + gapStart, data + gapEnd, sizeof(Item) * static_cast<size_t>(moved));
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
    // Packed items can only be appended to, so an insertion further forward needs the ordinary
    // slots.
    if (i != count) Unpack();
    // Told before growth is tried: if that fails, no Inserted follows this BeforeChange.
    if (observer) observer->BeforeChange();
    if (count == slotCount) {
        // Summed in 64 bits, since slotCount plus growStep may pass INT32_MAX.
        int64_t wanted = static_cast<int64_t>(slotCount) + growStep;
        if (growStep == 0 || wanted > INT32_MAX || !SetCapacity(static_cast<int32_t>(wanted))) {
            RecordError(CannotGrow, static_cast<int32_t>(wanted > INT32_MAX ? INT32_MAX : wanted));
            return false;
        }
    }
    if (packed) {
        // An append: packed when it can be, else unpacked first.
        if (packed->Append(&item, 1) == 1) {
            ++count;
            if (observer) observer->Inserted(i, &item, 1);
            return true;
        }
        Unpack();
    }
    MoveGapTo(i);
    data[gapStart++] = item;
    ++count;
    if (observer) observer->Inserted(i, &item, 1);
    return true;
}

bool HugeCollection::AppendItems(const Item* items, int32_t n) {
    if (n <= 0) return n == 0;
    lastError = 0;
    if (observer) observer->BeforeChange();
    if (count + static_cast<int64_t>(n) > slotCount) {
        int64_t wanted = slotCount;
        if (growStep > 0) {
            // Rounds the shortfall up to whole steps: 95 items, 20 more, 100 slots and a step of
            // 10 lack 15 slots, which makes 2 steps and a capacity of 120.
            int64_t steps = (count + static_cast<int64_t>(n) - slotCount + growStep - 1) / growStep;
            wanted += steps * growStep;
        }
        if (growStep == 0 || wanted > INT32_MAX || !SetCapacity(static_cast<int32_t>(wanted))) {
            RecordError(CannotGrow, static_cast<int32_t>(wanted > INT32_MAX ? INT32_MAX : wanted));
            return false;
        }
    }
    int32_t done = 0;
    if (packed) {
        // The index may take just the first part of the items; the rest follow in the ordinary
        // slots after unpacking.
        done = packed->Append(items, n);
        count += done;
        if (done < n) Unpack();
    }
    if (done < n) {
        MoveGapTo(count);
        std::memcpy(data + gapStart, items + done, sizeof(Item) * static_cast<size_t>(n - done));
        gapStart += n - done;
        count += n - done;
    }
    // One call covers the whole batch; count has already advanced, so the first new item is at
    // count - n.
    if (observer) observer->Inserted(count - n, items, n);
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
    // Must come before the slot is looked up, because packed items have no slot to refer to.
    Unpack();
    Item& slot = data[i < gapStart ? i : i + (gapEnd - gapStart)];
    if (observer) {
        observer->BeforeChange();
        // Called while the slot still holds the old item. That item is not freed here and remains
        // the caller's to dispose.
        observer->Replacing(i, slot, item);
    }
    slot = item;
    return true;
}

bool HugeCollection::RemoveAt(int32_t i) {
    if (count == 0) {
        RecordError(CollectionEmpty, i);
        return false;
    }
    if (!CheckIndex(i)) return false;
    Unpack();
    if (observer) observer->BeforeChange();
    MoveGapTo(i);
    // With the gap moved to i, the item to remove is the first one behind it, so advancing gapEnd
    // takes its slot into the gap.
    data[gapEnd++] = nullptr;
    --count;
    if (observer) observer->Removed(i, 1);
    return true;
}

bool HugeCollection::DisposeAt(int32_t i) {
    if (count == 0) {
        RecordError(CollectionEmpty, i);
        return false;
    }
    if (!CheckIndex(i)) return false;
    // Fetched first because RemoveAt clears the slot, and disposed last so that the observer is
    // told while the item is still valid.
    Item item = At(i);
    RemoveAt(i);
    DisposeItem(item);
    return true;
}

void HugeCollection::RemoveAll() {
    if (observer && count > 0) {
        observer->BeforeChange();
        // Unlike in RemoveAt, the observer is told before count drops, so the items can still be
        // read during the call.
        observer->Removed(0, count);
    }
    count = 0;
    if (packed) {
        packed->Truncate(0);
        return;
    }
    gapStart = 0;
    gapEnd = slotCount;
}

void HugeCollection::DisposeFrom(int32_t first) {
    if (first < 0) first = 0;
    if (first >= count) return;
    if (observer) {
        observer->BeforeChange();
        observer->Removed(first, count - first);
    }
    if (packed) {
        // Truncate comes after the loop, as At needs the entries until their items are disposed.
        for (int32_t i = first; i < count; ++i)
            if (Item item = packed->At(i)) DisposeItem(item);
        packed->Truncate(first);
        count = first;
        return;
    }
    // With the gap at the end, item i is simply data[i], and pulling gapStart back to first is
    // enough to free the slots.
    MoveGapTo(count);
    for (int32_t i = first; i < count; ++i) {
        if (data[i]) DisposeItem(data[i]);
        data[i] = nullptr;
    }
    count = first;
    gapStart = first;
}

void HugeCollection::DisposeAll() {
    if (observer && count > 0) observer->BeforeChange();
    if (packed) {
        for (int32_t i = 0; i < count; ++i)
            if (Item item = packed->At(i)) DisposeItem(item);
        RemoveAll();
        return;
    }
    // The two loops skip the gap: stale copies left there by MoveGapTo would otherwise be disposed
    // a second time.
    for (int32_t i = 0; i < gapStart; ++i)
        if (data[i]) DisposeItem(data[i]);
    for (int32_t i = gapEnd; i < slotCount; ++i)
        if (data[i]) DisposeItem(data[i]);
    RemoveAll();
}

} // namespace tarquel
