/*
 * Carries out the edits of a document window: each command changes the LineStore, files an
 * UndoRecord, tells the view what to repaint and places the caret. At the bottom, InsertStream,
 * DeleteStream, InsertColumn and DeleteColumn touch only text and bookmarks, and do their checks
 * and allocations before the first change, so false means unchanged text. The typing, deleting and
 * inserting commands build on them and pass their records to RecordEdit, which picks the list, the
 * open step or a merge from the flags recordToUndo, redoing, discardRecords and mergeAllowed. Undo
 * and Redo pop records, run their inverses through Invert and so fill the opposite list. BeginStep
 * and EndStep must come in pairs.
 */
#include "text/TextEditing.h"

#include "base/Clock.h"
#include "base/CodePage.h"
#include "base/Utf8.h"
#include "text/CellBlock.h"
#include "text/EditingOptions.h"
#include "text/LineItem.h"
#include "text/LineStore.h"
#include "text/MemoryReserve.h"
#include "text/WordChars.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>

namespace tarquel {

namespace {

constexpr int MaxLine = LineStore::MaxLineLength;
constexpr unsigned char FormFeedByte = 12;

using Item = HugeCollection::Item;

// The view points into the line's own item, so it is void as soon as that line is edited or
// replaced. Callers copy what they need first.
std::string_view Text(const LineStore& lines, int32_t n) {
    std::string_view text = lines.GetLine(n);
    return text.data() ? text : std::string_view();
}

// Room for extra more items without growing one step at a time.
bool Reserve(HugeCollection& collection, int32_t extra) {
    // Summed in 64 bits, so that a count near INT32_MAX cannot wrap round to a small number and
    // pass the test below.
    int64_t needed = static_cast<int64_t>(collection.itemCount()) + extra;
    if (needed > INT32_MAX) return false;
    if (needed <= collection.capacity()) return true;
    // Grows by at least a quarter: with a capacity of 1000 and 1001 items needed, 1250 are asked
    // for, and the next 249 single insertions find room.
    int64_t grown = std::max<int64_t>(needed, collection.capacity() + collection.capacity() / 4);
    return collection.SetCapacity(static_cast<int32_t>(std::min<int64_t>(grown, INT32_MAX)));
}

// A capacity of zero is raised to one. The result can be null when memory is short, so callers
// test it before use.
std::unique_ptr<HugeStringCollection> NewCollection(int32_t capacity) {
    return MakeCollection<HugeStringCollection>(std::max(1, capacity), 16);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The column of line i of a column edit (see InsertColumn).
int ColumnOf(const std::vector<uint16_t>& columns, int column, int32_t i) {
    // An empty vector means that all lines share the one column. It is filled only where lines
    // differ, as in windows that count in cells.
    size_t k = static_cast<size_t>(i);
    return k < columns.size() ? columns[k] : column;
}

} // namespace

TextEditing::TextEditing(EditingView& editingView)
    : view(editingView), knownStore(editingView.Store()) {
    autoIndent = editingView.EditingSwitches().autoIndent;
}

// Tells whether there is a document to edit, and is the only place where a change of document is
// noticed. It compares store pointers, so new text in the same store keeps history and bookmarks;
// ResetHistory clears the history then.
bool TextEditing::Ready() {
    LineStore* store = view.Store();
    if (store != knownStore) {
        // Another document: the history and the bookmarks of the old one are
        // void (the first document a window gets is simply taken on).
        bool replaced = knownStore != nullptr;
        // Taken over before the lists are cleared. Losing the store altogether (null) also counts
        // as a replacement, so the old history goes at that moment and not when the next document
        // arrives.
        knownStore = store;
        if (!replaced) return store != nullptr;
        undoList.Clear();
        redoList.Clear();
        bookmarks.Clear();
        mergeAllowed = false;
    }
    return store != nullptr;
}

// Lets a command refuse with a beep in one statement. The primitives return a plain false instead,
// so that one failed command beeps once.
bool TextEditing::Fail() {
    view.Beep();
    return false;
}

// Called after each edit; the early return keeps the view from being told again for every typed
// character.
void TextEditing::SetModified() {
    if (modified) return;
    modified = true;
    view.ModifiedChanged(true);
}

void TextEditing::ClearModified() {
    // The recovery journal of the document ends with the save.
    if (LineStore* store = view.Store(); store && store->Observer()) store->Observer()->Settled();
    // The observer has been told by now even if nothing was modified; only the view's notice
    // depends on a real change.
    if (!modified) return;
    modified = false;
    view.ModifiedChanged(false);
}

void TextEditing::RepaintLines(int32_t first, int32_t count, int column) {
    // Several lines: one repaint of everything below is cheaper than one per line.
    view.Repaint(first, column, count > 1);
}

// Leaves an empty block at the new caret position, so the deleted or inserted range is no longer
// marked.
void TextEditing::MoveCaretAfterEdit(TextPosition to) {
    view.SetBlock(Block::At(to));
    // In a bulk update only the caret's fields change; the screen caret is not moved for every
    // single edit. Whoever switched bulkUpdate on places the caret at the end, as InvertStep does.
    if (view.Display().bulkUpdate)
        view.SetCaretFields(to);
    else
        view.MoveCaret(to, false);
}

// ---------------------------------------------------------------- primitives

bool TextEditing::InsertStream(TextPosition at, HugeStringCollection& pieces, TextPosition& end) {
    // The first piece joins the text before the position, the last one the text after it, so n
    // pieces make n - 1 new lines. Inserting X, Y, Z at column 2 of "abcd" gives "abX", "Y",
    // "Zcd", and end is column 1 of the third line.
    LineStore& lines = Lines();
    int32_t n = pieces.itemCount();
    // No pieces at all is an error here, not an empty edit; InsertLines sorts that case out
    // beforehand.
    if (n <= 0 || at.line < 0 || at.line >= lines.LineCount()) return false;
    std::string_view line = Text(lines, at.line);
    if (at.column < 0 || static_cast<size_t>(at.column) > line.size()) return false;
    std::string_view first = HugeStringCollection::StringOf(pieces.At(0));
    // A single piece holds no line end, so the line is edited in place: "ab" at column 3 ends at
    // column 5. The bookmarks move only once the text has changed.
    if (n == 1) {
        if (lines.InsertText(at.line, at.column, first) < 0) return false;
        end = {at.line, at.column + static_cast<int>(first.size())};
        bookmarks.AdjustStream(true, at, end);
        return true;
    }
    std::string_view last = HugeStringCollection::StringOf(pieces.At(n - 1));
    std::string_view head = line.substr(0, static_cast<size_t>(at.column));
    std::string_view tail = line.substr(static_cast<size_t>(at.column));
    // Only the two outer lines grow by joining, so only they are measured. The middle pieces enter
    // the store with the length they came with.
    if (head.size() + first.size() > static_cast<size_t>(MaxLine) ||
        last.size() + tail.size() > static_cast<size_t>(MaxLine))
        return false;
    if (static_cast<int64_t>(lines.LineCount()) + n - 1 > LineStore::MaxLineCount) return false;
    // Both outer lines are built as new strings while the old line is still untouched, because
    // head and tail point into it.
    std::string joined;
    joined.reserve(head.size() + first.size());
    joined.append(head).append(first);
    Item firstItem = nullptr;
    if (!HugeStringCollection::MakeString(joined, firstItem)) return false;
    joined.assign(last).append(tail);
    Item lastItem = nullptr;
    // Reserving is the last step that can fail. Up to here nothing in the store has changed, and
    // freeing the two new strings is the whole clean-up.
    if (!HugeStringCollection::MakeString(joined, lastItem) || !Reserve(lines, n - 1)) {
        HugeStringCollection::FreeString(firstItem);
        HugeStringCollection::FreeString(lastItem);
        return false;
    }
    // Nothing can fail from here on: the room is reserved.
    Item old = lines.At(at.line);
    (void)lines.PutLine(at.line, firstItem); // a line of the store: cannot fail
    // Freed only now that the slot holds the new item. From here on line, head and tail must not
    // be read.
    HugeStringCollection::FreeString(old);
    // The middle items change owner without being copied. Their slots in pieces are set to null,
    // or both collections would free the same string. The first and last piece stay with the
    // caller, since their text was copied.
    for (int32_t i = 1; i < n - 1; ++i) {
        (void)lines.InsertAt(at.line + i, pieces.At(i)); // the room is reserved
        (void)pieces.PutAt(i, nullptr);                  // a slot of pieces, now owned by the store
    }
    (void)lines.InsertAt(at.line + n - 1, lastItem); // the room is reserved
    // The column counts the last piece alone, not the tail behind it: the end lies between
    // inserted and old text. The piece still belongs to pieces, so its view is valid here.
    end = {at.line + n - 1, static_cast<int>(last.size())};
    bookmarks.AdjustStream(true, at, end);
    return true;
}

bool TextEditing::DeleteStream(TextPosition start, TextPosition end,
                               std::unique_ptr<HugeStringCollection>& removed) {
    // Fills removed with one string per touched line, in the form InsertStream takes back.
    // Deleting from column 2 of "abcd" over "ef" to column 1 of "ghij" leaves "abhij" and gives
    // "cd", "ef", "g".
    LineStore& lines = Lines();
    // With end not before start, testing the first line against zero and the last against the
    // count covers both lines.
    if (start.line < 0 || end.line >= lines.LineCount() || end < start) return false;
    std::string_view first = Text(lines, start.line);
    std::string_view last = Text(lines, end.line);
    if (start.column < 0 || static_cast<size_t>(start.column) > first.size() || end.column < 0 ||
        static_cast<size_t>(end.column) > last.size())
        return false;
    int32_t span = end.line - start.line + 1;
    removed = NewCollection(span);
    // The room is made in advance, so that AddItem further down cannot fail after the text has
    // begun to change.
    if (!removed || !Reserve(*removed, span)) return false;
    if (span == 1) {
        std::string_view gone = first.substr(static_cast<size_t>(start.column),
                                             static_cast<size_t>(end.column - start.column));
        // Copied before DeleteText, because gone points into the line that is about to change.
        if (!removed->AddString(gone)) return false;
        // An empty range succeeds with one empty string in removed; neither text nor bookmarks
        // change.
        if (gone.empty()) return true;
        if (lines.DeleteText(start.line, start.column, end.column - start.column) < 0) return false;
        bookmarks.AdjustStream(false, start, end);
        return true;
    }
    std::string_view head = first.substr(0, static_cast<size_t>(start.column));
    std::string_view rest = last.substr(static_cast<size_t>(end.column));
    // Joining can make a line too long although text is being deleted, for instance a line near
    // the limit joined to the whole of the next one.
    if (head.size() + rest.size() > static_cast<size_t>(MaxLine)) return false;
    std::string joined;
    joined.reserve(head.size() + rest.size());
    joined.append(head).append(rest);
    Item joinedItem = nullptr;
    Item firstPart = nullptr;
    Item lastPart = nullptr;
    // Only three strings are made, whatever the number of lines: the joined line and the cut parts
    // of the first and last line. The lines between are handed over as they are.
    if (!HugeStringCollection::MakeString(joined, joinedItem) ||
        !HugeStringCollection::MakeString(first.substr(static_cast<size_t>(start.column)),
                                          firstPart) ||
        !HugeStringCollection::MakeString(last.substr(0, static_cast<size_t>(end.column)),
                                          lastPart)) {
        // lastPart is missing here because it is made last: if its turn came and failed, there is
        // nothing to free.
        HugeStringCollection::FreeString(joinedItem);
        HugeStringCollection::FreeString(firstPart);
        return false;
    }
    // The room of `removed` is reserved: nothing fails from here on.
    removed->AddItem(firstPart);
    // For a moment these items stand in both collections. The loop below takes the slots out of
    // the store without freeing the strings, which then belong to removed.
    for (int32_t n = start.line + 1; n < end.line; ++n) removed->AddItem(lines.At(n));
    removed->AddItem(lastPart);
    Item oldFirst = lines.At(start.line);
    Item oldLast = lines.At(end.line);
    (void)lines.PutLine(start.line, joinedItem); // a line of the store: cannot fail
    // Their text lives on in the copies. The slot of the last line still points to the freed item
    // until the loop below removes it, so no line may be read in between.
    HugeStringCollection::FreeString(oldFirst);
    HugeStringCollection::FreeString(oldLast);
    // The middle lines moved into `removed`; remove their slots from the bottom up.
    for (int32_t n = end.line; n > start.line; --n) lines.RemoveAt(n);
    bookmarks.AdjustStream(false, start, end);
    return true;
}

bool TextEditing::InsertColumn(int32_t firstLine, int column, const std::vector<uint16_t>& columns,
                               HugeStringCollection& pieces, const std::vector<uint16_t>& pads) {
    // Puts piece i into line firstLine + i. It first builds all new lines and then swaps them in,
    // so a failure at the last line leaves the first one unchanged. The pieces are only read and
    // stay with the caller.
    LineStore& lines = Lines();
    int32_t n = pieces.itemCount();
    if (firstLine < 0 || static_cast<int64_t>(firstLine) + n > lines.LineCount()) return false;
    // A null entry marks a line that does not change; the second loop skips it.
    std::vector<Item> made(static_cast<size_t>(n), nullptr);
    auto release = [&made] {
        for (Item item : made) HugeStringCollection::FreeString(item);
    };
    std::string joined;
    for (int32_t i = 0; i < n; ++i) {
        std::string_view piece = HugeStringCollection::StringOf(pieces.At(i));
        int pad = static_cast<size_t>(i) < pads.size() ? pads[static_cast<size_t>(i)] : 0;
        // An empty piece leaves its line alone, which is how rectangles with short or empty lines
        // avoid needless new strings.
        if (piece.empty() && pad == 0) continue;
        std::string_view line = Text(lines, firstLine + i);
        // The column names the place of the piece itself, with the padding already counted. In a
        // line of 3 bytes with column 5 and pad 2, the blanks start at 3 and the piece at 5.
        int at = ColumnOf(columns, column, i) - pad;
        // Padding is allowed only exactly at the line's end; anywhere else it would push blanks
        // into existing text.
        if (at < 0 || static_cast<size_t>(at) > line.size() ||
            (pad > 0 && static_cast<size_t>(at) != line.size()) ||
            line.size() + static_cast<size_t>(pad) + piece.size() > static_cast<size_t>(MaxLine)) {
            release();
            return false;
        }
        joined.assign(line.substr(0, static_cast<size_t>(at)));
        joined.append(static_cast<size_t>(pad), ' ');
        joined.append(piece);
        joined.append(line.substr(static_cast<size_t>(at)));
        if (!HugeStringCollection::MakeString(joined, made[static_cast<size_t>(i)])) {
            release();
            return false;
        }
    }
    std::vector<uint16_t> lengths(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // Noted before the test for unchanged lines, so that lengths has an entry for each line of
        // the block when the bookmarks are adjusted.
        lengths[static_cast<size_t>(i)] =
            static_cast<uint16_t>(HugeStringCollection::StringOf(pieces.At(i)).size());
        Item item = made[static_cast<size_t>(i)];
        if (!item) continue;
        Item old = lines.At(firstLine + i);
        (void)lines.PutLine(firstLine + i, item); // a line of the block: cannot fail
        HugeStringCollection::FreeString(old);
    }
    bookmarks.AdjustColumn(true, firstLine, n, column, columns, pads, lengths, 0);
    return true;
}

bool TextEditing::DeleteColumn(int32_t firstLine, int column, const std::vector<uint16_t>& columns,
                               const std::vector<uint16_t>& pads,
                               const std::vector<uint16_t>& lengths,
                               std::unique_ptr<HugeStringCollection>& removed) {
    // Removes lengths[i] bytes at each line's column together with the padding before them. Only
    // the bytes go into removed, the blanks do not: "abc  XY" with column 5, pad 2 and length 2
    // becomes "abc" and yields "XY". The padding must therefore be kept in the undo record.
    LineStore& lines = Lines();
    int32_t n = static_cast<int32_t>(lengths.size());
    if (firstLine < 0 || static_cast<int64_t>(firstLine) + n > lines.LineCount()) return false;
    removed = NewCollection(n);
    if (!removed || !Reserve(*removed, n)) return false;
    std::vector<Item> made(static_cast<size_t>(n), nullptr);
    std::vector<Item> pieces(static_cast<size_t>(n), nullptr);
    auto release = [&] {
        for (Item item : made) HugeStringCollection::FreeString(item);
        for (Item item : pieces) HugeStringCollection::FreeString(item);
    };
    std::string joined;
    for (int32_t i = 0; i < n; ++i) {
        size_t k = static_cast<size_t>(i);
        int pad = k < pads.size() ? pads[k] : 0;
        int length = lengths[k];
        // Both made and pieces stay null for a line that has no part in the deletion.
        if (pad == 0 && length == 0) continue;
        std::string_view line = Text(lines, firstLine + i);
        int at = ColumnOf(columns, column, i);
        int from = at - pad;
        // The whole range has to lie inside the line. Nothing is clipped here; callers cut the
        // lengths to the line beforehand.
        if (from < 0 || static_cast<size_t>(at) + static_cast<size_t>(length) > line.size()) {
            release();
            return false;
        }
        joined.assign(line.substr(0, static_cast<size_t>(from)));
        joined.append(line.substr(static_cast<size_t>(at + length)));
        // The shortened line and the cut-out part are both ready before any line of the store is
        // replaced.
        if (!HugeStringCollection::MakeString(joined, made[k]) ||
            !HugeStringCollection::MakeString(
                line.substr(static_cast<size_t>(at), static_cast<size_t>(length)), pieces[k])) {
            release();
            return false;
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        size_t k = static_cast<size_t>(i);
        // Added for untouched lines as well, as a null item, so that item i of removed belongs to
        // line i when the deletion is undone. The strings belong to removed from here on.
        removed->AddItem(pieces[k]);
        int pad = k < pads.size() ? pads[k] : 0;
        // The same test as in the loop above: made[k] is null in exactly these cases and must not
        // be put into the store.
        if (pad == 0 && lengths[k] == 0) continue;
        Item old = lines.At(firstLine + i);
        (void)lines.PutLine(firstLine + i, made[k]); // a line of the block: cannot fail
        HugeStringCollection::FreeString(old);
    }
    bookmarks.AdjustColumn(false, firstLine, n, column, columns, pads, lengths, 0);
    return true;
}

// ------------------------------------------------------------------ recording

void TextEditing::RecordEdit(std::unique_ptr<UndoRecord> record, bool overwrite, bool mergeable) {
    // Edits that take back a failed one run with this flag set; neither list may show that they
    // happened.
    if (discardRecords) return;
    // recordToUndo is false only while Undo runs, so the inverses it produces land in the redo
    // list.
    UndoList& target = recordToUndo ? undoList : redoList;
    // A new edit makes the undone ones unusable, since their positions no longer fit the text.
    // Redo is excepted, because it is just working through that list, and so is Undo, because it
    // is filling it.
    if (recordToUndo && !redoing) redoList.Clear();
    if (step) {
        // A part of the open step; it is never merged with another.
        const uint8_t kind = record->kind;
        // One part that cannot be recorded spoils the whole step: undoing the others around it
        // would hit shifted positions. EndStep sees stepLost and clears the list. A step record
        // that could not be set up properly is treated alike.
        if (kind == UndoRecord::Failed || kind == UndoRecord::NotRecordable ||
            step->kind != UndoRecord::Step) {
            stepLost = true;
            return;
        }
        try {
            step->parts.push_back(std::move(record));
        } catch (const std::bad_alloc&) {
            stepLost = true;
            return;
        }
        // Counts only records that were really stored. Callers compare the count before and after
        // an edit to learn whether NewestRecord belongs to it; a merged or dropped record leaves
        // it unchanged.
        ++recordsPushed;
        return;
    }
    if (record->kind == UndoRecord::Failed || record->kind == UndoRecord::NotRecordable) {
        // The edit stands, but its history cannot be kept consistently.
        target.Clear();
        return;
    }
    // Merging needs the consent of both sides: the caller's, and mergeAllowed, which single typed
    // or deleted characters leave switched on and other commands switch off.
    if (mergeable && mergeAllowed && !target.IsEmpty()) {
        UndoRecord* candidate = nullptr;
        UndoRecord* newest = target.Newest();
        if (overwrite && record->kind == UndoRecord::Deletion) {
            // Overwriting keeps pairs of a deletion and, above it, the chained
            // insertion of the same range; a further overwritten byte joins the
            // deletion of such a pair only, never an unrelated deletion whose
            // columns no longer match the text.
            UndoRecord* below = target.At(1);
            if (below && below->kind == UndoRecord::Deletion &&
                newest->kind == UndoRecord::Insertion && newest->chained &&
                newest->Start() == below->Start() && newest->End() == below->End())
                candidate = below;
        } else if (newest->kind == record->kind) {
            // Plain typing, repeated deleting and the insertion half of an overwrite join the
            // newest record of the same kind here.
            candidate = newest;
        }
        // A candidate that refuses, for instance because the positions do not meet, is left as it
        // is and the record is pushed on its own.
        if (candidate && candidate->TryMerge(*record, overwrite)) return;
    }
    target.Push(std::move(record));
    ++recordsPushed;
}

// ---------------------------------------------------------------------- typing

bool TextEditing::TypeUnicode(char32_t ch) {
    // Line ends and tabs have to be picked out first, or the filter for control characters below
    // would swallow them.
    if (ch == '\r' || ch == '\n') return TypeChar('\r');
    if (ch == '\t') return TypeChar('\t');
    if (ch < 32 || ch == 0x7F) return true; // other control characters are ignored
    if (view.TextCharset() == Charset::Utf8) {
        std::string bytes;
        AppendUtf8(bytes, ch);
        // No bytes means that the character has no UTF-8 form; it must stop here, since
        // TypeCharacterAtCaret reads the first byte unasked.
        if (bytes.empty()) return Fail();
        if (!Ready()) return false;
        // The bytes of one character go in together, so that no undo step and no caret position
        // can fall between them.
        return ReplacingBlock([&] { return TypeCharacterAtCaret(bytes); });
    }
    // Exactly the window's set: a character it lacks beeps rather than
    // becoming a look-alike ("€" is no "E" in a DOS-mode window).
    int byte = EncodeChar(ch, view.DosMode());
    // Zero is refused too: to TypeChar a zero byte means "pad up to the caret" and would type
    // nothing.
    if (byte <= 0) return Fail();
    return TypeChar(static_cast<unsigned char>(byte));
}

// Types one byte in the window's set. '\r' splits the line, and 0 writes only the blanks between
// the line's end and the caret, which DeleteChar relies on.
bool TextEditing::TypeChar(unsigned char ch) {
    if (!Ready()) return false;
    return ReplacingBlock([&] { return TypeAtCaret(ch); });
}

// Runs an edit that takes the place of the marked block. The deletion and the edit are filed as
// separate records, so without an open step one undo removes the new text and a second brings the
// block back.
template <class Edit> bool TextEditing::ReplacingBlock(Edit&& edit) {
    Block block = view.GetBlock();
    TextPosition caret = view.Caret();
    // Needed below to tell whether anything was recorded: an empty block is deleted successfully
    // without leaving a record.
    int before = recordsPushed;
    if (!DeleteBlock()) return false;
    if (edit()) return true;
    // The block was deleted but what was to replace it failed: put the block
    // back, so that a failed edit changes nothing.
    if (recordsPushed > before && recordToUndo && NewestRecord()) {
        // Taking the edit back moves the caret and empties the block, so both are set again after
        // it and not before.
        TakeBackLastEdit();
        view.SetBlock(block);
        view.SetCaretFields(caret);
    }
    return false;
}

bool TextEditing::TypeAtCaret(unsigned char ch) {
    const char byte = static_cast<char>(ch);
    return TypeCharacterAtCaret(std::string_view(&byte, 1));
}

// Takes the bytes of exactly one character, never an empty view, and does not touch the block. Its
// first byte decides the path: line split, overwriting, or insertion with padding.
bool TextEditing::TypeCharacterAtCaret(std::string_view bytes) {
    LineStore& lines = Lines();
    TextPosition caret = view.Caret();
    if (caret.line < 0 || caret.line >= lines.LineCount()) return Fail();
    const unsigned char ch = static_cast<unsigned char>(bytes[0]);
    if (ch == '\r') return SplitLine(caret);

    int length = lines.LineLength(caret.line);
    bool columnMode = view.IsColumnMode();
    // Overwriting applies only inside the line. At its end, for a tab and for the padding byte 0
    // the insertion path below is taken even in overwrite mode.
    if (!insertMode && caret.column < length && ch != '\t' && ch != 0) {
        // Overwrite: the old character is recorded as a deletion, the new one
        // as a chained insertion at the same place, so one undo restores it.
        std::string_view old = Text(lines, caret.line);
        // In UTF-8 the whole cluster under the caret is replaced; removing one byte of it would
        // leave a broken character behind.
        int oldLength = 1;
        if (view.TextCharset() == Charset::Utf8) {
            auto at = static_cast<size_t>(caret.column);
            oldLength = static_cast<int>(NextClusterStart(old, at) - at);
        }
        int newLength = static_cast<int>(bytes.size());
        // The new character may be longer than the old one: replacing 1 byte by 3 lengthens the
        // line by 2, which a full line cannot take.
        if (length - oldLength + newLength > MaxLine) return Fail();
        TextPosition removedEnd{caret.line, caret.column + oldLength};
        TextPosition end{caret.line, caret.column + newLength};
        auto deletion = UndoRecord::Create(UndoRecord::Deletion, caret, removedEnd, columnMode);
        auto text = NewCollection(1);
        // A copy, because old points into the line that is changed next; the copy also serves to
        // restore the line if the insertion fails.
        std::string removed(
            old.substr(static_cast<size_t>(caret.column), static_cast<size_t>(oldLength)));
        if (text && text->AddString(removed)) deletion->AttachRemovedText(std::move(text));
        if (oldLength == 1 && newLength == 1) {
            if (lines.ReplaceChar(caret.line, caret.column, bytes[0]) < 0) return Fail();
        } else {
            // Different lengths need two calls. The deletion comes first, so that a line near the
            // limit never exceeds it in between.
            if (lines.DeleteText(caret.line, caret.column, oldLength) < 0) return Fail();
            if (lines.InsertText(caret.line, caret.column, bytes) < 0) {
                // Puts back the bytes just deleted, which fitted there a moment ago.
                (void)lines.InsertText(caret.line, caret.column, removed);
                return Fail();
            }
        }
        // The order matters: the deletion goes below and the chained insertion on top, so that
        // Undo pops the insertion first and then carries on to the deletion.
        RecordEdit(std::move(deletion), true, true);
        mergeAllowed = true;
        auto insertion = UndoRecord::Create(UndoRecord::Insertion, caret, end, columnMode);
        insertion->chained = true;
        RecordEdit(std::move(insertion), true, true);
        view.Repaint(caret.line, caret.column, false);
        if (view.Display().bulkUpdate)
            view.SetCaretFields(end);
        else
            view.MoveCaret(end, false);
        SetModified();
        if (view.Display().wrapMode != 0 && !view.Display().wrapInProgress) AutoWrap();
        return true;
    }

    // The caret may stand beyond the line's end. Typing x at column 5 of a line of 3 bytes inserts
    // two blanks and x at column 3 and ends at column 6, as a single insertion.
    int pad = caret.column > length ? caret.column - length : 0;
    std::string text(static_cast<size_t>(pad), ' ');
    if (ch == '\t' && view.EditingSwitches().tabsAsBlanks) {
        // A width below 1 is raised to 1, as the next line divides by it. The blanks reach the
        // next tab stop: with width 8 and column 10 that is 8 - 2 = 6 blanks, and at column 16 a
        // full 8.
        int width = std::max(1, view.TabWidth());
        text.append(static_cast<size_t>(width - caret.column % width), ' ');
    } else if (ch != 0) {
        text += bytes;
    }
    // Happens for the padding byte when the caret is not beyond the end: there is nothing to fill,
    // which is no failure.
    if (text.empty()) return true;
    TextPosition start{caret.line, caret.column - pad};
    if (lines.InsertText(caret.line, start.column, text) < 0) return Fail();
    TextPosition end{caret.line, start.column + static_cast<int>(text.size())};
    bookmarks.AdjustStream(true, start, end);
    RecordEdit(UndoRecord::Create(UndoRecord::Insertion, start, end, columnMode), false, true);
    view.LineWidened(caret.line);
    view.Repaint(caret.line, start.column, false);
    if (view.Display().bulkUpdate)
        view.SetCaretFields(end);
    else
        view.MoveCaret(end, false);
    // Switched on only after recording, so this character still obeys what the previous command
    // left, and the next one may join it.
    mergeAllowed = true;
    SetModified();
    // Padding alone does not wrap; DeleteChar is about to join the next line to it and needs the
    // caret where it is.
    if (ch != 0 && view.Display().wrapMode != 0 && !view.Display().wrapInProgress) AutoWrap();
    return true;
}

// Inserts two pieces through InsertStream, an empty one that ends the old line and the indent that
// starts the new one.
bool TextEditing::SplitLine(TextPosition caret) {
    LineStore& lines = Lines();
    std::string_view line = Text(lines, caret.line);
    // A caret beyond the end splits at the end; no blanks are added to the old line.
    int column = std::min(caret.column, static_cast<int>(line.size()));
    size_t indent = 0;
    // Only blanks left of the caret are repeated. In "    ab" with the caret at column 2, two
    // blanks are inserted before the remaining "  ab", so the text keeps its indent of four.
    if (autoIndent)
        while (indent < static_cast<size_t>(column) && IsBlank(line[indent])) ++indent;
    auto pieces = NewCollection(2);
    if (!pieces || !pieces->AddString({}) || !pieces->AddString(line.substr(0, indent)))
        return Fail();
    TextPosition start{caret.line, column};
    TextPosition end;
    if (!InsertStream(start, *pieces, end)) return Fail();
    RecordEdit(UndoRecord::Create(UndoRecord::Insertion, start, end, false), false, false);
    // A line end closes the typing step: what is typed on the new line can be undone without the
    // split.
    mergeAllowed = false;
    view.LineCountChanged();
    view.Repaint(caret.line, column, true);
    if (view.Display().bulkUpdate)
        view.SetCaretFields(end);
    else
        view.MoveCaret(end, false);
    SetModified();
    return true;
}

// Returns the column where the next line should start, or the text's length if there is no place
// to break. It tries blanks at the candidate, then the nearest blank or hyphen before it, then the
// first one after it.
int TextEditing::FindBreak(std::string_view text, int candidate) {
    int length = static_cast<int>(text.size());
    int c = std::clamp(candidate, 0, length);
    auto at = [&](int i) { return text[static_cast<size_t>(i)]; };
    // On a blank the break goes behind the run of blanks, which stay on the old line: "hello
    // world" with candidate 5 breaks at 6.
    if (c == length || IsBlank(at(c))) {
        while (c < length && IsBlank(at(c))) ++c;
        return c;
    }
    // A hyphen right at the candidate is itself past the limit, so the search starts before it:
    // "ab cd-ef" with candidate 5 breaks at 3, after the blank.
    int i = at(c) == '-' ? c - 1 : c;
    while (i >= 0 && !IsBlank(at(i)) && at(i) != '-') --i;
    // A blank or hyphen in column 0 does not count, as it would leave a line with just that
    // character.
    if (i > 0) return i + 1;
    // The word is longer than the limit and is not cut; the line breaks after it. "abcdefgh ij"
    // with candidate 4 breaks at 9.
    i = c;
    while (i < length && !IsBlank(at(i)) && at(i) != '-') ++i;
    if (i < length && at(i) == '-') ++i;
    while (i < length && IsBlank(at(i))) ++i;
    return i;
}

// Runs after a character was typed. If the caret lies beyond the wrap limit, it moves the caret to
// the break, types a line end there and puts the caret back behind the same character.
void TextEditing::AutoWrap() {
    DisplayOptions& display = view.Display();
    LineStore& lines = Lines();
    TextPosition caret = view.Caret();
    int length = lines.LineLength(caret.line);
    // In a bulk update the line may have text behind the caret that nobody looks at again, so the
    // whole length is measured.
    int reference = display.bulkUpdate ? length : caret.column;
    if (reference == 0) return;
    // Columns beyond the line's end have no glyphs to measure; each counts as one cell width.
    auto pixel = [&](int column) {
        if (column <= length) return view.PixelX(caret.line, column);
        return view.PixelX(caret.line, length) + (column - length) * view.CellWidth();
    };
    int limit = 0;
    int candidate = 0;
    // Mode 1 wraps at a fixed column, the other modes at the window's width; the callers have
    // ruled out mode 0. A fixed column below 2 switches wrapping off.
    if (display.wrapMode == 1) {
        if (display.wrapColumn < 2) return;
        candidate = view.ByteColumn(caret.line, display.wrapColumn);
        limit = candidate < length
                    ? pixel(candidate)
                    : pixel(length) + (display.wrapColumn - length) * view.CellWidth();
    } else {
        limit = view.WrapWidth();
        candidate = view.ColumnAtTextPixel(caret.line, limit);
    }
    // A line may fill the limit exactly; the first byte past it wraps.
    if (pixel(reference) <= limit) return;
    int breakAt = FindBreak(Text(lines, caret.line), candidate);
    // Breaking at the very end would only append an empty line, so an overlong last word stays as
    // it is.
    if (breakAt >= length) return;
    display.wrapInProgress = true;
    int oldColumn = caret.column;
    // Only the fields are set: the caret is moved for the split alone and should not show there.
    // If the split fails, it is put back.
    view.SetCaretFields({caret.line, breakAt});
    // The split is a record of its own, so undo first removes the wrap and then the typing before
    // it.
    bool split = TypeChar('\r');
    display.wrapInProgress = false;
    if (!split) {
        view.SetCaretFields(caret);
        return;
    }
    if (display.bulkUpdate) return;
    // A caret left of the break has not changed lines; it just returns to its column.
    if (oldColumn < breakAt)
        view.MoveCaret({caret.line, oldColumn}, false);
    else {
        // The caret now stands after the indent of the new line, and the old distance from the
        // break is added: break at 6, caret at 11 and indent 4 give column 9.
        TextPosition now = view.Caret();
        view.MoveCaret({now.line, now.column + (oldColumn - breakAt)}, false);
    }
}

// -------------------------------------------------------------------- deleting

bool TextEditing::DeleteBlock() {
    return DeleteBlockAs(view.IsColumnMode(), false);
}

// Deletes the view's block, as a rectangle or as running text, and returns true also when there is
// nothing to delete. The mergeable flag matters only for running text; a rectangle is never
// merged.
bool TextEditing::DeleteBlockAs(bool column, bool mergeable) {
    if (!Ready()) return false;
    Block block = view.GetBlock();
    if (block.IsEmpty()) return true;
    LineStore& lines = Lines();
    int32_t count = lines.LineCount();
    if (block.firstLine < 0 || block.lastLine >= count) return Fail();
    TextPosition caretTo;
    if (column) {
        int left = block.LeftColumn();
        int right = block.RightColumn();
        int32_t n = block.lastLine - block.firstLine + 1;
        // Zero means that the line does not reach into the rectangle.
        std::vector<uint16_t> lengths(static_cast<size_t>(n), 0);
        std::vector<uint16_t> columns;
        TextPosition start{block.firstLine, left};
        TextPosition end{block.lastLine, right};
        caretTo = start;
        if (CellColumns()) {
            // Each line's part of the rectangle of cells starts at its own byte column.
            CellBlock cells = CellBlock::Of(lines, block, view.TabWidth());
            columns.resize(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                Utf8CellSpan span = cells.SpanOf(Text(lines, block.firstLine + i));
                columns[static_cast<size_t>(i)] = static_cast<uint16_t>(span.from);
                lengths[static_cast<size_t>(i)] = static_cast<uint16_t>(span.to - span.from);
            }
            // The record describes the rectangle in bytes, so its corners come from the first and
            // last line and not from the cell columns of the block.
            start.column = columns.front();
            end.column = columns.back() + lengths.back();
            caretTo.column = cells.InsertColumnOf(Text(lines, block.firstLine));
        } else {
            for (int32_t i = 0; i < n; ++i) {
                int length = lines.LineLength(block.firstLine + i);
                // The part is cut at the line's end: for columns 4 to 10, a line of 7 bytes loses
                // 3 and a line of 4 bytes none.
                if (length > left)
                    lengths[static_cast<size_t>(i)] =
                        static_cast<uint16_t>(std::min(right, length) - left);
            }
        }
        // The rectangle lies wholly in empty space. The caret still moves, but there is no record
        // and the document does not count as modified.
        if (std::all_of(lengths.begin(), lengths.end(), [](uint16_t l) { return l == 0; })) {
            MoveCaretAfterEdit(caretTo);
            return true;
        }
        std::unique_ptr<HugeStringCollection> removed;
        auto record = UndoRecord::Create(UndoRecord::Deletion, start, end, true);
        if (!DeleteColumn(block.firstLine, left, columns, {}, lengths, removed)) return Fail();
        record->AttachRemovedText(std::move(removed));
        // Moved into the record only after DeleteColumn has read them; undo needs them to put each
        // piece back at its own byte column.
        record->columns = std::move(columns);
        RecordEdit(std::move(record), false, false);
        RepaintLines(block.firstLine, n, start.column);
    } else {
        // Block columns may lie beyond the line's end, so both are cut to the line before they are
        // used as text positions.
        TextPosition start{block.firstLine,
                           std::min(block.firstColumn, lines.LineLength(block.firstLine))};
        TextPosition end{block.lastLine,
                         std::min(block.lastColumn, lines.LineLength(block.lastLine))};
        caretTo = start;
        // A block that is not empty can become so by that cut, for instance when it lies entirely
        // behind the line's end.
        if (start < end) {
            auto record = UndoRecord::Create(UndoRecord::Deletion, start, end, false);
            std::unique_ptr<HugeStringCollection> removed;
            if (!DeleteStream(start, end, removed)) return Fail();
            record->AttachRemovedText(std::move(removed));
            RecordEdit(std::move(record), false, mergeable);
            // The line that remains now has the rest of the last line attached and may be the
            // widest one.
            if (end.line > start.line) {
                view.LineCountChanged();
                view.LineWidened(start.line);
            }
            view.Repaint(start.line, start.column, end.line > start.line);
        } else {
            MoveCaretAfterEdit(caretTo);
            return true;
        }
    }
    mergeAllowed = false;
    MoveCaretAfterEdit(caretTo);
    SetModified();
    return true;
}

// Marks the character or line end next to the caret as a block and has DeleteBlockAs remove it as
// running text, whatever mode the view is in. Records, repainting and the caret are thus handled
// in one place.
bool TextEditing::DeleteChar(bool backwards) {
    if (!Ready()) return false;
    LineStore& lines = Lines();
    TextPosition caret = view.Caret();
    int length = lines.LineLength(caret.line);
    const Charset set = view.TextCharset();
    Block block;
    bool padded = false;
    if (backwards) {
        if (caret.column > length) {
            // Beyond the line's end there is nothing to delete: just step back.
            view.MoveCaret({caret.line, caret.column - 1}, false);
            return true;
        }
        // CharBefore finds where the previous character starts, so that one of several bytes goes
        // as a whole. In column 0 the line end above is taken instead.
        if (caret.column > 0)
            block = {caret.line, caret.line,
                     static_cast<int>(CharBefore(Text(lines, caret.line),
                                                 static_cast<size_t>(caret.column), set)),
                     caret.column};
        else if (caret.line > 0)
            block = {caret.line - 1, caret.line, lines.LineLength(caret.line - 1), 0};
        else
            return true;
    } else {
        if (caret.column < length) {
            block = {caret.line, caret.line, caret.column,
                     static_cast<int>(CharAfter(Text(lines, caret.line),
                                                static_cast<size_t>(caret.column), set))};
        } else {
            // At the end of the last line there is no line to join; this returns false without a
            // beep.
            if (caret.line + 1 >= lines.LineCount()) return false;
            // Check the joined length before padding, so that nothing changes on failure.
            if (std::max(caret.column, length) + lines.LineLength(caret.line + 1) > MaxLine)
                return Fail();
            if (caret.column > length) {
                mergeAllowed = false; // the padding must not join an earlier typing step
                // TypeChar first deletes the marked block. With an empty one at the caret it
                // writes the blanks and nothing else.
                view.SetBlock(Block::At(caret));
                if (!TypeChar(0)) return false;
                padded = true;
                mergeAllowed = false;
            }
            // From the caret to column 0 of the next line: the block covers exactly the line end.
            block = {caret.line, caret.line + 1, caret.column, 0};
        }
    }
    view.SetBlock(block);
    int before = recordsPushed;
    if (!DeleteBlockAs(false, true)) return false;
    // Joining after padding is one step: the join undoes the padding too.
    if (padded && recordsPushed > before && NewestRecord() && recordToUndo)
        NewestRecord()->chained = true;
    // DeleteBlockAs has switched merging off; switched on again, the next press of the key can
    // join this deletion in one undo step.
    mergeAllowed = true;
    return true;
}

// A marked block takes precedence over the line. Otherwise the line goes with its line end; the
// last line has none, so only its text is deleted and an empty line remains.
bool TextEditing::DeleteLine() {
    if (!Ready()) return false;
    if (!view.GetBlock().IsEmpty()) return DeleteBlock();
    LineStore& lines = Lines();
    TextPosition caret = view.Caret();
    Block block;
    if (caret.line + 1 < lines.LineCount())
        block = {caret.line, caret.line + 1, 0, 0};
    else
        block = {caret.line, caret.line, 0, lines.LineLength(caret.line)};
    if (block.IsEmpty()) return true;
    view.SetBlock(block);
    return DeleteBlockAs(false, false);
}

// ------------------------------------------------------------------- inserting

bool TextEditing::InsertLines(std::unique_ptr<HugeStringCollection> pieces, bool asStream,
                              int atCell) {
    // Takes over the pieces and puts them at the caret in place of the block, as a rectangle in
    // column mode unless asStream is set. An empty collection just deletes the block.
    if (!Ready() || !pieces) return false;
    return ReplacingBlock([&] {
        mergeAllowed = false;
        if (pieces->itemCount() == 0) return true;
        // Read only now, because deleting the block has moved the caret to its start.
        TextPosition caret = view.Caret();
        if (caret.line < 0 || caret.line >= Lines().LineCount()) return Fail();
        return view.IsColumnMode() && !asStream
                   ? InsertColumnLines(std::move(pieces), caret, atCell)
                   : InsertStreamLines(std::move(pieces), caret);
    });
}

bool TextEditing::InsertStreamLines(std::unique_ptr<HugeStringCollection> pieces,
                                    TextPosition caret) {
    LineStore& lines = Lines();
    int length = lines.LineLength(caret.line);
    TextPosition start = caret;
    if (caret.column > length) {
        // The padding up to the caret is part of the same step.
        int pad = caret.column - length;
        // The blanks are put in front of the first piece instead of being typed separately: with
        // length 3, caret 5 and "ab", "  ab" is inserted at column 3.
        std::string first(static_cast<size_t>(pad), ' ');
        first.append(HugeStringCollection::StringOf(pieces->At(0)));
        Item item = nullptr;
        if (first.size() > static_cast<size_t>(MaxLine) ||
            !HugeStringCollection::MakeString(first, item))
            return Fail();
        // The old string can go, since its text was copied into first; pieces then owns the padded
        // one.
        HugeStringCollection::FreeString(pieces->At(0));
        (void)pieces->PutAt(0, item); // pieces has a first line: cannot fail
        start.column = length;
    }
    TextPosition end;
    if (!InsertStream(start, *pieces, end)) return Fail();
    RecordEdit(UndoRecord::Create(UndoRecord::Insertion, start, end, false), false, false);
    if (end.line > start.line) view.LineCountChanged();
    for (int32_t n = start.line; n <= end.line; ++n) view.LineWidened(n);
    view.Repaint(start.line, start.column, end.line > start.line);
    MoveCaretAfterEdit(end);
    SetModified();
    return true;
}

bool TextEditing::InsertColumnLines(std::unique_ptr<HugeStringCollection> pieces,
                                    TextPosition caret, int atCell) {
    LineStore& lines = Lines();
    int32_t n = pieces->itemCount();
    int column = caret.column;
    int32_t count = lines.LineCount();
    int32_t missing =
        static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(caret.line) + n - count));
    // A UTF-8 window inserts at the caret's cell: in every line after a
    // character that cell cuts, or beyond a short line's end by blanks.
    const bool cells = CellColumns();
    CellBlock rectangle;
    if (cells) {
        rectangle = CellBlock::Of(lines, Block::At(caret), view.TabWidth());
        // A caller can name the cell itself with atCell; a negative value means the caret's cell.
        if (atCell >= 0) rectangle.left = rectangle.right = atCell;
    }
    std::vector<uint16_t> columns(cells ? static_cast<size_t>(n) : 0, 0);
    // Check every line first, so that nothing changes when one would overflow.
    std::vector<uint16_t> pads(static_cast<size_t>(n), 0);
    std::vector<uint16_t> lengths(static_cast<size_t>(n), 0);
    bool anyPad = false;
    bool uniform = true;
    // The last piece fixes the end column of the record; uniform tells whether all other pieces
    // have this length too.
    int lastLength = static_cast<int>(HugeStringCollection::StringOf(pieces->At(n - 1)).size());
    for (int32_t i = 0; i < n; ++i) {
        size_t k = static_cast<size_t>(i);
        int piece = static_cast<int>(HugeStringCollection::StringOf(pieces->At(i)).size());
        int length = caret.line + i < count ? lines.LineLength(caret.line + i) : 0;
        int at = column;
        if (cells) {
            // Limited to one more than the longest line, which is enough to fail the next test;
            // only a checked column is narrowed to 16 bits.
            at = std::min(rectangle.InsertColumnOf(Text(lines, caret.line + i)), MaxLine + 1);
            if (at > MaxLine) return Fail();
            columns[k] = static_cast<uint16_t>(at);
        }
        // Only a piece with text is padded, so an empty piece leaves no trailing blanks. A line of
        // 2 bytes with column 5 gets 3.
        if (piece > 0 && length < at) {
            pads[k] = static_cast<uint16_t>(at - length);
            anyPad = true;
        }
        if (length + pads[k] + piece > MaxLine) return Fail();
        lengths[k] = static_cast<uint16_t>(piece);
        // Pieces of one length need no list in the record; the difference of its columns gives the
        // length.
        if (piece != lastLength) uniform = false;
    }
    // An empty list stands for "no padding anywhere", both to InsertColumn and in the record.
    if (!anyPad) pads.clear();
    int before = recordsPushed;
    if (missing > 0) {
        // New empty lines at the end: a stream insertion of line ends of its own.
        auto ends = NewCollection(missing + 1);
        if (!ends || !Reserve(*ends, missing + 1)) return Fail();
        // One piece more than lines wanted: four empty pieces at the end of the text make three
        // line ends and so three empty lines.
        for (int32_t i = 0; i <= missing; ++i) ends->AddItem(nullptr);
        TextPosition at{count - 1, lines.LineLength(count - 1)};
        TextPosition end;
        if (!InsertStream(at, *ends, end)) return Fail();
        RecordEdit(UndoRecord::Create(UndoRecord::Insertion, at, end, false), false, false);
        view.LineCountChanged();
    }
    if (!InsertColumn(caret.line, column, columns, *pieces, pads)) {
        // Only memory can fail here; the appended lines stay as one undo step.
        return Fail();
    }
    // Both columns are those of the pieces, behind any padding; the record keeps the padding
    // separately.
    TextPosition start{caret.line, ColumnOf(columns, column, 0)};
    TextPosition end{caret.line + n - 1, ColumnOf(columns, column, n - 1) + lastLength};
    auto record = UndoRecord::Create(UndoRecord::Insertion, start, end, true);
    record->pads = std::move(pads);
    if (!uniform) record->lengths = std::move(lengths);
    record->columns = std::move(columns);
    // The new lines were recorded first and lie below. Chaining makes one undo remove the
    // rectangle and then the lines added for it.
    if (missing > 0 && recordsPushed > before) record->chained = true;
    RecordEdit(std::move(record), false, false);
    for (int32_t i = 0; i < n; ++i) view.LineWidened(caret.line + i);
    // Padded lines have changed left of the column too, so they are repainted from their start.
    RepaintLines(caret.line, n, anyPad ? 0 : column);
    MoveCaretAfterEdit(end);
    SetModified();
    return true;
}

// Fetches the block whose lines are to be indented or unindented. False means that there is no
// document or no block, and the callers beep.
bool TextEditing::IndentedLines(Block& block) {
    if (!Ready()) return false;
    block = view.GetBlock();
    if (block.IsEmpty()) return false;
    // A block that ends at column 0 of the caret line leaves that line out.
    TextPosition caret = view.Caret();
    // Applies only if the caret stands at that lower end. In a block of one line, first and last
    // line are the same and nothing may be cut off.
    if (caret == TextPosition{block.lastLine, 0} && block.lastColumn == 0 &&
        block.lastLine > block.firstLine) {
        block.lastLine -= 1;
        block.lastColumn = Lines().LineLength(block.lastLine);
        // A real caret move, so that the screen caret and the status line
        // follow; it clears the block, which is set again after it.
        view.MoveCaret({block.firstLine, 0}, false);
        view.SetBlock(block);
    }
    return true;
}

// Inserts ch as a rectangle one byte wide at column 0, in empty lines too. The block stays marked,
// so the command can be repeated at once.
bool TextEditing::IndentBlock(char ch) {
    Block block;
    if (!IndentedLines(block)) return Fail();
    int32_t n = block.lastLine - block.firstLine + 1;
    auto pieces = NewCollection(n);
    if (!pieces || !Reserve(*pieces, n)) return Fail();
    for (int32_t i = 0; i < n; ++i)
        if (!pieces->AddString(std::string_view(&ch, 1))) return Fail();
    if (!InsertColumn(block.firstLine, 0, {}, *pieces, {})) return Fail();
    RecordEdit(
        UndoRecord::Create(UndoRecord::Insertion, {block.firstLine, 0}, {block.lastLine, 1}, true),
        false, false);
    mergeAllowed = false;
    for (int32_t i = 0; i < n; ++i) view.LineWidened(block.firstLine + i);
    RepaintLines(block.firstLine, n, 0);
    // Byte columns in the changed lines have shifted by one; caret and block are moved along so
    // that they stay on the same characters.
    if (CellColumns()) FollowIndent(block, {}, 1);
    SetModified();
    return true;
}

// Moves the caret and the shown block by delta in the changed lines and returns the given block
// moved the same way. With lengths, lines with a zero entry were not changed and keep their
// columns; an empty list means that all were.
Block TextEditing::FollowIndent(Block block, const std::vector<uint16_t>& lengths, int delta) {
    auto moved = [&](TextPosition p) {
        int64_t i = static_cast<int64_t>(p.line) - block.firstLine;
        // Column 0 stays, so a block that starts at the line's start also covers the character
        // inserted there.
        if (i < 0 || p.line > block.lastLine || p.column <= 0) return p;
        if (!lengths.empty() && lengths[static_cast<size_t>(i)] == 0) return p;
        p.column = std::max(0, p.column + delta);
        return p;
    };
    Block shown = view.GetBlock();
    TextPosition first = moved(shown.First());
    TextPosition last = moved(shown.Last());
    TextPosition ends[] = {moved(block.First()), moved(block.Last())};
    view.SetCaretFields(moved(view.Caret()));
    view.SetBlock({first.line, last.line, first.column, last.column});
    return {ends[0].line, ends[1].line, ends[0].column, ends[1].column};
}

// Removes ch from column 0 of each line, but only if every line that is not empty starts with it;
// one exception refuses the command before any text changes.
bool TextEditing::UnindentBlock(char ch) {
    Block block;
    if (!IndentedLines(block)) return Fail();
    LineStore& lines = Lines();
    int32_t n = block.lastLine - block.firstLine + 1;
    std::vector<uint16_t> lengths(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        std::string_view text = Text(lines, block.firstLine + i);
        // Empty lines have nothing to remove. Their length stays 0 and DeleteColumn passes them
        // by.
        if (text.empty()) continue;
        if (text[0] != ch) return Fail();
        lengths[static_cast<size_t>(i)] = 1;
    }
    std::unique_ptr<HugeStringCollection> removed;
    auto record =
        UndoRecord::Create(UndoRecord::Deletion, {block.firstLine, 0}, {block.lastLine, 1}, true);
    if (!DeleteColumn(block.firstLine, 0, {}, {}, lengths, removed)) return Fail();
    record->AttachRemovedText(std::move(removed));
    RecordEdit(std::move(record), false, false);
    mergeAllowed = false;
    RepaintLines(block.firstLine, n, 0);
    if (CellColumns()) block = FollowIndent(block, lengths, -1);
    // A caret at the end of a shortened line stays at its end.
    TextPosition caret = view.Caret();
    if (!view.FreeCaretMovement() && caret.column > lines.LineLength(caret.line)) {
        view.MoveCaret({caret.line, lines.LineLength(caret.line)}, false);
        // Moving the caret clears the block, so it is marked again for the next repetition.
        view.SetBlock(block);
    }
    SetModified();
    return true;
}

// Exchanges length bytes at a position for text without moving the caret. It returns false without
// a beep, so callers that replace many places decide themselves what to report.
bool TextEditing::ReplaceInLine(TextPosition at, int length, std::string_view text, bool repaint) {
    if (!Ready()) return false;
    LineStore& lines = Lines();
    if (at.line < 0 || at.line >= lines.LineCount() || at.column < 0 || length < 0) return false;
    std::string_view old = Text(lines, at.line);
    size_t column = static_cast<size_t>(at.column);
    size_t gone = static_cast<size_t>(length);
    if (column + gone > old.size()) return false;
    // Subtracted first: gone is known to fit into the old line, so the unsigned value cannot drop
    // below zero.
    size_t newSize = old.size() - gone + text.size();
    if (newSize > static_cast<size_t>(MaxLine)) return false;
    // Nothing out and nothing in: successful, and neither a record nor the modified mark results.
    if (gone == 0 && text.empty()) return true;
    // The old line passes into the undo record as it is (no copy).
    Item item = nullptr;
    if (!HugeStringCollection::MakeString(old.substr(0, column), text, old.substr(column + gone),
                                          item))
        return false;
    return PutReplacement(at, length, static_cast<int>(text.size()), item, repaint);
}

// Takes over item whatever the outcome: on failure it is freed, here or in PutReplacement, so the
// caller must not use it again.
bool TextEditing::ReplaceLine(int32_t line, Item item, bool repaint) {
    LineStore& lines = Lines();
    if (!Ready() || line < 0 || line >= lines.LineCount() ||
        HugeStringCollection::StringOf(item).size() > static_cast<size_t>(MaxLine)) {
        HugeStringCollection::FreeString(item);
        return false;
    }
    return PutReplacement({line, 0}, lines.LineLength(line),
                          static_cast<int>(HugeStringCollection::StringOf(item).size()), item,
                          repaint);
}

// Shared end of both replacements: swaps the items, moves the bookmarks as for a deletion followed
// by an insertion, and hands the old item to the history.
bool TextEditing::PutReplacement(TextPosition at, int length, int inserted, Item item,
                                 bool repaint) {
    LineStore& lines = Lines();
    Item oldItem = lines.ItemAt(at.line);
    if (!lines.PutLine(at.line, item)) {
        HugeStringCollection::FreeString(item);
        return false;
    }
    // Copied before the two adjustments, because undo puts the marks back as a whole; marks inside
    // the replaced range could not be computed back.
    const Bookmarks before = bookmarks;
    if (length > 0) bookmarks.AdjustStream(false, at, {at.line, at.column + length});
    if (inserted > 0) bookmarks.AdjustStream(true, at, {at.line, at.column + inserted});
    // The line's old item goes into the record: the line no longer holds it.
    RecordLineSwap(at.line, oldItem, at, before);
    mergeAllowed = false;
    if (repaint) {
        view.LineWidened(at.line);
        view.Repaint(at.line, at.column, false);
    }
    SetModified();
    return true;
}

// Goes through TypeChar, since TypeUnicode ignores control characters. As with other typed bytes,
// overwrite mode replaces the first character of the line.
bool TextEditing::FormFeed() {
    if (!Ready()) return false;
    TextPosition caret = view.Caret();
    view.MoveCaret({caret.line, 0}, false);
    return TypeChar(FormFeedByte);
}

std::string TextEditing::StampText(Stamp which) {
    // The clock is read once for both parts, so that a date and a time taken around midnight still
    // belong together.
    LocalTime now = CurrentClock().Now();
    char date[32];
    char time[16];
    // Day and month have two digits, the hour does not: day 5 of month 3 starts "05.03.", and
    // seven minutes past nine is "9:07".
    std::snprintf(date, sizeof date, "%02d.%02d.%d", now.day, now.month, now.year);
    std::snprintf(time, sizeof time, "%d:%02d", now.hour, now.minute);
    switch (which) {
    case Stamp::Date:
        return date;
    case Stamp::Time:
        return time;
    case Stamp::DateAndTime:
        break;
    }
    return std::string(date) + "   " + time;
}

bool TextEditing::InsertStamp(Stamp which) {
    auto pieces = NewCollection(1);
    if (!pieces || !pieces->AddString(StampText(which))) return Fail();
    return InsertLines(std::move(pieces));
}

// ------------------------------------------------------------------------ undo

void TextEditing::ResetHistory() {
    // Unlike a change of document in Ready, this leaves the bookmarks alone.
    undoList.Clear();
    redoList.Clear();
    mergeAllowed = false;
}

// While the flag is false, RecordEdit files the inverses in the redo list.
bool TextEditing::Undo() {
    recordToUndo = false;
    bool done = ProcessList(undoList, redoList);
    recordToUndo = true;
    return done;
}

// The inverses go to the undo list like ordinary edits; redoing keeps RecordEdit from clearing the
// redo list while records are still being taken from it.
bool TextEditing::Redo() {
    redoing = true;
    bool done = ProcessList(redoList, undoList);
    redoing = false;
    return done;
}

// Opens a step that collects the following records as parts of one undo entry. Nested calls are
// only counted, so a command that uses steps can be part of a larger one.
void TextEditing::BeginStep() {
    if (stepDepth++ > 0) return;
    step = UndoRecord::CreateCompound(UndoRecord::Step, view.Caret());
    // Kept whole, so that undoing the step can set the bookmarks back at once whatever its parts
    // did to them.
    step->marksBefore = bookmarks;
    stepLost = false;
}

void TextEditing::EndStep() {
    // A call without an open step is ignored, and only the outermost call closes it.
    if (stepDepth == 0 || --stepDepth > 0) return;
    // This also leaves step null, which sends later records straight to the lists again.
    // recordsPushed is not raised below, because the parts were counted when they were added.
    std::unique_ptr<UndoRecord> made = std::move(step);
    UndoList& target = recordToUndo ? undoList : redoList;
    mergeAllowed = false;
    if (stepLost) {
        // Part of the command could not be recorded: its history cannot be
        // kept consistently (the edits stand).
        target.Clear();
        return;
    }
    if (made->parts.empty()) return;
    // A single part needs no wrapping and is pushed as the ordinary record it is.
    if (made->parts.size() == 1) {
        std::unique_ptr<UndoRecord> only = std::move(made->parts.front());
        target.Push(std::move(only));
    } else {
        target.Push(std::move(made));
    }
}

// In an open step the newest record is its last part; the lists are not yet touched then.
UndoRecord* TextEditing::NewestRecord() {
    if (step) return step->parts.empty() ? nullptr : step->parts.back().get();
    return (recordToUndo ? undoList : redoList).Newest();
}

std::unique_ptr<UndoRecord> TextEditing::TakeNewestRecord() {
    if (step) {
        if (step->parts.empty()) return nullptr;
        std::unique_ptr<UndoRecord> newest = std::move(step->parts.back());
        step->parts.pop_back();
        return newest;
    }
    return (recordToUndo ? undoList : redoList).Pop();
}

// Reverses the newest edit and forgets it: the record leaves the history, and discardRecords keeps
// its inverse out of both lists.
void TextEditing::TakeBackLastEdit() {
    std::unique_ptr<UndoRecord> newest = TakeNewestRecord();
    if (!newest) return;
    discardRecords = true;
    Invert(*newest);
    discardRecords = false;
}

// Records that one line got a new item and takes over the former one: it goes into a record or is
// freed. In a step, consecutive swaps share one record, so replacing in thousands of lines does
// not make thousands of records.
void TextEditing::RecordLineSwap(int32_t line, Item former, TextPosition caret,
                                 const Bookmarks& marksBefore) {
    if (discardRecords) {
        HugeStringCollection::FreeString(former);
        return;
    }
    UndoRecord* last = step && !step->parts.empty() ? step->parts.back().get() : nullptr;
    // A record with spans describes whole ranges (see ReplaceLines). The two forms are not mixed,
    // because the presence of spans decides how InvertLines reads the entries.
    if (last && last->kind == UndoRecord::Lines && last->spans.empty() &&
        step->kind == UndoRecord::Step) {
        // This path does not go through RecordEdit and therefore has to drop the redo list itself.
        if (recordToUndo && !redoing) redoList.Clear();
        if (last->lineNumbers.back() == line) {
            // The entry already holds the line as it was before the step.
            HugeStringCollection::FreeString(former);
            return;
        }
        // The record's own memory counts against the reserve as it grows.
        constexpr size_t MeasureEvery = 4096; // entries
        // The memory is measured only when the number of entries is a multiple of 4096; for the
        // entries in between the comparison is skipped.
        bool room = last->lineNumbers.size() % MeasureEvery != 0 ||
                    AvailableMemory() >= UndoRecord::MemoryReserve;
        if (!room || !last->AddLine(line, former)) {
            // The edit stands, but the line's old text is gone, so EndStep clears the history.
            HugeStringCollection::FreeString(former);
            stepLost = true;
        }
        return;
    }
    auto record = UndoRecord::CreateCompound(UndoRecord::Lines, caret);
    record->marksBefore = marksBefore;
    if (record->kind == UndoRecord::Lines && !record->AddLine(line, former))
        record->kind = UndoRecord::NotRecordable;
    // A record that is not of this kind has not taken the item over, so it is freed here.
    // RecordEdit then treats the record as a gap in the history.
    if (record->kind != UndoRecord::Lines) HugeStringCollection::FreeString(former);
    RecordEdit(std::move(record), false, false);
}

namespace {

// Where the bookmarks of lines first.. go when line first + i is taken from
// line first + from[i].
void MoveMarksByOrder(Bookmarks& marks, int32_t first, const std::vector<uint32_t>& from) {
    std::array<TextPosition, Bookmarks::Count> moved;
    bool any = false;
    for (int n = 0; n < Bookmarks::Count; ++n) {
        moved[static_cast<size_t>(n)] = marks.Get(n);
        TextPosition p = marks.Get(n);
        any = any || (p.line >= first && static_cast<size_t>(p.line - first) < from.size());
    }
    // Without a mark in the range the long loop over all its lines is spared.
    if (!any) return;
    for (size_t i = 0; i < from.size(); ++i) {
        for (int n = 0; n < Bookmarks::Count; ++n) {
            TextPosition p = marks.Get(n);
            if (p.line == first + static_cast<int32_t>(from[i]))
                moved[static_cast<size_t>(n)].line = first + static_cast<int32_t>(i);
        }
    }
    for (int n = 0; n < Bookmarks::Count; ++n) marks.Set(n, moved[static_cast<size_t>(n)]);
}

// The bookmarks after `inserted` lines took the place of `removed` lines at
// first: those in the replaced lines stay in the new ones (clamped to the
// lines and their lengths), those below move with their text.
void MoveMarksByLines(Bookmarks& marks, const LineStore& lines, int32_t first, int32_t removed,
                      int32_t inserted) {
    for (int n = 0; n < Bookmarks::Count; ++n) {
        TextPosition p = marks.Get(n);
        if (p.line < first) continue;
        if (p.line >= first + removed) {
            p.line += inserted - removed;
        } else {
            p.line = first + std::min(p.line - first, std::max(0, inserted - 1));
            p.column = std::min(p.column, lines.LineLength(p.line));
        }
        marks.Set(n, p);
    }
}

} // namespace

bool TextEditing::ReplaceLines(int32_t first, int32_t count,
                               std::unique_ptr<HugeStringCollection> made) {
    // Replaces count lines by the lines of made, at least one on each side. Items move in both
    // directions without copying. False means that nothing changed; after success made holds only
    // null slots. The view is not told of the new line count and nothing is repainted here.
    if (!Ready() || !made) return false;
    LineStore& store = Lines();
    const int32_t m = made->itemCount();
    if (m < 1 || count < 1 || first < 0 || static_cast<int64_t>(first) + count > store.LineCount())
        return false;
    if (static_cast<int64_t>(store.LineCount()) - count + m > LineStore::MaxLineCount) return false;
    for (int32_t k = 0; k < m; ++k)
        if (HugeStringCollection::StringOf(made->At(k)).size() > static_cast<size_t>(MaxLine))
            return false;
    if (m > count && !Reserve(store, m - count)) return false;
    // The entry joins the open step's last record when that one replaces
    // line ranges too.
    UndoRecord* last = step && !step->parts.empty() ? step->parts.back().get() : nullptr;
    // Stays null when the entry joins the record that is already part of the step; only a new
    // record is filed at the end.
    std::unique_ptr<UndoRecord> record;
    if (!(last && last->kind == UndoRecord::Lines && !last->spans.empty() && !discardRecords)) {
        record = UndoRecord::CreateCompound(UndoRecord::Lines, {first, 0});
        record->marksBefore = bookmarks;
        last = record.get();
    }
    // Tells whether the old lines can be kept for undo. If not, the replacement still takes place
    // and the old lines are freed.
    bool keep = last->kind == UndoRecord::Lines && !discardRecords;
    if (keep && last->lineNumbers.size() % 4096 == 4095)
        keep = AvailableMemory() >= UndoRecord::MemoryReserve;
    if (keep) {
        try {
            // Room for this entry's lines, growing geometrically: one entry
            // per paragraph must not copy the items of all before it.
            std::vector<Item>& items = last->lineItems;
            const size_t needed = items.size() + static_cast<size_t>(count);
            if (needed > items.capacity()) items.reserve(std::max(needed, 2 * items.capacity()));
            last->spans.push_back({m, count});
            last->lineNumbers.push_back(first);
        } catch (const std::bad_alloc&) {
            // If the second push failed, the first is taken back: spans and lineNumbers must stay
            // of equal length, as they are read by the same index.
            if (last->spans.size() > last->lineNumbers.size()) last->spans.pop_back();
            keep = false;
        }
    }
    // All old items are taken before any slot is removed, while first + k still names the right
    // line.
    for (int32_t k = 0; k < count; ++k) {
        Item old = store.At(first + k);
        if (keep)
            last->lineItems.push_back(old); // reserved
        else
            HugeStringCollection::FreeString(old);
    }
    // Removed at one place and inserted there: the gap of the line index
    // stays where it is.
    for (int32_t k = 0; k < count; ++k) store.RemoveAt(first);
    for (int32_t k = 0; k < m; ++k) {
        (void)store.InsertAt(first + k, made->At(k)); // the room is reserved
        (void)made->PutAt(k, nullptr);                // a slot of made: cannot fail
    }
    MoveMarksByLines(bookmarks, store, first, count, m);
    if (!keep) {
        if (!discardRecords) {
            // An entry missing from a joined record spoils the step; a record of its own is marked
            // instead, and RecordEdit draws the consequence.
            if (step && !record) stepLost = true;
            if (record) record->kind = UndoRecord::NotRecordable;
        }
    }
    if (record) RecordEdit(std::move(record), false, false);
    mergeAllowed = false;
    SetModified();
    return true;
}

// Called after the caller has reordered the lines; only the bookmarks and the history are brought
// up to date. from[i] is the place, counted from first, where the line now at first + i stood
// before.
void TextEditing::RecordLineOrder(int32_t first, std::vector<uint32_t> from) {
    if (!Ready()) return;
    auto record = UndoRecord::CreateCompound(UndoRecord::Order, {first, 0});
    // The marks are saved before they move, and from is used for moving them before the record
    // takes it over.
    record->marksBefore = bookmarks;
    MoveMarksByOrder(bookmarks, first, from);
    if (record->kind == UndoRecord::Order) record->order = std::move(from);
    mergeAllowed = false;
    SetModified();
    RecordEdit(std::move(record), false, false);
}

bool TextEditing::InvertLines(UndoRecord& record) {
    // Undoes the entries from the last to the first, because each line number counts in the text
    // as it was when its entry was made; earlier entries may have shifted it.
    LineStore& lines = Lines();
    const int32_t n = record.EntryCount();
    // Check every entry against the line count first, so that a record that
    // does not fit the text changes nothing.
    int64_t count = lines.LineCount();
    // The largest line count reached on the way, which can exceed both the first and the final
    // one. Room is reserved for it, so no insertion in between can fail.
    int64_t most = count;
    for (int32_t i = n - 1; i >= 0; --i) {
        int32_t at = record.lineNumbers[static_cast<size_t>(i)];
        if (at < 0 || at + static_cast<int64_t>(record.SpanInserted(i)) > count) return false;
        // Undoing an entry takes its inserted lines out and puts the removed ones back: 100 lines
        // with an entry of 1 for 5 become 104.
        count += record.SpanRemoved(i) - record.SpanInserted(i);
        most = std::max(most, count);
    }
    if (most > LineStore::MaxLineCount) return false;
    if (most > lines.LineCount() && !Reserve(lines, static_cast<int32_t>(most - lines.LineCount())))
        return false;
    auto inverse = UndoRecord::CreateCompound(UndoRecord::Lines, record.Start());
    inverse->marksBefore = bookmarks;
    bool keep = inverse->kind == UndoRecord::Lines && !discardRecords;
    if (keep) {
        try {
            size_t taken = 0;
            // Counts all lines about to leave the store. With the room reserved here, none of the
            // push_back calls below can fail halfway through the changes.
            for (int32_t i = 0; i < n; ++i) taken += static_cast<size_t>(record.SpanInserted(i));
            inverse->lineNumbers.reserve(static_cast<size_t>(n));
            inverse->lineItems.reserve(taken);
            if (!record.spans.empty()) inverse->spans.reserve(static_cast<size_t>(n));
        } catch (const std::bad_alloc&) {
            keep = false;
        }
    }
    const bool countChanges = !record.spans.empty();
    // The items of all entries lie one behind the other. Going backwards, entries that removed 2
    // and 3 lines use items 2 to 4 and then 0 to 1.
    size_t itemEnd = record.lineItems.size();
    int32_t lowest = INT32_MAX;
    int32_t widest = -1;
    size_t widestSize = 0;
    for (int32_t i = n - 1; i >= 0; --i) {
        const int32_t at = record.lineNumbers[static_cast<size_t>(i)];
        const int32_t inserted = record.SpanInserted(i);
        const int32_t removed = record.SpanRemoved(i);
        const size_t itemStart = itemEnd - static_cast<size_t>(removed);
        if (keep) {
            inverse->lineNumbers.push_back(at);
            // The numbers change places, since what was put in is now taken out. The inverse lists
            // its entries in the order of this loop, so undoing it runs the other way round again.
            if (countChanges) inverse->spans.push_back({removed, inserted});
        }
        // Without spans each entry stands for one line against one, and the items are exchanged in
        // place without moving the lines below.
        if (!countChanges) {
            Item current = lines.At(at);
            (void)lines.PutLine(at, record.lineItems[itemStart]); // the line the record changed
            if (keep)
                inverse->lineItems.push_back(current);
            else
                HugeStringCollection::FreeString(current);
        } else {
            for (int32_t k = 0; k < inserted; ++k) {
                Item current = lines.At(at + k);
                if (keep)
                    inverse->lineItems.push_back(current);
                else
                    HugeStringCollection::FreeString(current);
            }
            for (int32_t k = 0; k < inserted; ++k) lines.RemoveAt(at);
            for (int32_t k = 0; k < removed; ++k)
                (void)lines.InsertAt(
                    at + k, record.lineItems[itemStart + static_cast<size_t>(k)]); // reserved
        }
        for (int32_t k = 0; k < removed; ++k) {
            // The longest line put back is remembered, so that the view is told once instead of
            // for each line.
            size_t size = LineItem::Length(record.lineItems[itemStart + static_cast<size_t>(k)]);
            if (widest < 0 || size > widestSize) {
                widestSize = size;
                widest = at + k;
            }
            // The store owns the string now; the record must not free it when it is destroyed.
            record.lineItems[itemStart + static_cast<size_t>(k)] = nullptr; // now the store's
        }
        lowest = std::min(lowest, at);
        itemEnd = itemStart;
    }
    record.lineItems.clear();
    record.lineNumbers.clear();
    // Set back as a whole rather than adjusted entry by entry. The inverse has saved the present
    // marks above, so redo restores them too.
    bookmarks = record.marksBefore;
    if (!keep && !discardRecords) inverse->kind = UndoRecord::NotRecordable;
    RecordEdit(std::move(inverse), false, false);
    if (countChanges) view.LineCountChanged();
    if (widest >= 0 && widest < lines.LineCount()) view.LineWidened(widest);
    if (lowest != INT32_MAX) view.Repaint(lowest, 0, n > 1 || countChanges);
    TextPosition caret = record.Start();
    // The caret was stored for the text before the edit and is fitted to the lines that exist now.
    caret.line = std::clamp(caret.line, 0, lines.LineCount() - 1);
    caret.column = std::clamp(caret.column, 0, lines.LineLength(caret.line));
    MoveCaretAfterEdit(caret);
    SetModified();
    return true;
}

bool TextEditing::InvertOrder(UndoRecord& record) {
    LineStore& lines = Lines();
    const int32_t first = record.startLine;
    const std::vector<uint32_t>& from = record.order;
    if (first < 0 || first + static_cast<int64_t>(from.size()) > lines.LineCount()) return false;
    // The items are read into a list first, since writing them straight to their places would
    // overwrite slots not yet read.
    std::vector<Item> current;
    std::vector<uint32_t> back;
    try {
        current.resize(from.size());
        back.resize(from.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t i = 0; i < from.size(); ++i) current[i] = lines.At(first + static_cast<int32_t>(i));
    for (size_t i = 0; i < from.size(); ++i) {
        (void)lines.PutLine(first + static_cast<int32_t>(from[i]), current[i]); // inside the run
        // The way back for redo: from {2, 0, 1} turns C, A, B into A, B, C, and back becomes {1,
        // 2, 0}, which leads to C, A, B again.
        back[from[i]] = static_cast<uint32_t>(i);
    }
    // Swapping with an empty vector really gives the memory back, which clear() would not, before
    // the inverse is created.
    std::vector<Item>().swap(current);
    auto inverse = UndoRecord::CreateCompound(UndoRecord::Order, {first, 0});
    inverse->marksBefore = bookmarks;
    if (inverse->kind == UndoRecord::Order) inverse->order = std::move(back);
    bookmarks = record.marksBefore;
    RecordEdit(std::move(inverse), false, false);
    SetModified();
    view.Repaint(first, 0, true);
    MoveCaretAfterEdit({first, 0});
    return true;
}

bool TextEditing::InvertStep(UndoRecord& record) {
    // The inverses form one step again; the caret moves once, at the end.
    DisplayOptions& display = view.Display();
    // The former value is kept, because the step may itself be undone inside a larger bulk update.
    const bool bulk = display.bulkUpdate;
    display.bulkUpdate = true;
    // Opened before the parts are inverted, so that the new step saves the bookmarks as they are
    // now, for redo.
    BeginStep();
    bool all = true;
    // Backwards, as each part was recorded in the text its predecessors had left. A part that
    // fails does not stop the rest.
    for (auto part = record.parts.rbegin(); part != record.parts.rend(); ++part)
        if (!Invert(**part)) all = false;
    EndStep();
    // Comes after the parts, whose own adjustments of the bookmarks it overrides.
    bookmarks = record.marksBefore;
    // Has to come before the caret is placed: with bulkUpdate still on, only the caret's fields
    // would change.
    display.bulkUpdate = bulk;
    LineStore& lines = Lines();
    TextPosition caret = record.Start();
    caret.line = std::clamp(caret.line, 0, lines.LineCount() - 1);
    caret.column = std::clamp(caret.column, 0, lines.LineLength(caret.line));
    view.Repaint(0, 0, true);
    MoveCaretAfterEdit(caret);
    return all;
}

// Takes one undo step from list and inverts it; Invert files the inverses in other. A chained
// record belongs together with the one below it, so the loop goes on until a record without the
// flag. In an open step this is refused.
bool TextEditing::ProcessList(UndoList& list, UndoList& other) {
    if (!Ready() || list.IsEmpty() || step) return false;
    view.SetBlock(Block::At(view.Caret()));
    mergeAllowed = false;
    bool first = true;
    for (;;) {
        std::unique_ptr<UndoRecord> record = list.Pop();
        int before = recordsPushed;
        // A record that does not fit the text is lost with a beep; the rest of the chain is still
        // worked through.
        if (!Invert(*record)) view.Beep();
        // The inverses of a chain form a chain again, so that redoing (or
        // undoing the redo) takes the whole step at once.
        if (!first && recordsPushed > before && other.Newest()) other.Newest()->chained = true;
        // The first inverse stays unchained, as it lies at the bottom and must not pull older
        // records along. For an overwrite, undo pushes the deletion of the new character and,
        // chained on top, the insertion of the old one; redo takes both.
        if (recordsPushed > before) first = false;
        if (!record->chained || list.IsEmpty()) break;
    }
    mergeAllowed = false;
    return true;
}

// Applies the opposite of a record to the text and files that opposite as a new record. The text
// must be as it was right after the recorded edit, which the order of the lists provides. The
// record is used up, as its strings may move into the store.
bool TextEditing::Invert(UndoRecord& record) {
    if (record.kind == UndoRecord::Lines) return InvertLines(record);
    if (record.kind == UndoRecord::Order) return InvertOrder(record);
    if (record.kind == UndoRecord::Step) return InvertStep(record);
    LineStore& lines = Lines();
    TextPosition start = record.Start();
    if (record.kind == UndoRecord::Insertion) {
        std::unique_ptr<HugeStringCollection> removed;
        auto inverse = UndoRecord::Create(UndoRecord::Deletion, start, record.End(), record.column);
        if (record.column) {
            int32_t n = record.LineSpan();
            std::vector<uint16_t> lengths(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i)
                lengths[static_cast<size_t>(i)] = static_cast<uint16_t>(record.LineLength(i));
            if (!DeleteColumn(record.startLine, record.startColumn, record.columns, record.pads,
                              lengths, removed))
                return false;
            // DeleteColumn has removed the padding without saving it. The inverse keeps its size,
            // so that redo can write the blanks again.
            inverse->pads = record.pads;
            inverse->columns = record.columns;
            RepaintLines(record.startLine, n, record.pads.empty() ? record.startColumn : 0);
        } else {
            if (!DeleteStream(start, record.End(), removed)) return false;
            if (record.endLine > record.startLine) view.LineCountChanged();
            view.Repaint(start.line, start.column, record.endLine > record.startLine);
        }
        inverse->AttachRemovedText(std::move(removed));
        RecordEdit(std::move(inverse), false, false);
        MoveCaretAfterEdit(start);
        SetModified();
        return true;
    }
    // A deletion without its text cannot be undone, and other kinds have no inverse.
    if (record.kind != UndoRecord::Deletion || !record.removedText) return false;
    HugeStringCollection& text = *record.removedText;
    int32_t n = text.itemCount();
    if (n == 0) return false;
    TextPosition end;
    if (record.column) {
        std::vector<uint16_t> lengths(static_cast<size_t>(n));
        // Determined as in InsertColumnLines: the list of lengths is kept only if the pieces
        // differ from the last one.
        bool uniform = true;
        int lastLength = static_cast<int>(HugeStringCollection::StringOf(text.At(n - 1)).size());
        for (int32_t i = 0; i < n; ++i) {
            int length = static_cast<int>(HugeStringCollection::StringOf(text.At(i)).size());
            lengths[static_cast<size_t>(i)] = static_cast<uint16_t>(length);
            if (length != lastLength) uniform = false;
        }
        if (!InsertColumn(record.startLine, record.startColumn, record.columns, text, record.pads))
            return false;
        // The end is measured on the last line, at its own column, which in a window with cells
        // can differ from the first line's.
        end = {record.startLine + n - 1, record.Column(n - 1) + lastLength};
        auto inverse = UndoRecord::Create(UndoRecord::Insertion, start, end, true);
        inverse->pads = record.pads;
        inverse->columns = record.columns;
        if (!uniform) inverse->lengths = std::move(lengths);
        RecordEdit(std::move(inverse), false, false);
        for (int32_t i = 0; i < n; ++i) view.LineWidened(record.startLine + i);
        RepaintLines(record.startLine, n, record.pads.empty() ? record.startColumn : 0);
    } else {
        if (start.line < 0 || start.line >= lines.LineCount()) return false;
        // The middle strings of the record move into the store here, so the deleted text is not
        // copied a second time.
        if (!InsertStream(start, text, end)) return false;
        RecordEdit(UndoRecord::Create(UndoRecord::Insertion, start, end, false), false, false);
        if (end.line > start.line) view.LineCountChanged();
        view.LineWidened(start.line);
        view.LineWidened(end.line);
        view.Repaint(start.line, start.column, end.line > start.line);
    }
    // After a deletion is undone the caret stands behind the restored text; after an insertion is
    // undone it stands where the text began.
    MoveCaretAfterEdit(end);
    SetModified();
    return true;
}

} // namespace tarquel
