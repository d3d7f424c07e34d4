/*
 * Shows a file as lines of address, hex digits and characters, and lets bytes be typed over
 * without changing the file's length. Edits are collected by offset in changes and laid over the
 * bytes fileWindow reads when they are painted, copied, printed or saved. The caret is a column
 * and a line; CaretOffset and OffsetToCaret convert between these and a file offset, and caret
 * moves end in MoveCaret, which also keeps the block. In view mode the top line's offset stands in
 * for the caret. Open must succeed first, because it sets fileSize and the address digits.
 */
#include "hex/HexEditor.h"

#include "base/ClipboardService.h"
#include "base/CodePage.h"
#include "base/CommandIds.h"
#include "base/CreationResult.h"
#include "base/StringTable.h"
#include "fs/ReplacingFileWriter.h"
#include "text/MemoryReserve.h"
#include "text/PrintSink.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>
#include <vector>

namespace tarquel {
namespace {

// Below this much free memory no further change is recorded.
constexpr int64_t ChangeReserve = 8 * 65536;
// The memory test reads the system's figures; it runs once per this many changes.
constexpr size_t ChangesPerMemoryTest = 1024;
// Bytes per read and write when a file is copied.
constexpr size_t CopyChunkBytes = 1 << 20;
// The reasons of the file error box for a failed save (after "Die Datei ").

constexpr uint32_t Grey = 0xC0C0C0;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t White = 0xFFFFFF;

// Pixel distances of lines far outside the view can exceed an int. The limits are half of its
// range, so that a moderate sum or difference of results still fits.
int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN / 2, INT_MAX / 2));
}

// Adds the three 8-bit channels and compares the sum with about half of the possible 765: 0x7F7F7F
// gives 381 and counts as dark, 0x808080 gives 384 and counts as bright.
bool IsBright(uint32_t colour) {
    if (colour == NoColour) return true; // the system's window colour is light
    return (colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF) > 381;
}

// Copied bytes as the clipboard stores them: decoded through the window's set.
class BytesClipboardSource final : public ClipboardSource {
public:
    BytesClipboardSource(std::string_view bytes, bool oem) : bytes(bytes), oem(oem) {}
    // WriteUtf8 gets no length, so out must have room for the size returned here; both use the
    // same bytes and the same set, which keeps the two in agreement.
    size_t Utf8Size() override { return Utf8SizeOf(bytes, oem); }
    void WriteUtf8(char* out) override { DecodeToUtf8(bytes, oem, out); }

private:
    // A view, not a copy: the string it was made from has to live and stay unchanged as long as
    // the source is used.
    std::string_view bytes;
    bool oem;
};

// Gives 0 to 15, or -1 for anything but a hex digit, which CharTyped then hands back as not
// handled.
int HexValue(char32_t ch) {
    if (ch >= '0' && ch <= '9') return static_cast<int>(ch - '0');
    if (ch >= 'a' && ch <= 'f') return static_cast<int>(ch - 'a' + 10);
    if (ch >= 'A' && ch <= 'F') return static_cast<int>(ch - 'A' + 10);
    return -1;
}

} // namespace

HexEditor::HexEditor(WindowHost& windowHost, std::string windowTitle,
                     const WindowKindSettings& settings, bool allChars, bool textBlockOnly)
    : EditorWindow(windowHost, std::move(windowTitle), settings), allCharacters(allChars) {
    SetKind(KindHex);
    layout.textBlock = textBlockOnly;
    scroller.autoOrigin = false;
}

HexEditor::~HexEditor() {
    // The window tells the frame it is gone while its own parts still live.
    TearDown();
}

// The window's title is the path that is opened. An empty file is refused by FileWindow, so after
// success fileSize is at least 1 and fileSize - 1 is a valid offset, which MoveCaret and GotoEnd
// rely on.
int HexEditor::Open() {
    int opened = fileWindow.Open(title, WindowBytes);
    if (opened == FileWindow::NoMemory) return static_cast<int>(CreationResult::OutOfMemory);
    if (opened != FileWindow::Opened) return static_cast<int>(CreationResult::FileMissing);
    fileSize = fileWindow.Size();
    layout.digits = HexLayout::DigitsFor(fileSize);
    charArea = false;
    caretColumn = layout.AreaFirst(false);
    caretLine = 0;
    return 0;
}

// --- State ---

int64_t HexEditor::CaretOffset() const {
    int perLine = layout.BytesPerLine();
    // Without a caret the first byte of the top line is the current position. Callers that need a
    // real caret, such as UndoAtCaret, test editMode themselves.
    if (!editMode) return scroller.yPos * perLine;
    return caretLine * perLine + layout.ByteInLine(caretColumn, charArea);
}

void HexEditor::OffsetToCaret(int64_t offset, int& column, int64_t& line) const {
    int perLine = layout.BytesPerLine();
    line = offset / perLine;
    int i = static_cast<int>(offset % perLine);
    column = charArea || layout.textBlock ? layout.CharColumn(i) : layout.HexColumn(i);
}

// Outside the file the result is 0, after a failed read it is 0xFF, and the failure is reported to
// the frame. A byte found among the changes is returned without touching the file, so it leaves
// the read error state alone.
unsigned char HexEditor::ByteAt(int64_t offset, bool withChanges) {
    if (offset < 0 || offset >= fileSize) return 0;
    if (withChanges) {
        if (const ByteChange* c = changes.Find(offset)) return c->newByte;
    }
    unsigned char byte = 0xFF;
    bool ok = fileWindow.GetByte(offset, byte);
    ReportReadResult(ok);
    return byte;
}

