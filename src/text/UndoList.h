// A stack of undo records, newest first, holding at most MaxRecords: when a
// further record arrives the oldest is dropped.
#pragma once

#include "text/UndoRecord.h"

#include <deque>
#include <memory>

namespace tarquel {

class UndoList {
public:
    static constexpr int MaxRecords = 150;

    bool IsEmpty() const { return records.empty(); }
    int Count() const { return static_cast<int>(records.size()); }
    // Record i from the newest (0); null beyond the end.
    UndoRecord* At(int i) const {
        return i >= 0 && i < Count() ? records[static_cast<size_t>(i)].get() : nullptr;
    }
    UndoRecord* Newest() const { return At(0); }
    // Makes record the newest, dropping the oldest when the list is full.
    void Push(std::unique_ptr<UndoRecord> record);
    // Takes the newest record off; null when empty.
    std::unique_ptr<UndoRecord> Pop();
    void Clear() { records.clear(); }

private:
    std::deque<std::unique_ptr<UndoRecord>> records;
};

} // namespace tarquel
