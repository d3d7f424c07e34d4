/*
 * Keeps items in key order by binary search; insertion and lookup both start from the position
 * FindKey reports.
 */
#include "text/SortedHugeCollection.h"

namespace tarquel {

bool SortedHugeCollection::FindKey(Key key, int32_t& index) {
    int32_t low = 0;
    int32_t high = itemCount() - 1;
    bool found = false;
    while (low <= high) {
        int32_t middle = low + (high - low) / 2;
        int c = CompareKeys(ItemKey(At(middle)), key);
        if (c < 0) {
            low = middle + 1;
        } else {
            // With duplicates the search goes on leftwards: 5 in 2, 5, 5, 9 ends at index 1.
            // Without them, low = middle exceeds high and ends the loop.
            high = middle - 1;
            if (c == 0) {
                found = true;
                if (!allowDuplicates) low = middle;
            }
        }
    }
    index = low;
    return found;
}

bool SortedHugeCollection::AddItem(Item item) {
    int32_t index = 0;
    if (FindKey(ItemKey(item), index) && !allowDuplicates) return false;
    return InsertAt(index, item);
}

int32_t SortedHugeCollection::FindItem(Item item) {
    int32_t index = 0;
    if (!FindKey(ItemKey(item), index)) return -1;
    if (!allowDuplicates) return index;
    // Equal keys lie side by side, so the scan for this very item stops once the key changes.
    for (; index < itemCount(); ++index) {
        if (At(index) == item) return index;
        if (CompareKeys(ItemKey(At(index)), ItemKey(item)) != 0) break;
    }
    return -1;
}

} // namespace tarquel
