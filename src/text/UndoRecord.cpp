/*
 * Builds undo records and grows them as further edits arrive. A record begins as a position or
 * range, and its kind tells whether it can be used: too little free memory makes it NotRecordable,
 * and a deletion stays Failed until its removed text is attached. Merging folds a one-column edit
 * into an earlier record on the same line, so a run of typing or deleting becomes one record. A
 * merge that returns false leaves the earlier record as it was.
 */
#include "text/UndoRecord.h"

#include "text/MemoryReserve.h"

#include <new>
#include <string>

namespace tarquel {

namespace {

// Replaces entry 0 of text with before + entry + after; false when memory fails.
bool Extend(HugeStringCollection& text, std::string_view before, std::string_view after) {
    std::string_view old = HugeStringCollection::StringOf(text.At(0));
    std::string joined;
    joined.reserve(before.size() + old.size() + after.size());
    joined.append(before).append(old).append(after);
    HugeCollection::Item item = nullptr;
    if (!HugeStringCollection::MakeString(joined, item)) return false;
    // The old entry is freed only after the new one has taken its place, so the collection never
    // holds a freed string. A failed MakeString returns before this, with the text untouched.
    HugeCollection::Item previous = text.At(0);
    (void)text.PutAt(0, item); // the first line, read just above: cannot fail
    HugeStringCollection::FreeString(previous);
    return true;
}

} // namespace

UndoRecord::~UndoRecord() {
    // The items are bare handles that the vector would not release itself.
    for (HugeCollection::Item item : lineItems) HugeStringCollection::FreeString(item);
}

std::unique_ptr<UndoRecord> UndoRecord::CreateCompound(Kind requested, TextPosition at) {
    auto record = std::make_unique<UndoRecord>();
    record->startLine = record->endLine = at.line;
    record->startColumn = record->endColumn = at.column;
    record->kind = AvailableMemory() >= MemoryReserve ? requested : NotRecordable;
    return record;
}

bool UndoRecord::AddLine(int32_t line, HugeCollection::Item former) {
    try {
        lineNumbers.push_back(line);
        lineItems.push_back(former);
    } catch (const std::bad_alloc&) {
        // If the second push_back throws, the number already added comes off again, which keeps
        // both vectors in step; the caller still owns former.
        if (lineNumbers.size() > lineItems.size()) lineNumbers.pop_back();
        return false;
    }
    return true;
}

std::unique_ptr<UndoRecord> UndoRecord::Create(Kind requested, TextPosition start, TextPosition end,
                                               bool column) {
    auto record = std::make_unique<UndoRecord>();
    record->kind = NotRecordable;
    record->startLine = start.line;
    record->startColumn = start.column;
    record->endLine = end.line;
    record->endColumn = end.column;
    record->column = column;
    // An empty range (start equal to end) counts as ordered.
    bool ordered = end.line > start.line || (end.line == start.line && end.column >= start.column);
    if (ordered && AvailableMemory() >= MemoryReserve) {
        record->kind = Failed;
        if (requested == Insertion) record->kind = Insertion;
    }
    return record;
}

void UndoRecord::AttachRemovedText(std::unique_ptr<HugeStringCollection> text) {
    // Text offered to a record of another kind is destroyed on return.
    if (kind != Failed || !text) return;
    removedText = std::move(text);
    kind = Deletion;
}

int UndoRecord::LineLength(int32_t i) const {
    if (kind == Deletion && removedText) {
        if (i < 0 || i >= removedText->itemCount()) return 0;
        return static_cast<int>(HugeStringCollection::StringOf(removedText->At(i)).size());
    }
    if (!lengths.empty())
        return static_cast<size_t>(i) < lengths.size() ? lengths[static_cast<size_t>(i)] : 0;
    // Every line as wide as the last, which ends at endColumn.
    return endColumn - Column(LineSpan() - 1);
}

bool UndoRecord::TryMerge(const UndoRecord& newer, bool overwrite) {
    if (!OnOneLine() || !newer.OnOneLine() || newer.startLine != startLine) return false;
    if (newer.kind != kind || newer.column != column) return false;
    if (!pads.empty() || !lengths.empty() || !newer.pads.empty() || !newer.lengths.empty() ||
        !columns.empty() || !newer.columns.empty())
        return false;
    // Only newer must be one column wide; this record may already span many.
    if (newer.endColumn - newer.startColumn != 1) return false;
    if (kind == Insertion) {
        if (newer.startColumn != endColumn) return false;
        endColumn = newer.endColumn;
        if (overwrite) chained = true;
        return true;
    }
    if (kind != Deletion || !removedText || !newer.removedText) return false;
    if (removedText->itemCount() != 1 || newer.removedText->itemCount() != 1) return false;
    std::string_view added = HugeStringCollection::StringOf(newer.removedText->At(0));
    // Delete at column 5 taking "b", then "c", gives 5..7 with "bc".
    if (overwrite || newer.startColumn == startColumn) {
        // Overwriting the next byte, or Delete pressed again at the same place.
        if (overwrite && newer.startColumn != endColumn) return false;
        if (!Extend(*removedText, {}, added)) return false;
        endColumn += 1;
        return true;
    }
    // Backspace taking "c" at 6..7, then "b" at 5..6, gives 5..7 with "bc".
    if (newer.endColumn == startColumn) { // Backspace: the byte before
        if (!Extend(*removedText, added, {})) return false;
        startColumn = newer.startColumn;
        return true;
    }
    return false;
}

} // namespace tarquel
