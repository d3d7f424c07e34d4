// A growable array of item references with 32-bit signed counts. Failures are
// recorded in errorCode/errorInfo and answered with nothing, -1 or false; no
// operation throws or aborts.
//
// The items live in one flat allocation of `capacity` 8-byte slots kept as a
// gap buffer: the free slots form one gap that sits where the last insertion
// or removal happened. ItemAt is O(1); an insertion or removal moves the gap
// there first (one memmove of the distance), so edits near one place cost
// O(1) each. `capacity` counts every slot, used or free, and grows by exactly
// `growBy` slots when an insertion finds the array full.
//
// A collection that a file is loaded into may hold its items packed instead
// (PackedIndex: 4 bytes a line rather than 8) until its first change other
// than appending loaded lines; that change unpacks them first, once, in one
// pass, into the ordinary slots, which stay allocated (and untouched, so they
// cost no memory) until then (Unpack).
#pragma once

#include "text/ItemObserver.h"
#include "text/PackedIndex.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>

namespace tarquel {

// Base of the objects a plain HugeCollection owns and destroys.
class HugeObject {
public:
    virtual ~HugeObject() = default;
};

class HugeCollection {
public:
    using Item = void*;

    // Error codes recorded in errorCode.
    static constexpr int32_t IndexBelowZero = -1;
    static constexpr int32_t IndexBeyondCount = -2;
    static constexpr int32_t CannotGrow = -3;
    static constexpr int32_t CollectionEmpty = -4;

    // growBy 0 means the array never grows past `capacity`. Whether the
    // initial SetCapacity succeeded shows in capacity(); MakeCollection below
    // turns a failure into no object.
    HugeCollection(int32_t capacity, int32_t growBy);
    virtual ~HugeCollection(); // DisposeAll, then the array is freed
    HugeCollection(const HugeCollection&) = delete;
    HugeCollection& operator=(const HugeCollection&) = delete;

    int32_t itemCount() const { return count; }
    int32_t capacity() const { return slotCount; }
    int32_t growBy() const { return growStep; }
    void SetGrowBy(int32_t step) { growStep = step < 0 ? 0 : step; }
    int32_t errorCode() const { return lastError; }
    int32_t errorInfo() const { return lastInfo; }

    virtual void RecordError(int32_t code, int32_t info);
    // Destroys an item; the plain collection deletes it as a HugeObject.
    virtual void DisposeItem(Item item);
    // First index holding the same reference, else -1.
    virtual int32_t FindItem(Item item);
    // InsertAt(itemCount(), item); false when it could not be added.
    virtual bool AddItem(Item item);
    // Reads one item from a stream / writes one to it; false on a stream
    // error or bad data. Plain objects have no stream form: the base
    // refuses, collections of streamable items override both.
    virtual bool ReadItem(std::istream& in, Item& item);
    virtual bool WriteItem(std::ostream& out, Item item);
    // Writes the count and every item; appends the items of such a stream
    // (all or none: on failure the items read so far are disposed again).
    bool Store(std::ostream& out);
    bool Load(std::istream& in);
    // Reallocates to newCapacity slots (never fewer than itemCount()); 0 on
    // an empty collection frees the array. False, with nothing changed, when
    // the allocation fails or newCapacity is negative.
    virtual bool SetCapacity(int32_t newCapacity);