// Sends a notice when the state changes, not for each read: a run of failed lines gives one
// notice, and the first good read afterwards gives one that clears it. It is const because Paint,
// which is const, reports through it.
void HexEditor::ReportReadResult(bool ok) const {
    if (ok == !readError) return;
    readError = !ok;
    FrameNotice notice;
    notice.flag = readError;
    notice.line = readError ? 1 : 0;
    const_cast<HexEditor*>(this)->Notify(NotifyReadError, notice);
}

void HexEditor::NotifyValue(int code, int64_t value) {
    FrameNotice notice;
    notice.line = value;
    // The flag follows the value: offset 0 clears it, while the -1 sent for "no byte" sets it.
    notice.flag = value != 0;
    Notify(code, notice);
}

// An inactive window stays silent. The byte is sent as -1 in view mode and when the caret stands
// one past the last byte, where there is nothing to show. lastCaretOffset lets MoveCaret skip a
// notice for an unchanged offset.
void HexEditor::NotifyCaret() {
    if (!active) return;
    int64_t offset = CaretOffset();
    NotifyValue(NotifyHexOffset, offset);
    NotifyValue(NotifyHexByte, editMode && offset < fileSize ? ByteAt(offset, true) : -1);
    lastCaretOffset = offset;
}

void HexEditor::ReportStatus() {
    NotifyValue(NotifyMode, editMode ? 1 : 0);
    NotifyCaret();
    NotifyValue(NotifyModified, IsModified() ? 1 : 0);
    if (readError) NotifyValue(NotifyReadError, 1);
}

void HexEditor::Activated() {
    // No top line is -1, so the next Scrolled in view mode reports its offset even if the window
    // has not moved since the last report.
    if (active) lastTopNotified = -1;
    host.SetTextPointer(editMode);
}

void HexEditor::Scrolled() {
    // View mode shows the top line's offset; in edit mode the caret's stands.
    if (!editMode && scroller.yPos != lastTopNotified && active) {
        lastTopNotified = scroller.yPos;
        NotifyValue(NotifyHexOffset, scroller.yPos * layout.BytesPerLine());
    }
}

// --- Geometry ---

int32_t HexEditor::HorizontalRange(int clientWidth) const {
    // The number of columns that do not fit. A cell width of 0 counts as 1, so that the division
    // stays defined.
    return std::max(0, layout.Width() - clientWidth / std::max(1, cellWidth));
}

int64_t HexEditor::VerticalRange(int clientHeight) const {
    return std::max<int64_t>(0, LineCount() - clientHeight / std::max(1, lineHeight) + 1);
}

Point HexEditor::CaretPixelPosition() const {
    // Both products are formed in 64 bits and then clamped, so a caret millions of lines away
    // stays far outside the window instead of wrapping back into it.
    return {ClampToInt(static_cast<int64_t>(caretColumn - scroller.xPos) * cellWidth),
            ClampToInt((caretLine - scroller.yPos) * lineHeight)};
}

// Besides the position this sets charArea, so the area that was hit becomes the caret's area. The
// returned line may lie behind the end of the file; MoveCaret clamps it.
void HexEditor::PointToPosition(int x, int y, bool, int& column, int64_t& line) const {
    column = std::max(0, x / cellWidth + scroller.xPos);
    // The two columns between the areas belong to the characters; a click
    // on the address or past the line's end stays on the line.
    if (!layout.textBlock) charArea = column >= layout.CharFirst() - 2;
    column = std::clamp(column, layout.AreaFirst(charArea), layout.AreaLast(charArea));
    line = std::max<int64_t>(0, y / lineHeight + scroller.yPos);
}

// --- Caret and block ---

void HexEditor::MoveCaretTo(int column, int64_t line, bool extend) {
    // The direction does not choose the target; it tells MoveCaret which way to step when the
    // target column is a separator.
    int direction = line > caretLine || (line == caretLine && column >= caretColumn) ? 1 : -1;
    MoveCaret(column, line, extend, direction);
}

void HexEditor::MoveCaretBy(int columns, int64_t lines, bool extend) {
    int direction = columns > 0 || (columns == 0 && lines >= 0) ? 1 : -1;
    MoveCaret(caretColumn + columns, caretLine + lines, extend, direction);
}

