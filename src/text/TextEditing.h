// The editing operations of a text editor on its LineStore: typing in
// insert and overwrite mode, Enter with automatic indentation, automatic
// wrap, Backspace and Delete, deleting the block or a line, inserting a
// collection of lines, indenting and unindenting, form feed, date and time,
// and undo and redo. The caret and the block belong to the view
// (EditingView); the bookmarks and the undo history belong here.
//
// Every operation is all or nothing: one that would make a line longer than
// LineStore::MaxLineLength, or that runs out of memory, changes nothing,
// beeps and answers false. Every change is recorded for undo and moves the
// bookmarks; undoing everything gives back the original bytes exactly.
#pragma once

#include "text/Block.h"
#include "text/Bookmarks.h"
#include "text/EditingView.h"
#include "text/HugeStringCollection.h"
#include "text/TextPosition.h"
#include "text/UndoList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

class LineStore;

class TextEditing {
public:
    explicit TextEditing(EditingView& view);

    // --- Typing ---
    // Types one byte of the document's character set: CR splits the line,
    // a tab may become blanks, 0 only pads the line up to a caret beyond its
    // end. A block is replaced.
    bool TypeChar(unsigned char ch);
    // A typed Unicode character: mapped to the window's character set (in
    // DOS mode through ANSI to OEM). Control characters other than tab and CR
    // are ignored (true). A character the set cannot show beeps (false).
    bool TypeUnicode(char32_t ch);

    // --- Deleting and inserting ---
    // Deletes the block (as a column block in column mode); true without one.
    bool DeleteBlock();
    // Backspace (backwards) or Delete without a block.
    bool DeleteChar(bool backwards);
    // Ctrl+Y: deletes the block, or without one the caret line with its line
    // end (the last line only loses its text).
    bool DeleteLine();
    // Inserts lines at the caret, replacing a block; in column mode line i
    // goes below the caret line at the caret column, unless asStream asks
    // for stream text whatever the mode. A block is always deleted in the
    // form it is shown in (a column block as a rectangle). The collection is
    // consumed in every case. atCell: in a UTF-8 window's column mode the
    // display cell the lines go in at (the caret's cell when negative).
    bool InsertLines(std::unique_ptr<HugeStringCollection> lines, bool asStream = false,
                     int atCell = -1);
    // Inserts / removes ch at column 0 of every line of the block.
    bool IndentBlock(char ch);
    bool UnindentBlock(char ch);
    // Replaces length bytes of one line at `at` by text (search and replace):
    // one undo step (a deletion and the insertion chained to it), the caret
    // left alone. False, with nothing changed and no beep, when the range is
    // not inside the line, the line would grow beyond the limit or memory is
    // short. Without repaint the view is not told (a caller that changes
    // many lines repaints and widens the view once at the end).
    bool ReplaceInLine(TextPosition at, int length, std::string_view text, bool repaint = true);
    // The same for the whole of line n, whose new text is item (made by the
    // caller, e.g. in a chunk of its own). Takes item in every case: on false
    // (the line is missing, item longer than the limit) it is disposed and
    // nothing changed.
    bool ReplaceLine(int32_t n, HugeCollection::Item item, bool repaint = true);
    // Replaces count whole lines from first by lines (at least one; its
    // items move into the store): one undo step that holds the former lines
    // themselves. The caret and the view are left to the caller. False,
    // with nothing changed, when the range is not in the document, the line
    // count would exceed the limit or memory is short.
    bool ReplaceLines(int32_t first, int32_t count, std::unique_ptr<HugeStringCollection> lines);
    // Records that the caller put lines first.. in a new order: line first
    // + i had been line first + from[i]. One undo step; the bookmarks move
    // with their lines.
    void RecordLineOrder(int32_t first, std::vector<uint32_t> from);
    // Ctrl+F: the caret to column 0, then a form feed (byte 12).
    bool FormFeed();
    enum class Stamp { DateAndTime, Date, Time };
    // F9, Ctrl+F9, Shift+F9: the date "%02d.%02d.%d" and/or the time "%d:%02d".
    bool InsertStamp(Stamp which);
    static std::string StampText(Stamp which);

    // --- Undo ---
    // Between BeginStep and EndStep (which nest) every recorded edit joins
    // one step of the history: one undo and one redo take the whole of it
    // back, and the list's limit counts it once. Use UndoStep.
    void BeginStep();
    void EndStep();
    bool Undo();
    bool Redo();
    // Takes back the newest recorded edit without recording anything, for a
    // command whose second part failed after its first was made.
    void TakeBackLastEdit();
    bool CanUndo() const { return !undoList.IsEmpty(); }
    bool CanRedo() const { return !redoList.IsEmpty(); }
    void ResetHistory();
    const UndoList& UndoRecords() const { return undoList; }

    // --- State ---
    bool InsertMode() const { return insertMode; }
    void SetInsertMode(bool on) { insertMode = on; }
    bool IsModified() const { return modified; }
    void SetModified();
    void ClearModified();
    bool AutoIndent() const { return autoIndent; }
    void SetAutoIndent(bool on) { autoIndent = on; }
    Bookmarks& Marks() { return bookmarks; }
    const Bookmarks& Marks() const { return bookmarks; }

