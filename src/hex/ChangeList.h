// The unsaved bytes of a hex window: at most one change per offset, kept in
// offset order, so that painting and typing find a byte's change by binary
// search and saving writes them front to back. Only the changes take memory,
// whatever the file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarquel {

struct ByteChange {
    int64_t offset = 0;
    unsigned char newByte = 0;
    unsigned char fileByte = 0; // the byte on disk when the change was made
    bool operator==(const ByteChange&) const = default;
};

class ChangeList {
public:
    bool Empty() const { return changes.empty(); }
    size_t Count() const { return changes.size(); }
    const ByteChange* Find(int64_t offset) const;
    // Inserts or replaces the change at its offset; a change back to the
    // file's byte removes it instead.
    void Record(const ByteChange& change);
    bool Remove(int64_t offset);
    void Clear() { changes.clear(); }
    // The changes with first <= offset < end, in offset order.
    const ByteChange* LowerBound(int64_t offset) const;
    const ByteChange* begin() const { return changes.data(); }
    const ByteChange* end() const { return changes.data() + changes.size(); }
    // Puts the changes inside [offset, offset + count) over bytes.
    void Overlay(int64_t offset, unsigned char* bytes, size_t count) const;

private:
    std::vector<ByteChange> changes;
};

} // namespace tarquel