// Brings a wished-for position into the file in a fixed order: wrap at the area's edges, clamp the
// line, step off a separator, then hold the offset within the file. Afterwards it scrolls, places
// the caret, and extends or drops the block. In view mode it does no more than remove the block.
void HexEditor::MoveCaret(int column, int64_t line, bool extend, int direction) {
    if (!editMode) {
        RemoveBlock();
        return;
    }
    // Taken before the caret's fields change, because a block that starts with this move is
    // anchored where the caret was.
    int64_t before = CaretOffset();
    int first = layout.AreaFirst(charArea);
    int last = layout.AreaLast(charArea);
    int64_t lastLine = std::max<int64_t>(0, LineCount() - 1);
    // Into the character area from a click between the areas.
    if (column < first) {
        if (line > 0 && column < first) {
            --line;
            column = last - (first - 1 - column);
            column = std::max(column, first);
        } else {
            column = first;
        }
    } else if (column > last) {
        if (line < lastLine) {
            ++line;
            // The mirror case: one column past the last becomes the first column of the next line.
            // This is how typing runs on from line to line.
            column = first + (column - last - 1);
            column = std::min(column, last);
        } else {
            column = last;
        }
    }
    line = std::clamp<int64_t>(line, 0, lastLine);
    if (layout.IsSeparator(column)) column += direction > 0 ? 1 : -1;
    // The step off a separator may have left the area, so the column is held inside it again.
    column = std::clamp(column, first, last);
    // Not past the last byte; with extend one past it, so that it can be marked.
    int perLine = layout.BytesPerLine();
    int64_t offset = line * perLine + layout.ByteInLine(column, charArea);
    int64_t limit = extend ? fileSize : fileSize - 1;
    if (offset > limit) {
        bool second = layout.IsSecondDigit(column);
        OffsetToCaret(limit, column, line);
        // Keeps the caret on the second digit if it was aimed at one. The position one past the
        // last byte has no second digit to keep.
        if (second && !charArea && !layout.textBlock && limit < fileSize) ++column;
    }
    caretColumn = column;
    caretLine = line;
    // The caret's pixel position is counted from the scroll position, so scrolling has to come
    // before placing it.
    ScrollCaretIntoView();
    PlaceCaret();
    int64_t now = CaretOffset();
    if (extend) {
        // The anchor is set when a block begins and then stays, so the block can shrink and turn
        // round: from anchor 10, moving to 14 marks 10 to 13, and moving on to 7 marks 7 to 9.
        if (!HasBlock()) blockAnchor = before;
        SetBlock(std::min(blockAnchor, now), std::max(blockAnchor, now));
    } else {
        RemoveBlock();
    }
    if (now != lastCaretOffset && active) NotifyCaret();
}

void HexEditor::MoveCaretToOffset(int64_t offset, bool extend) {
    // One past the last byte is allowed here for the sake of extend; without extend MoveCaret
    // takes it back to the last byte.
    offset = std::clamp<int64_t>(offset, 0, fileSize);
    int column = 0;
    int64_t line = 0;
    OffsetToCaret(offset, column, line);
    MoveCaret(column, line, extend, 1);
}

void HexEditor::ScrollCaretIntoView() {
    int64_t y = scroller.yPos;
    if (caretLine < y)
        y = caretLine;
    else if (caretLine >= y + scroller.yPage)
        y = caretLine - scroller.yPage + 1;
    int32_t x = scroller.xPos;
    if (caretColumn < x)
        x = caretColumn;
    else if (caretColumn >= x + scroller.xPage)
        x = caretColumn - scroller.xPage + 1;
    ScrollToPosition(x, y);
}

void HexEditor::SetBlock(int64_t first, int64_t end) {
    if (first == blockFirst && end == blockEnd) return;
    // Only the lines whose marking changes are drawn again.
    InvalidateOffsets(std::min(first, blockFirst), std::max(first, blockFirst));
    // The old edges are still needed here, so the fields are set afterwards. Growing a block from
    // 10..20 to 10..24 redraws just the lines of bytes 20 to 23.
    InvalidateOffsets(std::min(end, blockEnd), std::max(end, blockEnd));
    blockFirst = first;
    blockEnd = end;
}

void HexEditor::RemoveBlock() {
    if (!HasBlock()) {
        blockAnchor = -1;
        return;
    }
    InvalidateOffsets(blockFirst, blockEnd);
    // No block is stored as an empty range at the current offset. MoveCaret calls this after
    // moving, so the range follows the caret.
    blockFirst = blockEnd = CaretOffset();
    blockAnchor = -1;
}

void HexEditor::ClearBlock() {
    RemoveBlock();
}

void HexEditor::InvalidateOffsets(int64_t first, int64_t end) {
    if (end <= first) return;
    int perLine = layout.BytesPerLine();
    int64_t from = std::max<int64_t>(first / perLine, scroller.yPos);
    int64_t to = std::min<int64_t>((end - 1) / perLine, scroller.yPos + scroller.yPage + 1);
    if (to < from) return;
    Rect client = host.ClientRect();
    host.Invalidate({client.left, ClampToInt((from - scroller.yPos) * lineHeight), client.right,
                     ClampToInt((to + 1 - scroller.yPos) * lineHeight)});
}

void HexEditor::ToggleInsertMode() {
    // Read before RemoveBlock resets the range, because the start of the block is where editing
    // begins when there was no right click.
    int64_t blockStart = HasBlock() ? blockFirst : -1;
    RemoveBlock();
    // Switched before the caret is moved, since MoveCaret moves nothing in view mode.
    editMode = !editMode;
    if (editMode) {
        // A right click in view mode left its point here and takes precedence over the block and
        // the top line. It is used once and then reset to -1.
        if (clickPoint.x >= 0) {
            int column = std::max(0, clickPoint.x / cellWidth + scroller.xPos);
            int64_t line = clickPoint.y / lineHeight + scroller.yPos;
            // A click on the address would lie left of the area, and MoveCaret would wrap it to
            // the line above.
            column = std::max(column, layout.HexFirst());
            if (!layout.textBlock) {
                charArea = column >= layout.CharFirst() - 2;
                // A click in the gap counts as the first character of its line; without this it
                // would wrap to the line above as well.
                if (charArea) column = std::max(column, layout.CharFirst());
            }
            clickPoint = {-1, -1};
            MoveCaret(column, line, false, 1);
        } else {
            MoveCaretToOffset(blockStart >= 0 ? blockStart : scroller.yPos * layout.BytesPerLine(),
                              false);
        }
    }
    RecreateCaret();
    host.SetTextPointer(editMode);
    // No offset is -1, so the next comparison in MoveCaret finds a difference.
    lastCaretOffset = -1;
    NotifyValue(NotifyMode, editMode ? 1 : 0);
    if (active) NotifyCaret();
}

