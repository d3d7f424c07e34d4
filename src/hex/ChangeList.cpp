#include "hex/ChangeList.h"

#include <algorithm>

namespace tarquel {
namespace {
bool Before(const ByteChange& c, int64_t offset) {
    return c.offset < offset;
}
} // namespace

const ByteChange* ChangeList::LowerBound(int64_t offset) const {
    auto it = std::lower_bound(changes.begin(), changes.end(), offset, Before);
    return changes.data() + (it - changes.begin());
}

const ByteChange* ChangeList::Find(int64_t offset) const {
    auto it = std::lower_bound(changes.begin(), changes.end(), offset, Before);
    return it != changes.end() && it->offset == offset ? &*it : nullptr;
}

void ChangeList::Record(const ByteChange& change) {
    auto it = std::lower_bound(changes.begin(), changes.end(), change.offset, Before);
    bool present = it != changes.end() && it->offset == change.offset;
    if (change.newByte == change.fileByte) {
        if (present) changes.erase(it);
        return;
    }
    if (present)
        *it = change;
    else
        changes.insert(it, change);
}

bool ChangeList::Remove(int64_t offset) {
    auto it = std::lower_bound(changes.begin(), changes.end(), offset, Before);
    if (it == changes.end() || it->offset != offset) return false;
    changes.erase(it);
    return true;
}

void ChangeList::Overlay(int64_t offset, unsigned char* bytes, size_t count) const {
    int64_t stop = offset + static_cast<int64_t>(count);
    for (auto it = std::lower_bound(changes.begin(), changes.end(), offset, Before);
         it != changes.end() && it->offset < stop; ++it)
        bytes[it->offset - offset] = it->newByte;
}

} // namespace tarquel
