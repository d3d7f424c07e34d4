// One recorded edit: the range it changed, whether it was a column edit, and
// for a deletion the removed text. Undoing an insertion deletes its range;
// undoing a deletion inserts the removed text at the start again. Memory is
// proportional to the change: an insertion keeps only positions, a deletion
// the removed bytes (whole lines are moved in, not copied).
//
// Column records (column set) cover lines startLine..endLine. In line i the
// edit touched the bytes from Column(i) - pads[i] up to Column(i) +
// length(i): Column(i) is columns[i] for a column block of a UTF-8 window,
// whose parts start at a byte column of their own in every line, and
// startColumn for all when `columns` is empty; pads are blanks that a column
// insertion added to reach that column in a short line (none when `pads` is
// empty), and length(i) is lengths[i] for an insertion whose lines differ in
// width (endColumn - Column(last line) for all when `lengths` is empty) or the
// size of removedText entry i for a deletion.
//
// Commands that change many lines at once record one step whatever the
// number of lines, so that one undo takes the whole command back and the
// list's limit counts it once:
// - Lines: whole lines put in place of others (replace, case change,
//   reformat). Entry i put spanInserted(i) lines at lineNumbers[i] in
//   place of spanRemoved(i) former lines, which the record owns (lineItems,
//   one after another, in entry order); lines are moved in, never copied.
//   Entries are in the order they were made, each line number as the text
//   was at that moment, so undoing them newest first restores the text.
//   Without spans every entry is one line in place of one.
// - Order: lines startLine.. were put in a new order; line startLine + i
//   had been line startLine + order[i].
// - Step: the records of one command (parts, oldest first), undone newest
//   first as one step.
#pragma once

#include "text/Bookmarks.h"
#include "text/HugeStringCollection.h"
#include "text/TextPosition.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarquel {

class UndoRecord {
public:
    UndoRecord() = default;
    ~UndoRecord();
    UndoRecord(const UndoRecord&) = delete;
    UndoRecord& operator=(const UndoRecord&) = delete;

    enum Kind : uint8_t {
        Failed = 0,   // recording failed: the history is dropped
        Deletion = 1, // holds the removed text
        Insertion = 2,
        Lines = 3,
        Order = 4,
        Step = 5,
        NotRecordable = 255, // an unordered range or too little memory
    };
    // The free memory an edit needs to be recorded.
    static constexpr int64_t MemoryReserve = 300000;

    // kind is Insertion or Deletion. The result's kind is NotRecordable for an
    // unordered range or when memory is short, Insertion for an insertion,
    // and Failed for a deletion until AttachRemovedText succeeds.
    static std::unique_ptr<UndoRecord> Create(Kind kind, TextPosition start, TextPosition end,
                                              bool column);
    // A Lines, Order or Step record (NotRecordable when memory is short);
    // at: where the caret goes when it is undone.
    static std::unique_ptr<UndoRecord> CreateCompound(Kind kind, TextPosition at);
    // Gives a deletion record its removed text (one entry per line of the
    // range); a null text leaves the record Failed.
    void AttachRemovedText(std::unique_ptr<HugeStringCollection> text);

    // Takes newer into this record when both lie on one and the same line
    // and newer continues this one by one column (see the source). True when
    // merged; newer is then to be destroyed.
    bool TryMerge(const UndoRecord& newer, bool overwrite);

    TextPosition Start() const { return {startLine, startColumn}; }
    TextPosition End() const { return {endLine, endColumn}; }
    int32_t LineSpan() const { return endLine - startLine + 1; }
    bool OnOneLine() const { return startLine == endLine; }
    // The width of line i of a column record.
    int LineLength(int32_t i) const;
    // The byte column line i of a column record starts at.
    int Column(int32_t i) const {
        return static_cast<size_t>(i) < columns.size() ? columns[static_cast<size_t>(i)]
                                                       : startColumn;
    }

    uint8_t kind = NotRecordable;
    int32_t startLine = 0;
    int32_t endLine = 0;
    int startColumn = 0;
    int endColumn = 0;
    bool column = false;
    bool chained = false; // undoing this record continues with the next one
    std::vector<uint16_t> pads;
    std::vector<uint16_t> lengths;
    std::vector<uint16_t> columns;
    std::unique_ptr<HugeStringCollection> removedText;

    // --- Lines ---
    struct Span {
        int32_t inserted;
        int32_t removed;
    };
    // False (the entry is not taken, the item not owned) when memory fails.
    bool AddLine(int32_t line, HugeCollection::Item former);
    int32_t EntryCount() const { return static_cast<int32_t>(lineNumbers.size()); }
    int32_t SpanInserted(int32_t i) const {
        return spans.empty() ? 1 : spans[static_cast<size_t>(i)].inserted;
    }
    int32_t SpanRemoved(int32_t i) const {
        return spans.empty() ? 1 : spans[static_cast<size_t>(i)].removed;
    }
    std::vector<int32_t> lineNumbers;
    std::vector<HugeCollection::Item> lineItems; // owned
    std::vector<Span> spans;

    // --- Order ---
    std::vector<uint32_t> order;

    // --- Step ---
    std::vector<std::unique_ptr<UndoRecord>> parts;

    // Lines, Order and Step: the bookmarks before the edit, which undoing
    // it puts back exactly.
    Bookmarks marksBefore;
};

} // namespace tarquel
