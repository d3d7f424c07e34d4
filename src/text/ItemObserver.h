// Learns of every change of the items of a HugeCollection it is attached to:
// the recovery journal of a document follows its line store this way, so no
// editing command has to know of it. Each call comes from the collection's
// own mutation operations, on the thread that changes the collection.
//
// Invariant kept by HugeCollection: the items change only through
// InsertAt, Append, AppendItems, PutAt, RemoveAt, DisposeAt, RemoveAll,
// DisposeAll and DisposeFrom, and each tells the observer. Code that
// rewrites the bytes of an item in place (a character overwritten, a case
// change) calls Rewritten itself.
#pragma once

#include <cstdint>

namespace tarquel {

class ItemObserver {
public:
    using Item = void*;
    virtual ~ItemObserver() = default;
    // Before any change: the collection still holds what it held.
    virtual void BeforeChange() = 0;
    // Slot i is about to hold newItem instead of oldItem (both still valid).
    virtual void Replacing(int32_t i, Item oldItem, Item newItem) = 0;
    // n items were inserted at i (the items now at i..i+n-1).
    virtual void Inserted(int32_t i, const Item* items, int32_t n) = 0;
    // n items at i were removed.
    virtual void Removed(int32_t i, int32_t n) = 0;
    // The bytes of the item at i were changed in place.
    virtual void Rewritten(int32_t i) = 0;
    // The collection holds what its file holds again (a document was saved).
    virtual void Settled() {}
};

} // namespace tarquel