    // The item for 0 <= i < itemCount(); else the error is recorded and the
    // result is nullptr. A successful index check clears errorCode.
    Item ItemAt(int32_t i);
    // Unchecked, for loops that already know the range. Threads may read
    // at once while nothing changes the collection.
    Item At(int32_t i) const {
        if (packed) return packed->At(i);
        return data[i < gapStart ? i : i + (gapEnd - gapStart)];
    }
    // Unchecked PutAt of an unpacked collection (see Unpack); touches slot i
    // alone, so threads may fill different slots at once. It tells no
    // observer: the caller calls NoteBeforeChange before and NoteRewritten
    // for each slot after.
    void Put(int32_t i, Item item) { data[i < gapStart ? i : i + (gapEnd - gapStart)] = item; }
    // 0 <= i <= itemCount(); grows by growBy when full. False (CannotGrow,
    // info capacity + growBy) when it cannot grow; nothing is inserted then.
    [[nodiscard]] bool InsertAt(int32_t i, Item item);
    // Overwrites slot i without disposing the old item.
    [[nodiscard]] bool PutAt(int32_t i, Item item);
    // Removes slot i without disposing its item.
    bool RemoveAt(int32_t i);
    // ItemAt, RemoveAt, then DisposeItem.
    bool DisposeAt(int32_t i);
    // itemCount = 0 without disposing.
    void RemoveAll();
    // DisposeItem for every present (non-null) item, then itemCount = 0.
    void DisposeAll();
    // DisposeItem for the present items from index first on, then
    // itemCount = first: one pass, for undoing a large append.
    void DisposeFrom(int32_t first);
    // Appends item (InsertAt(itemCount(), item)) without the virtual AddItem;
    // O(1) when the gap already sits at the end and has room, as it does
    // throughout a load.
    bool Append(Item item) {
        if (!observer && gapStart == count && gapEnd > gapStart) {
            data[gapStart++] = item;
            ++count;
            return true;
        }
        return InsertAt(count, item);
    }

    // Appends n items at once, growing in steps of growBy as single appends
    // would; false (CannotGrow) with nothing appended when it cannot grow.
    [[nodiscard]] bool AppendItems(const Item* items, int32_t n);

    // Holds the items packed from now on: for an empty collection that a
    // file is loaded into. Appended items are packed for as long as each is
    // a loaded line (or null) in chunk order; any other item or change
    // unpacks the collection first.
    void PackLoadedLines();
    // The packed items, or nullptr when they are not packed.
    const PackedIndex* Packed() const { return packed.get(); }
    // Moves packed items into the ordinary slots (O(itemCount()), once; it
    // needs no memory that is not already allocated, so it cannot fail).
    // Every change does it by itself, but code that writes slots with Put,
    // or lets other threads read the collection while this one changes it,
    // calls it first.
    void Unpack();

    // The observer told of every change from now on (not owned; nullptr for
    // none). It must be detached before it goes.
    void SetObserver(ItemObserver* watcher) { observer = watcher; }
    ItemObserver* Observer() const { return observer; }
    // Tells the observer that the bytes of item i were changed in place.
    void NoteRewritten(int32_t i) {
        if (observer) observer->Rewritten(i);
    }
    void NoteBeforeChange() {
        if (observer) observer->BeforeChange();
    }

protected:
    // Checks 0 <= i < itemCount(), recording the error otherwise.
    bool CheckIndex(int32_t i);

private:
    void MoveGapTo(int32_t position);

    Item* data = nullptr; // `slotCount` slots; [gapStart, gapEnd) is free
    int32_t count = 0;
    int32_t slotCount = 0;
    int32_t gapStart = 0;
    int32_t gapEnd = 0;
    int32_t growStep = 0;
    int32_t lastError = 0;
    int32_t lastInfo = 0;
    bool mapped = false; // data is a mapping of its own (large arrays)
    ItemObserver* observer = nullptr;
    // The items while they are packed (data is then null and the gap empty).
    std::unique_ptr<PackedIndex> packed;
};

// Makes a collection whose initial capacity could be allocated, else nullptr.
template <class Collection, class... Args>
std::unique_ptr<Collection> MakeCollection(int32_t capacity, int32_t growBy, Args&&... args) {
    auto made = std::make_unique<Collection>(capacity, growBy, std::forward<Args>(args)...);
    if (capacity > 0 && made->capacity() != capacity) return nullptr;
    return made;
}

} // namespace tarquel
