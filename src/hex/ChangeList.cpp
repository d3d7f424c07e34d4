#include "hex/ChangeList.h"

namespace tarquel {

const ByteChange* ChangeList::Find(int64_t offset) const {
    auto it = changes.find(offset);
    return it == changes.end() ? nullptr : &it->second;
}

void ChangeList::Record(const ByteChange& change) {
    if (observer) observer->Recorded(change);
    if (change.newByte == change.fileByte) {
        changes.erase(change.offset);
        return;
    }
    changes.insert_or_assign(change.offset, change);
}

bool ChangeList::Remove(int64_t offset) {
    if (observer && changes.count(offset)) observer->Removed(offset);
    return changes.erase(offset) != 0;
}

void ChangeList::Overlay(int64_t offset, unsigned char* bytes, size_t count) const {
    // Offset 100 and count 16 visit the changes at 100 to 115 and write to bytes[0] to bytes[15].
    ForEach(offset, offset + static_cast<int64_t>(count),
            [&](const ByteChange& c) { bytes[c.offset - offset] = c.newByte; });
}

} // namespace tarquel