void HexEditor::GotoStart(bool extend) {
    if (editMode) {
        MoveCaret(layout.AreaFirst(charArea), 0, extend, -1);
        return;
    }
    ScrollToPosition(scroller.xPos, 0);
}

void HexEditor::GotoEnd(bool extend) {
    if (editMode) {
        // When marking, the caret has to go one past the last byte, as the end of a block is
        // exclusive.
        MoveCaretToOffset(extend ? fileSize : fileSize - 1, extend);
        return;
    }
    ScrollToPosition(scroller.xPos, scroller.yRange);
}

// A negative length marks backwards from offset: offset 100 with length -10 marks 90 to 99 and, in
// edit mode, leaves the caret at 90. A negative offset is ignored; larger values are cut to the
// file's size.
void HexEditor::GotoPosition(int64_t offset, int64_t length) {
    if (offset < 0) return;
    offset = std::min(offset, fileSize);
    RemoveBlock();
    int64_t other = std::clamp<int64_t>(offset + length, 0, fileSize);
    if (editMode) {
        MoveCaretToOffset(offset, false);
        if (length != 0) MoveCaretToOffset(other, true);
        return;
    }
    // The lower end goes to the top, so that the marking starts in view whichever way it was
    // given.
    int64_t topOffset = length < 0 ? other : offset;
    ScrollToPosition(scroller.xPos, topOffset / layout.BytesPerLine());
    SetBlock(std::min(offset, other), std::max(offset, other));
}

// Takes the ends in either order and includes both: 5 and 2 mark the four bytes 2 to 5, as the
// exclusive range 2..6.
void HexEditor::MarkRange(int, int, int64_t first, int64_t last) {
    if (first < 0 || last < 0) return;
    int64_t low = std::min(first, last);
    int64_t high = std::max(first, last) + 1; // both ends included
    if (editMode) {
        MoveCaretToOffset(low, false);
        MoveCaretToOffset(high, true);
    } else {
        GotoPosition(low, std::min(high, fileSize) - low);
    }
}

// --- Keys and mouse ---

bool HexEditor::KeyDown(KeyCode key, KeyModifiers modifiers) {
    bool extend = modifiers.shift;
    // In view mode the keys move the view and leave the block alone; a key not listed is returned
    // as not handled. In edit mode such keys go to EditorWindow.
    if (!editMode) {
        switch (key) {
        case KeyCode::PageUp:
            Notify(NotifyCloseTooltip);
            ScrollBy(0, -scroller.yPage);
            return true;
        case KeyCode::PageDown:
            ScrollBy(0, scroller.yPage);
            return true;
        case KeyCode::Up:
            Notify(NotifyCloseTooltip);
            ScrollBy(0, -1);
            return true;
        case KeyCode::Down:
            ScrollBy(0, 1);
            return true;
        case KeyCode::Left:
            ScrollBy(-1, 0);
            return true;
        case KeyCode::Right:
            ScrollBy(1, 0);
            return true;
        case KeyCode::Home:
            ScrollToPosition(0, scroller.yPos);
            return true;
        case KeyCode::End:
            ScrollToPosition(scroller.xRange, scroller.yPos);
            return true;
        default:
            return false;
        }
    }
    switch (key) {
    case KeyCode::Tab: {
        if (layout.textBlock) return true;
        // The byte is looked up before charArea flips, because the same column means a different
        // byte in the other area. The caret then stands on that byte in the new area.
        int i = layout.ByteInLine(caretColumn, charArea);
        charArea = !charArea;
        MoveCaret(charArea ? layout.CharColumn(i) : layout.HexColumn(i), caretLine, extend, 1);
        return true;
    }
    case KeyCode::Home:
        MoveCaret(layout.AreaFirst(charArea), caretLine, extend, -1);
        return true;
    case KeyCode::End:
        if (extend) {
            // Marks the line's last byte too: the caret goes one past it, as
            // Shift+Ctrl+End goes one past the file's last byte.
            const int64_t lineEnd = (caretLine + 1) * layout.BytesPerLine();
            MoveCaretToOffset(std::min(lineEnd, fileSize), true);
            return true;
        }
        MoveCaret(layout.AreaLast(charArea), caretLine, extend, 1);
        return true;
    // Takes back the change at the caret and leaves the caret in place; CharTyped treats character
    // 8 the same way.
    case KeyCode::Backspace:
        RemoveBlock();
        UndoAtCaret();
        return true;
    default:
        return EditorWindow::KeyDown(key, modifiers);
    }
}

