// The unsaved bytes of a hex window: at most one change per offset, kept in
// offset order in a balanced tree, so that painting and typing find a byte's
// change in logarithmic time, a replace may record its changes in any order
// without moving the others, and saving writes them front to back. Only the
// changes take memory, whatever the file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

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
    // Calls visit for each change with first <= offset < end, in offset order.
    template <class Visit> void ForEach(int64_t first, int64_t end, Visit&& visit) const {
        for (auto it = changes.lower_bound(first); it != changes.end() && it->first < end; ++it)
            visit(it->second);
    }
    template <class Visit> void ForEach(Visit&& visit) const {
        for (const auto& entry : changes) visit(entry.second);
    }
    // Puts the changes inside [offset, offset + count) over bytes.
    void Overlay(int64_t offset, unsigned char* bytes, size_t count) const;

private:
    std::map<int64_t, ByteChange> changes;
};

} // namespace tarquel
