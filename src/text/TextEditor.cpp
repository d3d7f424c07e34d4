/*
 * Turns keys, typed characters, commands and clipboard text into edits of one window's text, and
 * keeps the caret, the marked block and the painted lines in step with them. The edits are done by
 * the editing core, which reads and sets the window's caret and block through Adapter. Marking is
 * a caret move with extend set: AfterCaretMove then stretches the block, and a move without extend
 * collapses it. Operations report failure by returning false, which the key and command handlers
 * turn into a beep. The text may be absent, so lines is tested before it is used.
 */
#include "text/TextEditor.h"

#include "base/CodePage.h"

#include "base/ClipboardService.h"
#include "base/CommandIds.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "base/Utf8.h"
#include "text/BlockLines.h"
#include "text/CaretMotion.h"
#include "text/CellBlock.h"
#include "text/ClipboardText.h"
#include "text/EditingOptions.h"
#include "text/EditingView.h"
#include "text/HtmlColouring.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"
#include "text/TextRework.h"
#include "text/WordChars.h"

#include <algorithm>

namespace tarquel {

namespace {

constexpr int EditorMargin = 6;
// Pixels, used in insert mode and with proportional fonts; otherwise the caret is as wide as a
// cell.
constexpr int InsertCaretWidth = 3;
// A block on one line narrower than this gives the search texts.
constexpr int MaxWordAtCaret = 79;

} // namespace

// The editing core's view of this window.
class TextEditor::Adapter final : public EditingView {
public:
    explicit Adapter(TextEditor& window) : editor(window) {}

