// A HugeCollection kept in the order that CompareKeys gives for the keys of
// its items. Without allowDuplicates an item whose key is already present is
// not added.
#pragma once

#include "text/HugeCollection.h"

namespace tarquel {

class SortedHugeCollection : public HugeCollection {
public:
    using Key = const void*;
    using HugeCollection::HugeCollection;

    bool allowDuplicates = false;

    // < 0, 0 or > 0 as key1 sorts before, with or after key2.
    virtual int CompareKeys(Key key1, Key key2) = 0;
    // The key of an item; the item itself unless overridden.
    virtual Key ItemKey(Item item) { return item; }
    // Binary search for key. True when found; index receives its position
    // (with duplicates the first equal one), else where it would go.
    virtual bool FindKey(Key key, int32_t& index);

    // Inserts at the place FindKey gives; false when the key is present and
    // duplicates are not allowed, or the insertion fails.
    bool AddItem(Item item) override;
    // The index of this very item (found by its key), else -1.
    int32_t FindItem(Item item) override;
};

} // namespace tarquel