    // Where automatic wrap breaks a line near candidate: after a run of
    // blanks, after the last blank or hyphen before it, or after the word.
    static int FindBreak(std::string_view text, int candidate);

private:
    using Item = HugeCollection::Item;

    LineStore& Lines() { return *view.Store(); }
    // Whether there is a document; a view showing another store than before
    // drops the history and the bookmarks first.
    bool Ready();
    bool Fail();
    bool TypeAtCaret(unsigned char ch);
    // Types the bytes of one character (UTF-8 windows: overwriting replaces
    // the whole cluster under the caret).
    bool TypeCharacterAtCaret(std::string_view bytes);
    // Deletes the block, then runs edit; when edit fails the block comes back.
    template <class Edit> bool ReplacingBlock(Edit&& edit);
    bool SplitLine(TextPosition caret);
    void AutoWrap();
    bool DeleteBlockAs(bool column, bool mergeable);
    bool InsertColumnLines(std::unique_ptr<HugeStringCollection> pieces, TextPosition caret,
                           int atCell);
    bool InsertStreamLines(std::unique_ptr<HugeStringCollection> pieces, TextPosition caret);
    void MoveCaretAfterEdit(TextPosition to);
    // Lines first..first+count-1 changed from column on.
    void RepaintLines(int32_t first, int32_t count, int column);
    // The block whose lines IndentBlock and UnindentBlock change; false without one.
    bool IndentedLines(Block& block);
    // UTF-8 windows: after indenting (delta 1) or unindenting (-1) the lines
    // of block, the caret and the view's block move with their text where it
    // shifted (every line, or those whose entry of lengths is not 0), so that
    // they stay between characters. Returns block moved the same way.
    Block FollowIndent(Block block, const std::vector<uint16_t>& lengths, int delta);
    bool ProcessList(UndoList& list, UndoList& other);
    // The newest record made: the open step's last part, else the newest of
    // the list edits record to.
    UndoRecord* NewestRecord();
    std::unique_ptr<UndoRecord> TakeNewestRecord();
    // Records that line `line` now holds another item and former (owned)
    // went out of it, as one entry of a Lines record: the open step's last
    // one, or a new one.
    void RecordLineSwap(int32_t line, HugeCollection::Item former, TextPosition caret,
                        const Bookmarks& marksBefore);
    bool InvertLines(UndoRecord& record);
    bool InvertOrder(UndoRecord& record);
    bool InvertStep(UndoRecord& record);
    // Puts item (owned) in place of line at.line, in which inserted bytes
    // replaced length bytes at at.column, and records the step: the old
    // line item itself goes into the record.
    bool PutReplacement(TextPosition at, int length, int inserted, HugeCollection::Item item,
                        bool repaint);
    bool Invert(UndoRecord& record);

    // Stores an edit (see the source for merging and the 150-record limit).
    void RecordEdit(std::unique_ptr<UndoRecord> record, bool overwrite, bool mergeable);

    // --- Primitive edits: each checks first, then changes the store and the
    // bookmarks, and cannot fail half-way. ---
    // Inserts pieces (at least one) at `at`; pieces' items move into the
    // store. end receives the position after the inserted text.
    bool InsertStream(TextPosition at, HugeStringCollection& pieces, TextPosition& end);
    // Removes start..end; the removed text, one entry per line, goes to removed.
    bool DeleteStream(TextPosition start, TextPosition end,
                      std::unique_ptr<HugeStringCollection>& removed);
    // The column edits work on line firstLine + i at column(i): columns[i]
    // for a UTF-8 window's column block (its parts start at a byte column of
    // their own in every line), column for every line when columns is empty.
    // In line firstLine + i: pads[i] blanks at column(i) - pads[i] (the
    // line's end), then piece i at column(i). Lines must exist.
    bool InsertColumn(int32_t firstLine, int column, const std::vector<uint16_t>& columns,
                      HugeStringCollection& pieces, const std::vector<uint16_t>& pads);
    // In line firstLine + i removes column(i) - pads[i] .. column(i) +
    // lengths[i]; the bytes from column(i) on go to removed.
    bool DeleteColumn(int32_t firstLine, int column, const std::vector<uint16_t>& columns,
                      const std::vector<uint16_t>& pads, const std::vector<uint16_t>& lengths,
                      std::unique_ptr<HugeStringCollection>& removed);
    // Whether column blocks are rectangles of cells (a UTF-8 window, CellBlock.h).
    bool CellColumns() const { return view.TextCharset() == Charset::Utf8; }

    EditingView& view;
    LineStore* knownStore = nullptr;
    UndoList undoList;
    UndoList redoList;
    Bookmarks bookmarks;
    bool insertMode = true;
    bool modified = false;
    bool autoIndent = false;
    bool mergeAllowed = false;
    bool recordToUndo = true;
    bool redoing = false;
    int recordsPushed = 0;       // records stored so far (for chaining the inverses of a chain)
    bool discardRecords = false; // while a failed edit is taken back
    int stepDepth = 0;
    std::unique_ptr<UndoRecord> step; // the open step
    bool stepLost = false;            // a part could not be recorded: the history goes
};

// Makes the edits of its lifetime one undo step (TextEditing::BeginStep).
class UndoStep {
public:
    explicit UndoStep(TextEditing& editing) : edit(editing) { edit.BeginStep(); }
    ~UndoStep() { edit.EndStep(); }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    TextEditing& edit;
};

} // namespace tarquel