    // Null as long as the window holds no text.
    LineStore* Store() override { return editor.lines.get(); }
    TextPosition Caret() const override { return {editor.caretLine, editor.caretColumn}; }
    void MoveCaret(TextPosition to, bool extend) override {
        editor.MoveCaretTo(to.column, to.line, extend);
    }
    // Unlike MoveCaret, this leaves the block alone; the core sets that separately through
    // SetBlock.
    void SetCaretFields(TextPosition to) override { editor.SetCaretFields(to); }
    Block GetBlock() const override { return editor.block; }
    void SetBlock(const Block& to) override { editor.SetBlock(to); }
    bool IsColumnMode() const override { return editor.IsColumnMode(); }
    bool FreeCaretMovement() const override { return editor.FreeCaretMovement(); }
    bool DosMode() const override { return editor.dosMode; }
    Charset TextCharset() const override { return editor.CurrentCharset(); }
    int TabWidth() const override { return editor.tabWidth; }
    DisplayOptions& Display() override { return editor.Options(); }
    EditingOptions& EditingSwitches() override { return editor.EditingSwitches(); }
    void Beep() override {
        // quiet is above zero inside Quietly, where the caller reports the failure itself.
        if (editor.quiet == 0) editor.host.Beep();
    }
    void Repaint(int32_t line, int column, bool wholeRest) override {
        editor.InvalidateFrom(line, column, wholeRest);
    }
    // Widths are measured in pixels but kept in scroll units, rounded up so that the last partly
    // filled unit can still be reached: 101 pixels at 8 per unit give (101 + 7) / 8 = 13. The unit
    // is held at 1 or more because it is a divisor.
    void LineWidened(int32_t line) override {
        std::string_view text = editor.LineText(line);
        if (text.empty()) return;
        int unit = std::max(1, editor.scroller.xUnit);
        int width = editor.Layout().Extent(text);
        editor.RaiseTextWidth((width + unit - 1) / unit);
    }
    // The range must be set before the host is told, as the host is handed the scroller itself. It
    // is never below 1: 10 lines give 8, 3 lines give 1, and a single line gives 1 instead of 0.
    void LineCountChanged() override {
        int32_t count = editor.LineCount();
        // Until the next sizing the last line cannot be scrolled to the top.
        editor.scroller.yRange = std::max<int32_t>(1, count > 2 ? count - 2 : count - 1);
        editor.host.ScrollerChanged(editor.scroller);
        editor.LineCountChanged();
    }
    void ModifiedChanged(bool modified) override {
        FrameNotice notice;
        notice.flag = modified;
        editor.Notify(NotifyModified, notice);
    }
    int PixelX(int32_t line, int column) const override { return editor.PixelX(line, column); }
    int ByteColumn(int32_t line, int display) const override {
        return editor.ByteColumn(line, display);
    }
    int ColumnAtTextPixel(int32_t line, int x) const override {
        // The core counts x from the left edge of the text, ColumnAtPixel from the edge of the
        // window, so the margin is added: x = 0 becomes 6.
        return editor.ColumnAtPixel(line, x + editor.margin);
    }
    int CellWidth() const override { return editor.cellWidth; }
    int WrapWidth() const override {
        // Keeps the margin and one cell free: a client width of 806 with cells of 8 and a margin
        // of 6 leaves 792 pixels for text.
        return editor.host.ClientRect().Width() - editor.cellWidth - editor.margin;
    }

private:
    // A plain reference: the window owns its adapter, so the two end together.
    TextEditor& editor;
};

// The core is built on *adapter, so adapter has to be declared before editing in the class:
// members are constructed in the order of declaration, whatever this list says. Adapter's
// constructor just stores the reference, so it may run while the window is still under
// construction. Given editing options are kept by pointer and must outlive the window; without
// them the window uses its own.
TextEditor::TextEditor(WindowHost& windowHost, std::string windowTitle,
                       const WindowKindSettings& settings, DisplayOptions* displayOptions,
                       EditingOptions* editingOptions)
    : TextView(windowHost, std::move(windowTitle), settings, displayOptions),
      switches(editingOptions ? editingOptions : &ownSwitches),
      adapter(std::make_unique<Adapter>(*this)), editing(*adapter) {
    SetKind(KindText);
    margin = EditorMargin;
    editing.SetAutoIndent(settings.autoIndent);
    // The wrap switches may have changed while no text editor was open.
    Options().wrapMode = static_cast<uint8_t>(WrapModeOf(switches->wrapOption));
    Options().wrapColumn = switches->wrapColumn;
    // Tags are coloured in files whose extension contains "HTM" (a new
    // document has none: its title has no dot).
    htmlTags = switches->htmlTags && IsHtmlPath(title);
}

// Adapter is a complete type only in this source, and a unique_ptr to it can be destroyed only
// where its type is complete.
TextEditor::~TextEditor() = default;

// Runs an operation with the core's beeps held back, so that its caller can beep once for the
// whole failure. A count is used, not a flag, so that a nested call does not switch the beeps back
// on when it ends: 1, 2, 1, 0.
template <class Operation> bool TextEditor::Quietly(Operation&& operation) {
    ++quiet;
    bool done = operation();
    --quiet;
    return done;
}

// ------------------------------------------------------------ window base

bool TextEditor::Save(const std::string& path, bool blockOnly, int lineEndKind) {
    if (!TextView::Save(path, blockOnly, lineEndKind)) return false;
    // Saving only the block leaves the rest of the text unsaved, so the modified state stays as it
    // is.
    if (!blockOnly) editing.ClearModified();
    return true;
}

bool TextEditor::Undo() {
    return editing.Undo();
}

bool TextEditor::Redo() {
    return editing.Redo();
}

bool TextEditor::Copy() {
    // Having nothing marked is no failure: true keeps the callers from beeping.
    if (!lines || block.IsEmpty()) return true;
    // The text is built once, where the clipboard keeps it; other programs
    // read it through this window's character set.
    BlockClipboardSource text(*lines, block, IsColumnMode(), false, CurrentCharset(), tabWidth);
    if (!text.HasText()) return false;
    return Clipboard().SetText(text, CurrentCharset());
}

bool TextEditor::Cut() {
    if (!lines || block.IsEmpty()) return true;
    // The block is deleted only after the clipboard has taken it; a failed copy leaves the text as
    // it was.
    if (!Copy()) return false;
    return DeleteBlock();
}

bool TextEditor::CanPaste() const {
    return Clipboard().HasText();
}

// Returns true when there is nothing to paste, and false when the clipboard, the conversion to
// lines or the insertion fails. The text is fully converted before the first change to the
// document, so an early failure leaves that untouched.
bool TextEditor::Paste() {
    if (!lines || !Clipboard().HasText()) return true;
    std::string bytes;
    bool exact = false;
    if (!Clipboard().GetText(bytes, exact)) return false;
    // Another program's text arrives as characters and is encoded into this
    // window's set, exactly as typed keys are; the program's own copies are
    // bytes already and stay as they are.
    size_t lacking = 0;
    // A UTF-8 window takes the characters as they come.
    if (!exact && !utf8) bytes = Utf8ToCodePage(bytes, dosMode, lacking);
    // Text that starts with a zero byte counts as empty, even if more bytes follow.
    if (bytes.empty() || bytes.front() == '\0') return true;
    auto pasted = ClipboardTextToLines(bytes, fileOptions.crlfOnly);
    if (!pasted) return false;
    // Frees the bytes before the insertion, since swapping with a temporary gives up the buffer
    // where clear() may keep it. Otherwise a large paste would be held in memory twice while it is
    // inserted.
    std::string().swap(bytes);
    if (!InsertLines(std::move(pasted))) return false;
    // The paste goes on with "?" for each character the set lacks; the user
    // is told how many there were.
    if (lacking > 0) {
        std::string text(String(LackingCharactersText));
        std::string count = std::to_string(lacking);
        // Only the first "%s" is replaced; a message without one is shown as it is.
        size_t at = text.find("%s");
        if (at != std::string::npos) text.replace(at, 2, count);
        Messages().Show(Caption(InfoCaptionText), text, MessageIcon::Information,
                        MessageButtons::Ok);
    }
    return true;
}

// Silent when it fails, so the caller has to beep. The key handlers call the core's DeleteBlock
// directly instead, where the core's own beep is heard.
bool TextEditor::DeleteBlock() {
    return Quietly([this] { return editing.DeleteBlock(); });
}

bool TextEditor::InsertLines(std::unique_ptr<HugeStringCollection> newLines, bool asStream) {
    return Quietly([&] { return editing.InsertLines(std::move(newLines), asStream); });
}

// Reading errors go back to the caller in messageId and do not beep here; only a failed insertion
// does. After an attempted insertion the returned lines are null, because their ownership has
// moved to the core.
InsertedFile TextEditor::InsertFile(const std::string& path, bool asStream) {
    InsertedFile file = ReadInsertFile(path, fileOptions);
    // The inserted file's byte-order mark is no character of its text.
    if (utf8 && file.lines && file.lines->itemCount() > 0) {
        std::string_view first = file.lines->StringAt(0);
        HugeCollection::Item marked = file.lines->At(0);
        HugeCollection::Item rest = nullptr;
        // rest stays null when the mark is the whole first line. If the shortened string cannot be
        // made, the condition fails and the line keeps its mark.
        if (first.starts_with(Utf8ByteOrderMark) &&
            (first.size() == Utf8ByteOrderMark.size() ||
             HugeStringCollection::MakeString(first.substr(Utf8ByteOrderMark.size()), rest))) {
            (void)file.lines->PutAt(0, rest); // the first line, there: cannot fail
            // The old string is freed last, because first is a view into it and the new string is
            // copied from that view.
            HugeStringCollection::FreeString(marked);
        }
    }
    if (file.lines && file.messageId == 0 && !InsertLines(std::move(file.lines), asStream))
        host.Beep();
    return file;
}

void TextEditor::ToggleInsertMode() {
    editing.SetInsertMode(!editing.InsertMode());
    RecreateCaret();
    if (active) {
        FrameNotice notice;
        notice.flag = editing.InsertMode();
        Notify(NotifyInsertMode, notice);
    }
}

// Finds the column on another line that lies under the caret. With "éé" before the caret, its byte
// column is 4 but its cell is 2, so on a line "abcdef" the result is byte column 2, not 4.
int TextEditor::ColumnBelow(int32_t line) const {
    // A UTF-8 line keeps the caret's cell, never a byte column of another line.
    return utf8 ? ByteColumn(line, DisplayColumn(caretLine, caretColumn)) : caretColumn;
}

void TextEditor::GotoStart(bool extend) {
    if (!lines) return;
    // While a column block is being extended, the caret keeps its column, so the rectangle grows
    // in height and keeps its sides. Going to column 0 would change its width as well.
    if (IsColumnMode() && extend && HasBlock())
        MoveCaretTo(ColumnBelow(0), 0, true);
    else
        MoveCaretTo(0, 0, extend);
}

void TextEditor::GotoEnd(bool extend) {
    if (!lines) return;
    TextPosition end = DocumentEnd(*lines);
    if (IsColumnMode() && extend && HasBlock())
        MoveCaretTo(ColumnBelow(end.line), end.line, true);
    else
        MoveCaretTo(end.column, end.line, extend);
}

// Marks by moving the caret to the first position and then extending to the last, so the caret
// ends at the last one. The range may run backwards. Columns count from 1, as lines do, while the
// caret's fields count from 0.
void TextEditor::MarkRange(int firstColumn, int lastColumn, int64_t fromLine, int64_t toLine) {
    if (!lines) return;
    // Lines from 1; one beyond the text's either end still moves the caret there.
    const int32_t firstLine = LineWithinReach(fromLine - 1) + 1;
    const int32_t lastLine = LineWithinReach(toLine - 1) + 1;
    // Both given columns are to be inside the range: the end that lies later
    // in the text is moved one further (a whole character in a UTF-8 window,
    // whose column block compares cells).
    auto further = [this](int32_t line, int& column) {
        std::string_view text = LineText(line - 1);
        if (!utf8 || column < 1 || static_cast<size_t>(column) > text.size())
            ++column;
        else
            column = static_cast<int>(NextClusterStart(text, static_cast<size_t>(column - 1))) + 1;
    };
    if (IsColumnMode()) {
        // A rectangle has a left and a right side whatever the order of the lines, so the columns
        // decide here. In a UTF-8 window they are compared as cells, since byte columns of
        // different lines do not line up.
        bool lastRight = utf8 ? DisplayColumn(lastLine - 1, lastColumn - 1) >=
                                    DisplayColumn(firstLine - 1, firstColumn - 1)
                              : lastColumn >= firstColumn;
        if (lastRight)
            further(lastLine, lastColumn);
        else
            further(firstLine, firstColumn);
    } else if (lastLine > firstLine || (lastLine == firstLine && lastColumn >= firstColumn)) {
        further(lastLine, lastColumn);
    } else {
        further(firstLine, firstColumn);
    }
    MoveCaretTo(firstColumn - 1, firstLine - 1, false);
    MoveCaretTo(lastColumn - 1, lastLine - 1, true);
}

void TextEditor::ClearBlock() {
    // The old lines must be invalidated before block is overwritten, as their numbers are lost
    // afterwards.
    if (!block.IsEmpty()) InvalidateLines(block.firstLine, block.lastLine);
    block = Block::At({caretLine, caretColumn});
}

bool TextEditor::IsEmpty() const {
    // A text without content still has one line, of length 0, so the line count alone does not
    // tell.
    return !lines || (lines->LineCount() == 1 && lines->LineLength(0) == 0);
}

int TextEditor::CaretWidth() const {
    return editing.InsertMode() || !fixedPitch ? InsertCaretWidth : cellWidth;
}

bool TextEditor::IsColumnMode() const {
    // A UTF-8 window's column block is a rectangle of cells (CellBlock.h).
    return switches->columnBlockMode && fixedPitch;
}

bool TextEditor::FreeCaretMovement() const {
    // WordLeft and WordRight suspend free movement during their own caret move, whatever the
    // switches say.
    return !freeCaretSuspended && switches->FreeCaretMovement();
}

// ------------------------------------------------------------------ keys

bool TextEditor::KeyDown(KeyCode key, KeyModifiers modifiers) {
    if (!lines || host.IsMinimised()) return false;
    bool extend = modifiers.shift;
    switch (key) {
    case KeyCode::Left:
    case KeyCode::Right:
        if (!modifiers.control) break;
        if (key == KeyCode::Left)
            WordLeft(extend);
        else
            WordRight(extend, false);
        return true;
    case KeyCode::Return:
        editing.TypeChar('\r');
        return true;
    case KeyCode::Tab:
        if (modifiers.control) return false; // window switching
        editing.TypeChar('\t');
        return true;
    case KeyCode::Escape:
        return true;
    case KeyCode::Backspace:
        // A marked block takes precedence over the character and word forms.
        if (HasBlock()) {
            editing.DeleteBlock();
        } else if (modifiers.control && caretColumn != 0) {
            WordLeft(true);
            editing.DeleteBlock();
        } else {
            editing.DeleteChar(true);
        }
        return true;
    case KeyCode::Delete:
        if (modifiers.shift && !modifiers.control) {
            if (!Cut()) host.Beep();
        } else if (HasBlock()) {
            editing.DeleteBlock();
        } else if (modifiers.control && caretColumn < lines->LineLength(caretLine)) {
            WordRight(true, false);
            editing.DeleteBlock();
        } else {
            editing.DeleteChar(false);
        }
        return true;
    case KeyCode::Insert:
        if (modifiers.shift && !modifiers.control) {
            if (!Paste()) host.Beep();
        } else if (modifiers.control && !modifiers.shift) {
            if (!Copy()) host.Beep();
        } else {
            ToggleInsertMode();
        }
        return true;
    default:
        if (key >= KeyCode::Digit0 && key <= KeyCode::Digit9 && modifiers.control) {
            // Bookmark numbers are the digits themselves, so Ctrl+Shift+3 sets bookmark 3 and
            // Ctrl+3 goes to it.
            int n = static_cast<int>(key) - static_cast<int>(KeyCode::Digit0);
            if (modifiers.shift)
                SetBookmark(n);
            else
                GotoBookmark(n);
            return true;
        }
        break;
    }
    return TextView::KeyDown(key, modifiers);
}

bool TextEditor::CharTyped(char32_t ch) {
    if (!lines || host.IsMinimised()) return false;
    if (ch == 0x19) { // Ctrl+Y
        editing.DeleteLine();
        return true;
    }
    if (ch == '\r' || ch == '\t') {
        editing.TypeChar(static_cast<unsigned char>(ch));
        return true;
    }
    // Other control characters are left unhandled and never reach the text.
    if (ch < 32) return false;
    editing.TypeUnicode(ch);
    return true;
}

// Works from the caret, not from the point handed in, so the caret has to be at the click already.
// In "foo bar" with the caret at 5, WordLeft goes to 4 and WordRight extends to the word's end at
// 7. At column 0 the whole line is marked; beyond the line's end nothing is.
void TextEditor::LeftDoubleClick(Point, KeyModifiers) {
    if (!lines) return;
    std::string_view text = LineText(caretLine);
    if (caretColumn > static_cast<int>(text.size())) return;
    if (caretColumn == 0) {
        SelectLine(caretLine);
        return;
    }
    // Only move left when the caret stands inside or right after a word, so
    // that a click at a word's start marks that word, not the one before.
    if (WordCharBefore(text, static_cast<size_t>(caretColumn), CurrentCharset())) WordLeft(false);
    WordRight(true, true);
}

// ------------------------------------------------------------- selection

void TextEditor::SetCaretFields(TextPosition to) {
    caretLine = to.line;
    caretColumn = to.column;
    // During a bulk update the view is not scrolled for each caret change.
    if (!Options().bulkUpdate) ScrollCaretIntoView();
}

void TextEditor::InvalidateLines(int32_t first, int32_t last) {
    if (first > last) std::swap(first, last);
    Rect client = host.ClientRect();
    int64_t top = (static_cast<int64_t>(first) - scroller.yPos) * lineHeight;
    int64_t bottom = (static_cast<int64_t>(last) + 1 - scroller.yPos) * lineHeight;
    if (bottom <= client.top || top >= client.bottom) return;
    host.Invalidate({client.left, static_cast<int>(std::max<int64_t>(top, client.top)),
                     client.right, static_cast<int>(std::min<int64_t>(bottom, client.bottom))});
}

void TextEditor::SetBlock(const Block& newBlock) {
    // Both the old and the new lines are repainted: the first to remove the marking, the second to
    // show it.
    if (!block.IsEmpty()) InvalidateLines(block.firstLine, block.lastLine);
    block = newBlock;
    if (!block.IsEmpty()) InvalidateLines(block.firstLine, block.lastLine);
}

void TextEditor::AfterCaretMove(int32_t oldLine, int oldColumn, bool extend) {
    TextView::AfterCaretMove(oldLine, oldColumn, extend);
    TextPosition caret{caretLine, caretColumn};
    if (!extend) {
        if (!block.IsEmpty()) InvalidateLines(block.firstLine, block.lastLine);
        block = Block::At(caret);
        return;
    }
    // Kept because the repainting below must cover lines that the new rectangle no longer
    // includes.
    Block old = block;
    if (IsColumnMode()) {
        // The rectangle is kept in display columns while the caret moves, so
        // that tabs do not skew it.
        Block display{block.firstLine, block.lastLine,
                      DisplayColumn(block.firstLine, block.firstColumn),
                      DisplayColumn(block.lastLine, block.lastColumn)};
        // An empty block gives no starting corner, so the rectangle starts where the caret stood
        // before the move.
        if (block.IsEmpty()) display = Block::At({oldLine, DisplayColumn(oldLine, oldColumn)});
        Block moved = ExtendBlock(display, {oldLine, DisplayColumn(oldLine, oldColumn)},
                                  {caretLine, DisplayColumn(caretLine, caretColumn)}, true);
        block = {moved.firstLine, moved.lastLine, ByteColumn(moved.firstLine, moved.firstColumn),
                 ByteColumn(moved.lastLine, moved.lastColumn)};
        if (block.IsEmpty() != moved.IsEmpty()) block.lastColumn = block.firstColumn;
        // A sideways move changes the marking on every line of the rectangle, so the old and new
        // extents are repainted together. In a stream block only the lines between the old and new
        // caret change.
        InvalidateLines(std::min(old.firstLine, block.firstLine),
                        std::max(old.lastLine, block.lastLine));
    } else {
        block = ExtendBlock(block, {oldLine, oldColumn}, caret, false);
        InvalidateLines(oldLine, caretLine);
    }
}

void TextEditor::PaintBlock(PaintList& list, int firstRow, int lastRow) const {
    if (block.IsEmpty()) return;
    if (IsColumnMode() && utf8) {
        // Each line's part of the rectangle of cells: a character cut by an
        // edge stays unmarked; the cells beyond a short line's end are marked.
        CellBlock cells = CellBlock::Of(*lines, block, tabWidth);
        // Only lines that are both in the block and among the painted rows are visited. The lower
        // limit is added in 64 bits, so a large lastRow cannot overflow before it is cut to the
        // block's last line.
        int32_t top = std::max<int32_t>(block.firstLine, firstRow + scroller.yPos);
        int32_t bottom = static_cast<int32_t>(
            std::min<int64_t>(block.lastLine, static_cast<int64_t>(lastRow) + scroller.yPos));
        for (int32_t line = top; line <= bottom; ++line) {
            std::string_view text = LineText(line);
            Utf8CellSpan span = cells.SpanOf(text);
            // The right edge is drawn in by the cells of a cut character only if text follows the
            // span; a span that reaches the line's end is marked up to the rectangle's full edge.
            int right = span.to == static_cast<int>(text.size()) ? cells.right
                                                                 : cells.right - span.padAfter;
            AddColumnBlockArea(list, line, cells.left + span.padBefore, line, right, firstRow,
                               lastRow);
        }
        return;
    }
    if (IsColumnMode())
        AddColumnBlockArea(list, block.firstLine, DisplayColumn(block.firstLine, block.firstColumn),
                           block.lastLine, DisplayColumn(block.lastLine, block.lastColumn),
                           firstRow, lastRow);
    else
        AddStreamBlockArea(list, block.firstLine, block.firstColumn, block.lastLine,
                           block.lastColumn, firstRow, lastRow);
}

// Null means that nothing is marked, so callers must test the result.
std::unique_ptr<LineSource> TextEditor::BlockLineSource() {
    if (!lines || block.IsEmpty()) return nullptr;
    return std::make_unique<BlockLines>(*lines, &block, false, IsColumnMode(), utf8 ? tabWidth : 0);
}

bool TextEditor::BlockLineRange(int32_t& first, int32_t& last) const {
    if (block.IsEmpty()) return false;
    first = block.firstLine;
    last = block.lastLine;
    return true;
}

bool TextEditor::BookmarkSet(int n) const {
    return editing.Marks().IsSet(n);
}

// The first move drops any old block, so the second extends from the very start of the text.
void TextEditor::SelectAll() {
    GotoStart(false);
    GotoEnd(true);
}

void TextEditor::WordLeft(bool extend) {
    if (!lines) return;
    TextPosition target = WordLeftTarget(*lines, {caretLine, caretColumn}, CurrentCharset());
    // The target is found first; the suspension covers only the move and must be lifted
    // afterwards, or the caret would stay bound to the line's end.
    freeCaretSuspended = true;
    MoveCaretTo(target.column, target.line, extend);
    freeCaretSuspended = false;
}

void TextEditor::WordRight(bool extend, bool stopAtWordEnd) {
    if (!lines) return;
    TextPosition target =
        WordRightTarget(*lines, {caretLine, caretColumn}, stopAtWordEnd, CurrentCharset());
    freeCaretSuspended = true;
    MoveCaretTo(target.column, target.line, extend);
    freeCaretSuspended = false;
}

// Offers a short block on a single line first, otherwise the word around the caret; out is empty
// when None is returned.
CaretOffer TextEditor::WordAtCaret(std::string& out) const {
    out.clear();
    if (!lines) return CaretOffer::None;
    if (!block.IsEmpty() && block.firstLine == block.lastLine) {
        std::string_view text = LineText(block.firstLine);
        int from = block.LeftColumn();
        // A block may reach beyond the line's end, so the copy is cut to the text that exists. The
        // width test below uses the uncut block: columns 10 to 88 are 78 wide and pass, 10 to 89
        // are 79 and do not.
        int to = std::min(block.RightColumn(), static_cast<int>(text.size()));
        if (block.RightColumn() - from < MaxWordAtCaret && from < static_cast<int>(text.size())) {
            out.assign(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
            return CaretOffer::Selection;
        }
    }
    std::string_view text = LineText(caretLine);
    int length = static_cast<int>(text.size());
    const Charset set = CurrentCharset();
    if (caretColumn >= length || !WordCharAt(text, static_cast<size_t>(caretColumn), set))
        return CaretOffer::None;
    // Walks back to the word's start, then forward from the caret to its end. In "let total" with
    // the caret at 6, from becomes 4 and to becomes 9, giving "total". No further step forward is
    // taken once to is 79 bytes or more past from.
    size_t from = static_cast<size_t>(caretColumn);
    while (from > 0 && WordCharBefore(text, from, set)) from = CharBefore(text, from, set);
    size_t to = static_cast<size_t>(caretColumn);
    while (to < static_cast<size_t>(length) && WordCharAt(text, to, set) &&
           to < from + MaxWordAtCaret)
        to = CharAfter(text, to, set);
    out.assign(text.substr(from, to - from));
    return CaretOffer::Word;
}

// Has to run after a change to the switches: the core's auto-indent and the display's wrap
// settings are copies that do not follow by themselves. It may run without a text, in which case
// only those copies are updated.
void TextEditor::ApplyEditingOptions() {
    editing.SetAutoIndent(switches->autoIndent);
    Options().wrapMode = static_cast<uint8_t>(WrapModeOf(switches->wrapOption));
    Options().wrapColumn = switches->wrapColumn;
    if (!lines) return;
    // The switches change no text and keep the block; only a caret left
    // beyond its line's end when free movement went off comes back to the
    // end, taking its end of the block along.
    int length = lines->LineLength(caretLine);
    if (!FreeCaretMovement() && caretColumn > length) MoveCaretTo(length, caretLine, HasBlock());
}

void TextEditor::SetBookmark(int n) {
    editing.Marks().Set(n, {caretLine, caretColumn});
}

void TextEditor::GotoBookmark(int n) {
    TextPosition mark = editing.Marks().Get(n);
    // A negative line stands for no position. A mark that no longer fits the text is passed over
    // silently; a column exactly at the line's end still counts as valid.
    if (!lines || mark.line < 0 || mark.line >= lines->LineCount()) return;
    if (mark.column > lines->LineLength(mark.line)) return;
    GotoPosition(mark.line, mark.column);
}

// --------------------------------------------------------------- commands

bool TextEditor::Command(int id) {
    if (!lines) return false;
    bool done = true;
    EditingOptions& shared = *switches;
    if (id >= CmdSetBookmarkFirst && id <= CmdSetBookmarkLast) {
        SetBookmark(id - CmdSetBookmarkFirst);
        return true;
    }
    if (id >= CmdGotoBookmarkFirst && id <= CmdGotoBookmarkLast) {
        GotoBookmark(id - CmdGotoBookmarkFirst);
        return true;
    }
    switch (id) {
    case CmdUndo:
        // With nothing to undo, done is false and the user hears a beep.
        done = editing.CanUndo() && editing.Undo();
        break;
    case CmdRedo:
        done = editing.CanRedo() && editing.Redo();
        break;
    case CmdCut:
        done = Cut();
        break;
    case CmdCopy:
        done = Copy();
        break;
    case CmdDelete:
        done = DeleteBlock();
        break;
    case CmdPaste:
        done = Paste();
        break;
    case CmdSelectAll:
        SelectAll();
        return true;
    case CmdGotoStart:
    case CmdGotoStartExtend:
        GotoStart(id == CmdGotoStartExtend);
        return true;
    case CmdGotoEnd:
    case CmdGotoEndExtend:
        GotoEnd(id == CmdGotoEndExtend);
        return true;
    case CmdUnindentBlock:
        done = Quietly([this] { return editing.UnindentBlock(' '); });
        break;
    case CmdIndentBlock:
        done = Quietly([this] { return editing.IndentBlock(' '); });
        break;
    case CmdCaseUp:
    case CmdCaseDown:
        done = ChangeTextCase(*this, id == CmdCaseUp);
        break;
    case CmdFormFeed:
        done = Quietly([this] { return editing.FormFeed(); });
        break;
    case CmdInsertDateTime:
    case CmdInsertDate:
    case CmdInsertTime: {
        TextEditing::Stamp stamp = id == CmdInsertDate   ? TextEditing::Stamp::Date
                                   : id == CmdInsertTime ? TextEditing::Stamp::Time
                                                         : TextEditing::Stamp::DateAndTime;
        done = Quietly([&] { return editing.InsertStamp(stamp); });
        break;
    }
    case CmdAutoIndent:
        // Writes to the switches the window was given, which may belong to the caller, and then
        // applies them to this window.
        shared.autoIndent = !shared.autoIndent;
        ApplyEditingOptions();
        return true;
    case CmdCaretPastEnd:
        shared.caretPastLineEnd = !shared.caretPastLineEnd;
        ApplyEditingOptions();
        return true;
    case CmdAutoWrap:
        // Flips one bit and keeps the others, so a second call restores the value: 1 becomes 3,
        // then 1 again.
        shared.wrapOption ^= 2;
        ApplyEditingOptions();
        return true;
    default:
        return false;
    }
    if (!done) host.Beep();
    return true;
}

} // namespace tarquel