bool HexEditor::CharTyped(char32_t ch) {
    if (!editMode) {
        RemoveBlock();
        return ch >= 32;
    }
    if (ch < 32 && ch != 8) return false;
    if (ch == 8) {
        RemoveBlock();
        UndoAtCaret();
        return true;
    }
    int64_t offset = CaretOffset();
    if (offset >= fileSize) return true; // the file never grows
    unsigned char fileByte = 0;
    unsigned char current = 0;
    // A byte that was typed over before keeps the file's byte it was first changed from. The
    // digits are combined with the current value, so the second digit builds on the first.
    if (const ByteChange* c = changes.Find(offset)) {
        fileByte = c->fileByte;
        current = c->newByte;
    } else {
        fileByte = current = ByteAt(offset, false);
    }
    unsigned char newByte = current;
    if (charArea || layout.textBlock) {
        // The character in the window's code page.
        int byte = -1;
        // Looks for the lowest byte from 32 up that is shown as the typed character. A character
        // the window's set lacks gives a beep and changes nothing.
        for (int b = 32; b < 256 && byte < 0; ++b)
            if (glyphs[b] == ch) byte = b;
        if (byte < 0) {
            host.Beep();
            return true;
        }
        newByte = static_cast<unsigned char>(byte);
    } else {
        int value = HexValue(ch);
        if (value < 0) return false;
        // One digit replaces half of the byte: over 0x4F, typing 7 on the first digit gives 0x7F,
        // and A on the second then gives 0x7A.
        if (layout.IsSecondDigit(caretColumn))
            newByte = static_cast<unsigned char>((current & 0xF0) | value);
        else
            newByte = static_cast<unsigned char>((current & 0x0F) | (value << 4));
    }
    RemoveBlock();
    // A refused change still counts as handled, and the caret stays on the byte.
    if (!RecordChange(offset, newByte, fileByte)) return true;
    InvalidateOffsets(offset, offset + 1);
    MoveCaretBy(1, 0, false);
    NotifyValue(NotifyModified, IsModified() ? 1 : 0);
    // Going from the first to the second digit keeps the offset, so MoveCaret sends nothing; the
    // new value of the byte still has to be reported.
    if (active) NotifyCaret();
    return true;
}

bool HexEditor::RecordChange(int64_t offset, unsigned char newByte, unsigned char fileByte) {
    // The test runs when the count is a multiple of 1024, the first change included. A refusal
    // leaves the count as it was, so the next attempt is tested again. Setting a byte back to the
    // file's value is exempt.
    if (newByte != fileByte && changes.Count() % ChangesPerMemoryTest == 0 &&
        AvailableMemory() < ChangeReserve) {
        Notify(NotifyNoMoreChanges);
        return false;
    }
    try {
        changes.Record({offset, newByte, fileByte});
    } catch (const std::bad_alloc&) {
        Notify(NotifyNoMoreChanges);
        return false;
    }
    return true;
}

// Records directly, without the memory test of RecordChange; a bad_alloc goes on to the caller.
void HexEditor::RestoreChanges(const std::vector<ByteChange>& restored) {
    for (const ByteChange& change : restored) changes.Record(change);
    NotifyValue(NotifyModified, IsModified() ? 1 : 0);
    host.Invalidate(host.ClientRect());
}

bool HexEditor::CanUndoAtCaret() const {
    return editMode && changes.Find(CaretOffset()) != nullptr;
}

bool HexEditor::UndoAtCaret() {
    int64_t offset = CaretOffset();
    // In view mode CaretOffset is the top line's offset, so editMode is tested before anything is
    // removed. The whole byte goes back to the file's value, both digits at once.
    if (!editMode || !changes.Remove(offset)) return false;
    InvalidateOffsets(offset, offset + 1);
    NotifyValue(NotifyModified, IsModified() ? 1 : 0);
    if (active) NotifyCaret();
    return true;
}

// Drops all changes in one step; the file's own bytes show through again because the changes were
// never written into the window's buffer.
bool HexEditor::Undo() {
    if (!IsModified()) return false;
    changes.Clear();
    NotifyValue(NotifyModified, 0);
    host.Invalidate(host.ClientRect());
    if (active) NotifyCaret();
    return true;
}

void HexEditor::RightButtonDown(Point point) {
    // Kept for ToggleInsertMode, which can then put the caret where the click was.
    if (!editMode) clickPoint = point;
    EditorWindow::RightButtonDown(point);
}

bool HexEditor::Command(int id) {
    switch (id) {
    case CmdUndoAtCursor:
        if (!UndoAtCaret()) host.Beep();
        return true;
    case CmdHexAllChars:
        SetAllCharacters(!allCharacters);
        return true;
    case CmdHexTextOnly:
        SetTextBlockOnly(!layout.textBlock);
        return true;
    default:
        return false;
    }
}

// --- Display modes ---

void HexEditor::ApplyLayout() {
    // The scroll ranges depend on the layout's width and line count, so they are renewed before
    // callers scroll or move the caret.
    SizeScroller();
    host.Invalidate(host.ClientRect());
    RecreateCaret();
}

bool HexEditor::SetTextBlockOnly(bool on) {
    bool previous = layout.textBlock;
    if (previous == on) return previous;
    int64_t caret = CaretOffset();
    int64_t top = scroller.yPos * layout.BytesPerLine();
    layout.textBlock = on;
    if (on) charArea = false;
    ApplyLayout();
    if (editMode) {
        MoveCaretToOffset(caret, false);
    } else {
        ScrollToPosition(scroller.xPos, top / layout.BytesPerLine());
        // The old column belongs to the old layout, so the resting caret gets a valid one for the
        // new layout.
        caretColumn = layout.AreaFirst(charArea);
    }
    return previous;
}

bool HexEditor::SetAllCharacters(bool on) {
    bool previous = allCharacters;
    allCharacters = on;
    host.Invalidate(host.ClientRect());
    return previous;
}

// --- Painting ---

