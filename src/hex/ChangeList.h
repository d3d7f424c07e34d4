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

// Learns of every change of a ChangeList (the recovery journal of a hex
// window); called before the list changes.
class ChangeObserver {
public:
    virtual ~ChangeObserver() = default;
    virtual void Recorded(const ByteChange& change) = 0;
    virtual void Removed(int64_t offset) = 0;
    virtual void Cleared() = 0;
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
    void Clear() {
        if (observer) observer->Cleared();
        changes.clear();
    }
    // Told of every change from now on (not owned; nullptr for none).
    void SetObserver(ChangeObserver* watcher) { observer = watcher; }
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
    ChangeObserver* observer = nullptr;
};

} // namespace tarquel
