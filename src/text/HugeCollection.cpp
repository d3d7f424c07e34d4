#include "text/HugeCollection.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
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

// A block of newBytes holding the first bytes of old (oldBytes long, mapped
// or not); nullptr, with old untouched, when memory runs out. Bytes beyond
// the old ones are zero when the block is new.
void* Reallocate(void* old, size_t oldBytes, size_t newBytes, bool& mapped) {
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

void Release(void* block, size_t bytes, bool mapped) {
    if (!block) return;
    if (mapped)
        ::munmap(block, PageRound(bytes));
    else
        std::free(block);
}

} // namespace

HugeCollection::HugeCollection(int32_t capacity, int32_t growBy)
    : growStep(growBy < 0 ? 0 : growBy) {
    SetCapacity(capacity);
}

HugeCollection::~HugeCollection() {
    // Derived destructors dispose their items while their DisposeItem is
    // still in force; anything left here is a plain object.
    observer = nullptr;
    DisposeAll();
    Release(data, sizeof(Item) * static_cast<size_t>(slotCount), mapped);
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
    uint32_t n = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                 uint32_t{bytes[3]} << 24;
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
    const size_t oldBytes = sizeof(Item) * static_cast<size_t>(slotCount);
    if (newCapacity == 0) {
        Release(data, oldBytes, mapped);
        data = nullptr;
        mapped = false;
        slotCount = gapStart = gapEnd = 0;
        return true;
    }
    int32_t tail = slotCount - gapEnd; // items after the gap, never negative
    const size_t tailBytes = sizeof(Item) * static_cast<size_t>(tail);
    // Shrinking: close the tail onto the gap's new end first.
    if (data && newCapacity < slotCount)
        std::memmove(data + newCapacity - tail, data + gapEnd, tailBytes);
    Item* grown = static_cast<Item*>(
        Reallocate(data, oldBytes, sizeof(Item) * static_cast<size_t>(newCapacity), mapped));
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
    if (observer) observer->BeforeChange();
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
    Item& slot = data[i < gapStart ? i : i + (gapEnd - gapStart)];
    if (observer) {
        observer->BeforeChange();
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
    if (observer) observer->BeforeChange();
    MoveGapTo(i);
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
    Item item = At(i);
    RemoveAt(i);
    DisposeItem(item);
    return true;
}

void HugeCollection::RemoveAll() {
    if (observer && count > 0) {
        observer->BeforeChange();
        observer->Removed(0, count);
    }
    count = 0;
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
    for (int32_t i = 0; i < gapStart; ++i)
        if (data[i]) DisposeItem(data[i]);
    for (int32_t i = gapEnd; i < slotCount; ++i)
        if (data[i]) DisposeItem(data[i]);
    RemoveAll();
}

} // namespace tarquel