void HexEditor::Paint(const Rect& update, PaintList& list) const {
    list.Clear();
    list.clip = update;
    // Painting changes nothing in the document, but reading a line may refill the window's buffer.
    auto* self = const_cast<HexEditor*>(this);
    int perLine = layout.BytesPerLine();
    int firstRow = std::max(0, update.top / lineHeight);
    int lastRow = std::max(firstRow, (update.bottom - 1) / lineHeight);
    int originX = -scroller.xPos * cellWidth;
    int addressWidth = layout.AddressWidth();
    bool bright = IsBright(backgroundColour);
    uint32_t cellBack = bright ? Grey : Black;
    uint32_t cellText = bright ? Black : White;
    // One byte becomes exactly one character, so indexes into the formatted line are also columns
    // on the screen.
    auto toText = [this](const std::string& bytes, size_t from, size_t count) {
        std::u16string out(count, u' ');
        for (size_t i = 0; i < count; ++i)
            out[i] = glyphs[static_cast<unsigned char>(bytes[from + i])];
        return out;
    };
    for (int row = firstRow; row <= lastRow; ++row) {
        int64_t line = scroller.yPos + row;
        int64_t offset = line * perLine;
        if (offset >= fileSize) break;
        // The last line may be short; GetBytes must not be asked for bytes behind the end of the
        // file.
        int count = static_cast<int>(std::min<int64_t>(perLine, fileSize - offset));
        bool ok = true;
        const unsigned char* bytes =
            self->fileWindow.GetBytes(offset, static_cast<size_t>(count), ok);
        // After a failed read, bytes points at 0xFF values, so the line is still drawn while the
        // frame is told.
        ReportReadResult(ok);
        std::string text =
            layout.FormatLine(static_cast<uint64_t>(offset), bytes, count, allCharacters);
        int y = row * lineHeight;
        list.texts.push_back(
            {originX, y, toText(text, 0, static_cast<size_t>(addressWidth)), extraColour});
        list.texts.push_back({originX + addressWidth * cellWidth, y,
                              toText(text, static_cast<size_t>(addressWidth),
                                     text.size() - static_cast<size_t>(addressWidth)),
                              textColour});
        // Changed bytes on top, in cells of their own.
        changes.ForEach(offset, offset + count, [&](const ByteChange& c) {
            // The line below was formatted from the file's bytes alone; each changed byte gets a
            // filled cell over its digits and its character, with the new value.
            int i = static_cast<int>(c.offset - offset);
            auto cell = [&](int column, std::u16string s) {
                int x = originX + column * cellWidth;
                list.fills.push_back(
                    {{x, y, x + static_cast<int>(s.size()) * cellWidth, y + lineHeight}, cellBack});
                list.overTexts.push_back({x, y, std::move(s), cellText});
            };
            if (!layout.textBlock) {
                static constexpr char digits[] = "0123456789ABCDEF";
                cell(layout.HexColumn(i), {static_cast<char16_t>(digits[c.newByte >> 4]),
                                           static_cast<char16_t>(digits[c.newByte & 0xF])});
            }
            cell(layout.CharColumn(i),
                 std::u16string(1, glyphs[HexLayout::Shown(c.newByte, allCharacters)]));
        });
        // The block, inverted.
        int64_t lo = std::max(blockFirst, offset);
        int64_t hi = std::min(blockEnd, offset + count);
        if (HasBlock() && lo < hi) {
            int i0 = static_cast<int>(lo - offset);
            // The last marked byte of this line, inclusive, while the block's own end is
            // exclusive.
            int i1 = static_cast<int>(hi - offset) - 1;
            auto invert = [&](int fromColumn, int toColumn) { // toColumn exclusive
                list.inversions.push_back({originX + fromColumn * cellWidth, y,
                                           originX + toColumn * cellWidth, y + lineHeight});
            };
            if (!layout.textBlock) {
                bool whole = i0 == 0 && i1 == perLine - 1;
                // A byte takes its two digits and the gap after them, three columns, so
                // neighbouring bytes join into one bar; the bar stops at the end of the hex area.
                invert(layout.HexColumn(i0),
                       whole ? layout.HexLast() + 1
                             : std::min(layout.HexColumn(i1) + 3, layout.HexLast() + 1));
            }
            invert(layout.CharColumn(i0), layout.CharColumn(i1) + 1);
        }
    }
}

// --- Copy and save ---

