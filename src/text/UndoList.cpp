/*
 * Keeps the newest record at the deque's front, so pushing, undoing and dropping the oldest all
 * work at the ends.
 */
#include "text/UndoList.h"

namespace tarquel {

void UndoList::Push(std::unique_ptr<UndoRecord> record) {
    if (!record) return;
    // Dropping first keeps the count within MaxRecords.
    if (Count() >= MaxRecords) records.pop_back();
    records.push_front(std::move(record));
}

std::unique_ptr<UndoRecord> UndoList::Pop() {
    if (records.empty()) return nullptr;
    std::unique_ptr<UndoRecord> record = std::move(records.front());
    records.pop_front();
    return record;
}

} // namespace tarquel