bool HexEditor::Copy() {
    if (!HasBlock()) return false;
    int64_t size = blockEnd - blockFirst;
    if (!FitsInMemory(size)) return false;
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Through the window's descriptor, beside its buffer, which stays.
    int64_t read = fileWindow.ReadAt(bytes.data(), bytes.size(), blockFirst);
    // A short read is a failure too: the clipboard gets the whole block or is left alone.
    if (read != size) {
        ReportReadResult(false);
        return false;
    }
    std::replace(bytes.begin(), bytes.end(), '\0', ' ');
    // Laid over after reading, so the text copied contains the bytes as edited, not those still in
    // the file.
    changes.Overlay(blockFirst, reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    BytesClipboardSource source(bytes, dosMode);
    return Clipboard().SetText(source, dosMode);
}

// Concerns the opened file alone. If path is the window's own name, a missing or replaced file
// counts as changed; another path counts only if it leads to the same device and inode and the
// size or time differs.
bool HexEditor::ChangedOnDisk(const std::string& path) const {
    FileStat st;
    if (!Files().Stat(path, st)) return path == title; // our file is gone
    const FileIdentity& opened = fileWindow.Identity();
    if (st.device != opened.device || st.inode != opened.inode) return path == title;
    // A device's size is not in its status; its node stays what it was.
    if (st.isBlockDevice) return false;
    return IdentityOf(st) != opened;
}

// Returns false in every case, so that a failing step can record its reason and leave in one
// statement. Reason 0 is used where no special text applies.
bool HexEditor::SaveFailed(int reasonId, std::string path) {
    saveFailure = {reasonId, std::move(path)};
    return false;
}

bool HexEditor::Save(const std::string& path, bool blockOnly, int) {
    saveFailure = {};
    FileStat st;
    const FileIdentity& opened = fileWindow.Identity();
    // Compared by device and inode, not by name, so a link or another spelling of the path is
    // recognised as the opened file and patched in place rather than copied over itself.
    bool sameFile =
        Files().Stat(path, st) && st.device == opened.device && st.inode == opened.inode;
    // A block would replace the very bytes it is read from.
    if (sameFile && blockOnly) return SaveFailed(OwnFileAsBlockTargetText);
    bool ok = sameFile ? SaveInPlace() : SaveCopy(path, blockOnly);
    // Saving a block writes an extract: the window keeps its file, its title and its changes.
    if (!ok || blockOnly) return ok;
    if (!sameFile) {
        // After a full copy the window goes over to the new file, whose bytes already contain the
        // changes; this is why they can be cleared below.
        title = path;
        fileWindow.Reopen(path);
    }
    changes.Clear();
    RefreshFileInfo();
    NotifyValue(NotifyModified, 0);
    Notify(NotifyFileInfo);
    host.Invalidate(host.ClientRect());
    return true;
}

bool HexEditor::SaveInPlace() {
    if (changes.Empty()) return true;
    int fd = Files().Open(fileWindow.Path(), OpenWrite | OpenNonBlocking);
    if (fd < 0) {
        // errno is read straight after the failed open, before another call can overwrite it.
        if (errno == ENOENT) return SaveFailed(FileVanishedText);
        return SaveFailed(0);
    }
    // The file written must be the file shown, of the size it had: a file
    // that shrank would grow again by the changes behind its end.
    FileStat st;
    const FileIdentity& opened = fileWindow.Identity();
    // Asks the descriptor, not the path: what is checked is then the file that is written, even if
    // the name is moved meanwhile.
    bool ok = Files().StatOf(fd, st);
    if (ok && (st.device != opened.device || st.inode != opened.inode)) {
        Files().Close(fd);
        return SaveFailed(FileVanishedText);
    }
    // A block device reports no size in its status. Moving the position does no harm, since
    // WriteFully is given an offset for each write.
    if (ok && st.isBlockDevice) st.size = Files().Seek(fd, 0, SEEK_END);
    if (ok && st.size != fileSize) {
        Files().Close(fd);
        return SaveFailed(FileLengthChangedText);
    }
    // Runs of neighbouring changes go out in one write each.
    std::vector<unsigned char> run;
    int64_t first = 0;
    auto flush = [&] {
        // Once the status or a write has failed, nothing more is written; the remaining runs are
        // just dropped.
        if (ok && !run.empty()) ok = WriteFully(fd, run.data(), run.size(), first);
        run.clear();
    };
    changes.ForEach([&](const ByteChange& c) {
        // Changes at 10, 11, 12 and 20 make two writes: at 20 the expected offset is 10 + 3 = 13,
        // so the three bytes go out and a new run begins.
        if (!run.empty() && c.offset != first + static_cast<int64_t>(run.size())) flush();
        if (run.empty()) first = c.offset;
        run.push_back(c.newByte);
    });
    // The last run has no change after it that would send it out.
    flush();
    ok = ok && Files().Sync(fd);
    // Close stands first, so the descriptor is closed even after a failure, and an error from
    // closing counts as a failed save.
    ok = Files().Close(fd) && ok;
    if (!ok) return SaveFailed(0);
    changes.ForEach([&](const ByteChange& c) { fileWindow.PutCachedByte(c.offset, c.newByte); });
    // The save altered the file's time. Without taking the new identity, ChangedOnDisk would
    // report our own save as a change from outside.
    fileWindow.Reopen(fileWindow.Path());
    return true;
}

bool HexEditor::SaveCopy(const std::string& path, bool blockOnly) {
    int64_t first = blockOnly ? blockFirst : 0;
    int64_t end = blockOnly ? blockEnd : fileSize;
    if (blockOnly && !HasBlock()) return SaveFailed(0);
    // The bytes come through the descriptor the window holds: they can be
    // saved under a new name even after the file's own name was deleted.
    ReplacingFileWriter writer;
    if (!writer.Begin(path)) return SaveFailed(0);
    std::vector<unsigned char> buffer;
    try {
        buffer.resize(CopyChunkBytes);
    } catch (const std::bad_alloc&) {
        writer.Abort();
        return SaveFailed(NoMemoryToLoadText);
    }
    for (int64_t at = first; at < end;) {
        // The last piece is shorter: 2.5 MiB are copied as two pieces of 1 MiB and one of half a
        // MiB.
        size_t count = static_cast<size_t>(std::min<int64_t>(CopyChunkBytes, end - at));
        int64_t got = fileWindow.ReadAt(buffer.data(), count, at);
        if (got != static_cast<int64_t>(count)) {
            // The file the window shows lost bytes it still shows.
            writer.Abort();
            // The path given is that of the file read, not of the target, as the trouble lies with
            // the source.
            return SaveFailed(got >= 0 ? FileLengthChangedText : FileVanishedText,
                              fileWindow.Path());
        }
        // Puts the changes that fall into this piece over the file's bytes before they are
        // written.
        changes.Overlay(at, buffer.data(), count);
        if (!writer.Write(buffer.data(), count)) {
            writer.Abort();
            return SaveFailed(0);
        }
        at += static_cast<int64_t>(count);
    }
    // SaveFailed returns false, so this records the failure and yields the result in one
    // expression.
    return writer.Commit() || SaveFailed(0);
}

bool HexEditor::RenameFile(const std::string& oldName, const std::string& newName) {
    // The file itself is patched in place: the backup is a copy of it.
    if (changes.Empty() || oldName != title) return true;
    FileStat st;
    if (!Files().Stat(oldName, st)) return false;
    int fd = Files().Open(oldName, OpenRead | OpenNonBlocking);
    if (fd < 0) return false;
    ReplacingFileWriter writer;
    bool ok = writer.Begin(newName);
    std::vector<unsigned char> buffer(CopyChunkBytes);
    for (int64_t at = 0; ok;) {
        // Reads the file as it is on disk, without the recorded changes, so the copy holds the
        // state before saving. A result of 0 is the end of the file, a negative one an error that
        // prevents the commit.
        int64_t got = ReadFully(fd, buffer.data(), buffer.size(), at);
        if (got < 0) ok = false;
        if (got <= 0) break;
        ok = writer.Write(buffer.data(), static_cast<size_t>(got));
        at += got;
    }
    Files().Close(fd);
    return ok && writer.Commit();
}

// --- Printing ---

bool HexEditor::EmitLines(PrintSink* printer, PrintRange range, int64_t first, int64_t last) {
    if (!printer) return false;
    int perLine = layout.BytesPerLine();
    int64_t from = 0;
    int64_t to = fileSize; // exclusive
    switch (range) {
    case PrintRange::VisibleRows: // from the top row to one row past the bottom
        from = scroller.yPos * perLine;
        to = from + (static_cast<int64_t>(scroller.yPage) + 1) * perLine;
        break;
    case PrintRange::WholeFile:
        break;
    case PrintRange::MarkedLines:
        // No block means nothing to print, not an error.
        if (!HasBlock()) return true;
        from = blockFirst;
        to = blockEnd;
        break;
    default: // the addresses first..last
        if (first < 0 || last < first) return false;
        from = first;
        to = last + 1;
        break;
    }
    if (range != PrintRange::VisibleRows && range != PrintRange::WholeFile) {
        // Widens the range to whole lines: with 16 bytes per line, 20 to 40 becomes 16 to 48, so
        // each printed line starts at a multiple of 16 as on the screen.
        from -= from % perLine;
        to = (to + perLine - 1) / perLine * perLine;
    }
    to = std::min(to, fileSize);
    if (from >= fileSize) return false;
    // A whole number of lines per piece: since reading starts at a line's beginning, no line is
    // split between two pieces.
    std::vector<unsigned char> piece(static_cast<size_t>(perLine) * 256);
    bool ok = true;
    for (int64_t at = from; ok && at < to;) {
        size_t count =
            static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(piece.size()), to - at));
        ok = fileWindow.ReadAt(piece.data(), count, at) == static_cast<int64_t>(count);
        if (!ok) break;
        changes.Overlay(at, piece.data(), count);
        for (size_t i = 0; i < count; i += static_cast<size_t>(perLine)) {
            int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(perLine), count - i));
            std::string line = layout.FormatLine(static_cast<uint64_t>(at) + i, piece.data() + i, n,
                                                 allCharacters);
            // A line end inside the line would end it on the page.
            std::replace(line.begin(), line.end(), '\r', '.');
            std::replace(line.begin(), line.end(), '\n', '.');
            printer->PrintLine(line);
        }
        at += static_cast<int64_t>(count);
    }
    ReportReadResult(ok);
    return ok;
}

// --- Search and replace (HexFinder and ReplaceInHexWindow) ---

bool HexEditor::Find(const SearchOptions& options) {
    return finder.Find(*this, options);
}

bool HexEditor::FindNext() {
    return finder.FindNext(*this);
}

// A backwards hit is passed with its far end and a negative length, so in edit mode the caret
// comes to rest at the start of the hit.
void HexEditor::ShowHit(int64_t first, int64_t length, bool backwards) {
    if (backwards)
        GotoPosition(first + length, -length);
    else
        GotoPosition(first, length);
    // Keep the hit away from the window's edges.
    int64_t line = first / layout.BytesPerLine();
    if (line - scroller.yPos < 2 && scroller.yPos > 0 && line >= scroller.yPos)
        ScrollBy(0, -1);
    else if (scroller.yPos + scroller.yPage - 1 - line < 2 && line < scroller.yPos + scroller.yPage)
        ScrollBy(0, 1);
    // The scroll step came after MoveCaret had placed the caret, so its position in the window is
    // set again.
    PlaceCaret();
}

// Stops at the first refused byte, and those recorded before it stay. The caller keeps the range
// inside the file, as nothing here tests it, and calls BytesReplaced to tell the frame about the
// modified state.
bool HexEditor::PutBytes(int64_t offset, std::string_view bytes) {
    bool refused = false;
    for (size_t i = 0; i < bytes.size() && !refused; ++i) {
        int64_t at = offset + static_cast<int64_t>(i);
        // A byte changed before keeps the file's byte it was changed from.
        const ByteChange* c = changes.Find(at);
        unsigned char fileByte = c ? c->fileByte : ByteAt(at, false);
        refused = !RecordChange(at, static_cast<unsigned char>(bytes[i]), fileByte);
    }
    InvalidateOffsets(offset, offset + static_cast<int64_t>(bytes.size()));
    return !refused;
}

void HexEditor::BytesReplaced() {
    NotifyValue(NotifyModified, IsModified() ? 1 : 0);
    host.Invalidate(host.ClientRect());
}

} // namespace tarquel
