/*
 * Shows a document's lines in a window and keeps a caret in them. Positions are a line and a byte
 * column, which the layout turns into pixels and the tab rules into display columns. Caret moves
 * end in MoveCaretTo, which settles the position, scrolls it into view and reports it to the
 * frame. Paint draws nothing itself: it fills a PaintList with text runs, lines and inverted areas
 * for the rows of the update rectangle. Load or SetLines must supply a store first; without one
 * most methods do nothing or answer with empty values.
 */
#include "text/TextView.h"

#include "base/CreationResult.h"
#include "base/UntitledName.h"
#include "base/Utf8.h"
#include "fs/FileSystemLayer.h"
#include "text/HtmlColouring.h"
#include "text/LineSource.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"
#include "text/PrintSink.h"

#include <algorithm>
#include <cstdio>

namespace tarquel {

namespace {

// The line-number column has room for at least this many digits, and for
// every digit of the document's line count.
constexpr int MinLineNumberDigits = 6;
// Pixel positions are wide, so every column of the longest line is
// reachable; a caret column beyond the longest possible line (free caret
// movement) is pulled back with a beep, as nothing could be typed there.
constexpr int MaxCaretColumn = LineStore::MaxLineLength;

// Widens each byte as it stands, which is right for ASCII alone; the line numbers it is used for
// hold just digits and spaces.
std::u16string Ascii16(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// Whether byte at may start a combining mark (U+0300 is the first one).
inline bool MayStartMark(std::string_view text, size_t at) {
    // U+0300 is encoded as 0xCC 0x80, so a lower lead byte cannot start a combining mark. The test
    // is deliberately wide: a Greek letter with lead byte 0xCE passes too and merely sends the
    // caller to the slower general routine.
    return at < text.size() && static_cast<unsigned char>(text[at]) >= 0xCC;
}

// ClusterStartAt and NextClusterStart with ASCII and the two-byte letters
// below U+0300 done in line: every caret step asks for them.
inline size_t CaretClusterStart(std::string_view text, size_t at) {
    if (at >= text.size()) return at;
    unsigned char c = static_cast<unsigned char>(text[at]);
    // Continuation bytes (0x80 to 0xBF) and lead bytes from 0xCC up need a look at their
    // neighbours and go to ClusterStartAt.
    if (c < 0x80 || (c >= 0xC0 && c < 0xCC)) return at; // starts a character, and no mark
    return ClusterStartAt(text, at);
}

inline size_t CaretNextCluster(std::string_view text, size_t at) {
    if (at < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[at]);
        // Stays 0 unless a whole ASCII or two-byte character was recognised. For "e" followed by
        // 0xCC 0x81 it becomes 1, but a mark may start there, so NextClusterStart decides how far
        // the cluster reaches.
        size_t after = 0;
        if (c < 0x80)
            after = at + 1;
        else if (c >= 0xC2 && c < 0xCC && at + 1 < text.size() &&
                 (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80)
            after = at + 2;
        if (after && !MayStartMark(text, after)) return after;
    }
    return NextClusterStart(text, at);
}

} // namespace

// Without displayOptions the view uses its own set; otherwise it works on the caller's object,
// which must outlive the view.
TextView::TextView(WindowHost& windowHost, std::string windowTitle,
                   const WindowKindSettings& settings, DisplayOptions* displayOptions)
    : EditorWindow(windowHost, std::move(windowTitle), settings), fileOptions(settings.fileOptions),
      options(displayOptions ? displayOptions : &ownOptions) {
    tabPixels = tabWidth * cellWidth;
}

TextView::~TextView() = default;

// Reads the document named by the title and puts caret, tabs, block and line numbers back to their
// start values. On failure there is no store and creationResult tells the reason.
bool TextView::Load(const WindowKindSettings& settings) {
    creationResult = CreationResult::Ok;
    fileOptions = settings.fileOptions;
    if (!LoadDocument()) {
        lines.reset();
        return false;
    }
    caretLine = 0;
    caretColumn = 0;
    tabWidth = std::max(2, settings.tabWidth);
    tabPixels = tabWidth * cellWidth;
    tabStopCount = 1;
    ClearBlock();
    lineNumbers = false;
    return true;
}

bool TextView::LoadDocument() {
    if (IsUntitledName(title)) {
        lines = std::make_unique<LineStore>();
        textWidth = 1;
        return true;
    }
    // The constructor reports through the global load status, which has to be read before anything
    // else loads or saves.
    auto store = std::make_unique<LineStore>(title, fileOptions);
    switch (CurrentLoadStatus()) {
    case LoadStatus::Ok:
        textWidth = std::max(1, store->longestLine());
        // A window in DOS mode keeps its character set even if the file was recognised as UTF-8.
        if (store->LoadedAsUtf8() && !dosMode) utf8 = true;
        lines = std::move(store);
        return true;
    case LoadStatus::TooManyLines:
    case LoadStatus::NotText:
        creationResult = CreationResult::NotTextFile;
        break;
    case LoadStatus::OutOfMemory:
        creationResult = CreationResult::OutOfMemory;
        break;
    case LoadStatus::Cancelled:
        creationResult = CreationResult::Cancelled;
        break;
    // Any status not named above is reported as a missing file.
    default:
        creationResult = CreationResult::FileMissing;
        break;
    }
    SetCreationResult(creationResult);
    return false;
}

// Takes over a finished store and starts again at its first line. The text width has to be settled
// before SizeScroller, because HorizontalRange answers from it.
void TextView::SetLines(std::unique_ptr<LineStore> store) {
    lines = std::move(store);
    textWidth = 1;
    if (lines) {
        textWidth = std::max(1, lines->longestLine());
        // A store that was built rather than loaded has no longest line yet.
        if (lines->longestLine() == 0)
            for (int32_t n = 0; n < lines->LineCount(); ++n)
                textWidth = std::max(textWidth, lines->LineLength(n));
    }
    caretLine = 0;
    caretColumn = 0;
    scroller.xPos = 0;
    scroller.yPos = 0;
    SizeScroller();
    LineCountChanged();
    host.Invalidate(host.ClientRect());
}

int32_t TextView::LineCount() const {
    return lines ? lines->LineCount() : 0;
}

std::string_view TextView::LineText(int32_t n) const {
    if (!lines) return {};
    std::string_view text = lines->GetLine(n);
    // A view without data becomes an empty one, so callers can go by the size alone.
    return text.data() ? text : std::string_view();
}

int32_t TextView::HorizontalRange(int) const {
    return textWidth;
}

int64_t TextView::VerticalRange(int) const {
    // The range is the last line's index but at least 1, even for an empty document or one with a
    // single line.
    return std::max<int32_t>(1, LineCount() - 1);
}

// The width can only grow here. The scroller gets the new range and the host is told, so that the
// scroll bar follows.
void TextView::RaiseTextWidth(int characters) {
    if (characters <= textWidth) return;
    textWidth = characters;
    scroller.xRange = textWidth;
    host.ScrollerChanged(scroller);
}

int TextView::LineNumberDigits() const {
    int digits = 1;
    // Divides until one digit is left: 1234567 lines need 7 digits, while 500 lines need 3 and get
    // the minimum of 6.
    for (int32_t count = LineCount(); count >= 10; count /= 10) ++digits;
    return std::max(MinLineNumberDigits, digits);
}

// The 18 extra pixels match Paint, which ends the numbers 16 pixels left of the margin and draws
// the rule 8 pixels left of it; 2 pixels remain at the window's edge. Six digits in cells of 8
// pixels give 6 * 8 + 18 = 66.
int TextView::LineNumberWidth() const {
    int digits = LineNumberDigits();
    if (fixedPitch || !font) return digits * cellWidth + 18;
    return font->TextWidth(std::u16string(static_cast<size_t>(digits), u'9')) + 18;
}

void TextView::LineCountChanged() {
    if (!lineNumbers) return;
    int width = LineNumberWidth();
    // The width changes when the digit count does, for instance from 999999 to 1000000 lines; for
    // other changes no repaint is needed here.
    if (width == margin) return;
    // The column grew or shrank by a digit: everything moves.
    margin = width;
    host.Invalidate(host.ClientRect());
    PlaceCaret();
}

void TextView::SetFont(std::shared_ptr<const TextMetrics> newFont, bool withoutRepaint) {
    EditorWindow::SetFont(std::move(newFont), withoutRepaint);
    // The margin comes first, since SetTabWidth moves the caret and that already uses the margin.
    // SetTabWidth also derives tabPixels anew from the new font's cell width.
    if (lineNumbers) margin = LineNumberWidth();
    SetTabWidth(tabWidth);
}

void TextView::SetTabWidth(int characters) {
    tabWidth = std::max(2, characters);
    tabPixels = tabWidth * cellWidth;
    host.Invalidate(host.ClientRect());
    // The position stays the same, but its pixel place and display column may have changed, so the
    // caret is placed and reported again.
    if (lines) MoveCaretTo(caretColumn, caretLine, false);
}

bool TextView::SetLineNumbers(bool on) {
    bool previous = lineNumbers;
    // Switching to the state already in force must not overwrite the saved
    // margin with the column's own width.
    if (on == previous) return previous;
    if (on) {
        savedMargin = margin;
        margin = LineNumberWidth();
    } else {
        margin = savedMargin;
    }
    lineNumbers = on;
    // A move by nothing leaves line and column alone but scrolls and places the caret for the new
    // margin.
    MoveCaretBy(0, 0, false);
    host.Invalidate(host.ClientRect());
    return previous;
}

void TextView::SetShowNonPrintable(bool on) {
    // The switch lies in the options object, which may be the one handed to the constructor; this
    // call repaints just this window.
    options->showNonPrintable = on;
    host.Invalidate(host.ClientRect());
}

void TextView::SetHtmlTags(bool on, uint32_t colour) {
    htmlTags = on;
    tagColour = colour;
    host.Invalidate(host.ClientRect());
}

// The result counts from the start of the text, without margin or scroll position; callers add
// those. During a caret move the measures of the caret's place answer at once.
int TextView::PixelX(int32_t line, int column) const {
    if (caretMeasures.valid && line == caretMeasures.line && column == caretMeasures.column)
        return caretMeasures.pixel;
    bool freeCaret = FreeCaretMovement();
    if (!lines || line < 0 || line >= lines->LineCount()) return freeCaret ? column * cellWidth : 0;
    if (column <= 0) return 0;
    std::string_view text = LineText(line);
    int x = Layout().Extent(text, static_cast<size_t>(column));
    int length = static_cast<int>(text.size());
    // Beyond the line's end each column is one cell wide: with 10 bytes covering 80 pixels and
    // cells of 8, column 13 lies at 80 + 3 * 8 = 104.
    if (freeCaret && column > length) x += (column - length) * cellWidth;
    return x;
}

// Expects x with the margin included and takes it off; the scroll position is not considered here.
// A pixel on or left of the text's edge counts as 0 or 1.
int TextView::ColumnAtPixel(int32_t line, int x) const {
    x -= margin;
    if (x < 0)
        x = 0;
    else if (x == 0)
        x = 1;
    bool freeCaret = FreeCaretMovement();
    std::string_view text = LineText(line);
    if (text.empty()) return freeCaret && x > 0 ? x / cellWidth + 1 : 0;
    LineLayout layout = Layout();
    int length = static_cast<int>(text.size());
    if (freeCaret) {
        int extent = layout.Extent(text);
        // Past the end the cell under x counts as entered: with an extent of 80, 10 bytes, cells
        // of 8 and x at 100, the result is 20 / 8 + 10 + 1 = 13.
        if (x > extent) return (x - extent) / cellWidth + length + 1;
    }
    return static_cast<int>(layout.CountAtPixel(text, x));
}

// Turns a byte column into the column shown to the user, with tabs expanded. With a proportional
// font outside UTF-8 there is no grid, and the byte column is used as it is.
int TextView::DisplayColumn(int32_t line, int byteColumn) const {
    if (caretMeasures.valid && line == caretMeasures.line && byteColumn == caretMeasures.column)
        return caretMeasures.display;
    if (utf8) return DisplayColumnOfUtf8(LineText(line), byteColumn, tabWidth);
    if (!fixedPitch) return byteColumn;
    return DisplayColumnOf(LineText(line), byteColumn, tabWidth);
}

// The way back from DisplayColumn. Both must choose their cases alike, or a caret moved up and
// down would drift sideways.
int TextView::ByteColumn(int32_t line, int displayColumn) const {
    if (utf8) return ByteColumnOfDisplayUtf8(LineText(line), displayColumn, tabWidth);
    if (!fixedPitch) return displayColumn;
    return ByteColumnOfDisplay(LineText(line), displayColumn, tabWidth);
}

void TextView::PointToPosition(int x, int y, bool, int& column, int64_t& line) const {
    // The line is bounded below but not by the document's end, so a point under the last line
    // gives a larger number; the text lookup and MoveCaretTo bring it within reach themselves.
    line = std::max<int64_t>(0, y / lineHeight + scroller.yPos);
    // Measured from the text's left edge, not the window's: the margin and
    // the columns scrolled off to the left come first. A click or a drag
    // takes the character boundary nearest to the pointer.
    int64_t pixel = static_cast<int64_t>(x) - margin +
                    static_cast<int64_t>(scroller.xPos) * std::max(1, scroller.xUnit);
    if (pixel <= 0) {
        column = 0;
        return;
    }
    // The cap lets the 64-bit position fit an int with room for the sums below.
    int p = static_cast<int>(std::min<int64_t>(pixel, 1 << 30));
    std::string_view text = LineText(LineWithinReach(line));
    LineLayout layout = Layout();
    column = static_cast<int>(layout.NearestCount(text, p));
    int extent = layout.Extent(text);
    // Past the end the nearest cell border wins: with an extent of 80, 10 bytes and cells of 8,
    // pixel 83 gives (3 + 4) / 8 = 0 and column 10, pixel 85 gives (5 + 4) / 8 = 1 and column 11.
    if (FreeCaretMovement() && p > extent)
        column = static_cast<int>(text.size()) + (p - extent + cellWidth / 2) / cellWidth;
}

Point TextView::CaretPixelPosition() const {
    // A caret far outside the view (after the scroll bar moved) stays a
    // representable pixel position.
    int64_t y =
        static_cast<int64_t>(lineHeight) * (static_cast<int64_t>(caretLine) - scroller.yPos);
    y = std::clamp<int64_t>(y, -(1 << 28), 1 << 28);
    return {PixelX(caretLine, caretColumn) + margin - scroller.xPos * scroller.xUnit,
            static_cast<int>(y)};
}

// Moves the caret to the nearest permitted place. Unless free caret movement is on, a negative
// column leads to the end of the line before, and a column past the end leads to the next line if
// the caret was already on this one. So a step right at the end of a 20-byte line wraps, while a
// move down from column 30 of the line above stops at 20.
void TextView::MoveCaretTo(int column, int64_t toLine, bool extend) {
    if (!lines) return;
    int32_t oldLine = caretLine;
    int oldColumn = caretColumn;
    if (column > MaxCaretColumn) {
        host.Beep();
        column = MaxCaretColumn;
    }
    int32_t count = lines->LineCount();
    int32_t line = std::clamp<int32_t>(LineWithinReach(toLine), 0, std::max(0, count - 1));
    int length = lines->LineLength(line);
    if (FreeCaretMovement()) {
        if (column < 0) column = 0;
    } else if (column < 0) {
        if (line > 0) {
            --line;
            column = lines->LineLength(line);
        } else {
            column = 0;
        }
    } else if (column > length) {
        if (oldLine == line && line < count - 1) {
            ++line;
            column = 0;
        } else {
            column = length;
        }
    }
    // In UTF-8 a column inside a character or between a letter and its marks goes back to the
    // cluster's start. After a wrap to the line before, the column equals that line's length and
    // comes back unchanged.
    if (utf8 && column > 0 && column < length)
        column =
            static_cast<int>(CaretClusterStart(lines->GetLine(line), static_cast<size_t>(column)));
    caretLine = line;
    caretColumn = column;
    // Must follow the assignment of the new position and precede the two calls below, which ask
    // for its pixel and display column. The measures are dropped at the end, because text, font or
    // tabs may change before the next move.
    if (utf8) MeasureCaret();
    ScrollCaretIntoView();
    AfterCaretMove(oldLine, oldColumn, extend);
    caretMeasures.valid = false;
}

void TextView::MeasureCaret() {
    // Cleared first, as PixelX and DisplayColumn below would otherwise answer from the previous
    // measures.
    caretMeasures.valid = false;
    std::string_view text = LineText(caretLine);
    if (caretColumn > 0 && static_cast<size_t>(caretColumn) <= text.size()) {
        // One pass over the line gives both the pixel and the display column, which saves walking
        // a long line twice.
        caretMeasures.pixel = Layout().Utf8ExtentAndColumn(text, static_cast<size_t>(caretColumn),
                                                           tabWidth, caretMeasures.display);
    } else { // the start of the line, or beyond its end
        caretMeasures.pixel = PixelX(caretLine, caretColumn);
        caretMeasures.display = DisplayColumn(caretLine, caretColumn);
    }
    caretMeasures.line = caretLine;
    caretMeasures.column = caretColumn;
    caretMeasures.valid = true;
}

void TextView::MoveCaretBy(int columns, int64_t lineDelta, bool extend) {
    if (!lines) return;
    int32_t last = std::max<int32_t>(0, lines->LineCount() - 1);
    // A single step up from the first line or down from the last does nothing. Larger steps go on
    // and are held at the document's edge by MoveCaretTo.
    if (columns == 0 &&
        ((lineDelta == -1 && caretLine == 0) || (lineDelta == 1 && caretLine == last)))
        return;
    int column = caretColumn + columns;
    if (utf8 && lineDelta == 0 && columns != 0) column = Utf8StepColumn(columns);
    int64_t target = caretLine + lineDelta;
    if (lineDelta != 0) {
        int32_t clamped = std::clamp(LineWithinReach(target), 0, last);
        // A move to another line keeps the display column, not the byte column. With a fixed font
        // and tabs of 8, byte column 1 behind a leading tab is display column 8, which in a line
        // of plain letters is byte column 8.
        column = ByteColumn(clamped, DisplayColumn(caretLine, column));
    }
    MoveCaretTo(column, target, extend);
}

// Steps by whole clusters, so a two-byte letter takes one step. The result may be -1 or one past
// the length, which MoveCaretTo turns into a change of line or, with free caret movement, into a
// place beyond the end.
int TextView::Utf8StepColumn(int columns) const {
    std::string_view text = LineText(caretLine);
    int length = static_cast<int>(text.size());
    int column = caretColumn;
    // Beyond the line's end (free caret movement) a step is one column.
    for (; columns > 0; --columns)
        column = column >= length
                     ? column + 1
                     : static_cast<int>(CaretNextCluster(text, static_cast<size_t>(column)));
    for (; columns < 0; ++columns)
        column = column > length || column == 0
                     ? column - 1
                     : static_cast<int>(PreviousClusterStart(text, static_cast<size_t>(column)));
    return column;
}

void TextView::SetCharset(Charset set) {
    // Noted before the base class switches the set, since afterwards utf8 no longer tells whether
    // this call changed it.
    bool toUtf8 = set == Charset::Utf8 && !utf8;
    EditorWindow::SetCharset(set);
    // A block made over bytes may end inside a character.
    if (toUtf8) ClearBlock();
    // A file read as bytes (not detected as UTF-8, say for one stray byte)
    // that starts with the byte-order mark: as UTF-8 the mark is no
    // character of the text. It leaves the text only while no undo step
    // holds a column of line 0; the bytes saved stay the same, so this is no
    // change of the document for its watcher (the recovery journal) either.
    if (toUtf8 && lines && !lines->HasByteOrderMark() &&
        lines->GetLine(0).starts_with(Utf8ByteOrderMark) && !CanUndo() && !CanRedo()) {
        ItemObserver* watcher = lines->Observer();
        lines->SetObserver(nullptr);
        if (lines->DeleteText(0, 0, static_cast<int>(Utf8ByteOrderMark.size())) >= 0) {
            lines->SetByteOrderMark(true);
            if (caretLine == 0) caretColumn = 0;
        }
        lines->SetObserver(watcher);
    }
    // Lets MoveCaretTo bring the column to a cluster's start under the new set and reports the
    // display column again.
    if (lines) MoveCaretTo(caretColumn, caretLine, false);
}

void TextView::AfterCaretMove(int32_t, int, bool) {
    FrameNotice notice;
    notice.line = caretLine + 1;
    notice.column = DisplayColumn(caretLine, caretColumn) + 1;
    Notify(NotifyCaretPosition, notice);
}

void TextView::ScrollCaretIntoView() {
    int32_t newY = scroller.yPos;
    if (caretLine - scroller.yPos > scroller.yPage)
        newY = caretLine - scroller.yPage;
    else if (caretLine < scroller.yPos)
        newY = caretLine;
    int32_t newX = scroller.xPos;
    // While the mouse scrolls, the horizontal position stays as it is and only the lines follow
    // the caret.
    if (!mouseScrolling) {
        int x = PixelX(caretLine, caretColumn);
        int right = host.ClientRect().right;
        int unit = std::max(1, scroller.xUnit);
        // A caret past the right edge brings a quarter page of extra room, so that typing does not
        // scroll at each character. With margin 0, right 800, unit 8, xPage 100 and x 1000, newX
        // becomes 200 / 8 + 25 = 50. The loop then steps back while the caret would lie left of
        // the view.
        if (margin + x > right + (newX - 1) * unit)
            newX = (margin + x - right) / unit + scroller.xPage / 4;
        while (newX > 0 && newX * unit > x) --newX;
        // The range counts bytes of the longest line as loaded; a line of
        // tabs is wider than that, and its caret must not stay out of reach.
        if (newX > scroller.xRange) RaiseTextWidth(newX);
    }
    // Scrolling comes before PlaceCaret, because the caret's pixel position depends on the
    // scroller.
    ScrollToPosition(newX, newY);
    PlaceCaret();
}

void TextView::GotoStart(bool extend) {
    MoveCaretTo(0, 0, extend);
}

void TextView::GotoEnd(bool extend) {
    int32_t last = std::max<int32_t>(0, LineCount() - 1);
    MoveCaretTo(lines ? lines->LineLength(last) : 0, last, extend);
}

int32_t TextView::LineWithinReach(int64_t line) const {
    // Narrows a 64-bit line safely to 32 bits while keeping "before the first" (-1) and "after the
    // last" (the line count) apart from real lines.
    return static_cast<int32_t>(std::clamp<int64_t>(line, -1, LineCount()));
}

// A line outside the document or a column past the line's end is ignored, without moving the caret
// to a nearby place. A negative column asks for the whole line to be marked.
void TextView::GotoPosition(int64_t line, int64_t column) {
    if (!lines || line < 0 || line >= lines->LineCount()) return;
    const auto n = static_cast<int32_t>(line); // a line of the document
    if (column > lines->LineLength(n)) return;
    if (column >= 0)
        MoveCaretTo(static_cast<int>(column), n, false); // at most the line's length
    else
        SelectLine(n);
}

void TextView::GotoShownPosition(int64_t line, int64_t column) {
    // A UTF-8 line's status column counts characters (cells), not bytes; a
    // column past the longest line stands for the line's end.
    if (utf8 && lines && line >= 0 && line < lines->LineCount() && column > 0) {
        const auto n = static_cast<int32_t>(line);
        const auto shown = static_cast<int>(std::min<int64_t>(column, MaxCaretColumn + 1));
        // Held to the line's length, as GotoPosition would otherwise ignore the request.
        column = std::min(ByteColumn(n, shown), lines->LineLength(n));
    }
    GotoPosition(line, column);
}

void TextView::SelectLine(int32_t line) {
    if (!lines || line < 0 || line >= lines->LineCount()) return;
    // The caret first goes to the far end of the line, which is the start of the next line if
    // there is one, and then back to column 0 with extend set. The line end is thus within the
    // span, and the caret finishes at the line's start.
    if (line + 1 < lines->LineCount())
        MoveCaretTo(0, line + 1, false);
    else
        MoveCaretTo(lines->LineLength(line), line, false);
    MoveCaretTo(0, line, true);
}

// Answers true for a key used here and leaves the others to the base class. Without a document no
// key is taken, not even by the base class.
bool TextView::KeyDown(KeyCode key, KeyModifiers modifiers) {
    if (!lines) return false;
    bool extend = modifiers.shift;
    switch (key) {
    case KeyCode::Home:
        if (modifiers.control)
            GotoStart(extend);
        else
            MoveCaretTo(0, caretLine, extend);
        return true;
    case KeyCode::End:
        if (modifiers.control)
            GotoEnd(extend);
        else
            MoveCaretTo(lines->LineLength(caretLine), caretLine, extend);
        return true;
    case KeyCode::F11:
        if (modifiers.control)
            SetLineNumbers(!lineNumbers);
        else
            SetShowNonPrintable(!options->showNonPrintable);
        return true;
    case KeyCode::F12:
        SetDOSMode(!dosMode);
        return true;
    default:
        return EditorWindow::KeyDown(key, modifiers);
    }
}

void TextView::InvalidateFrom(int32_t line, int column, bool wholeRest) {
    if (line < 0 || column < 0) return;
    // With coloured tags the whole line is repainted: a ">" typed after "<b" changes the colour of
    // characters to its left. Otherwise the area starts a little before the column, and a tab
    // width before it when marks are shown.
    if (htmlTags)
        column = 0;
    else
        column = std::max(0, column - (options->showNonPrintable ? tabWidth : 2));
    Rect client = host.ClientRect();
    int64_t row = static_cast<int64_t>(line) - scroller.yPos;
    int64_t top = row * lineHeight;
    if (top >= client.bottom) return;
    Rect area;
    area.left = std::max(margin, PixelX(line, column) + margin - scroller.xPos * scroller.xUnit);
    area.right = client.right;
    // A line far above the view is held to one row above it. With wholeRest the second rectangle
    // then starts at the client's top and covers all rows.
    area.top = static_cast<int>(std::max<int64_t>(top, client.top - lineHeight));
    area.bottom = wholeRest ? client.bottom : static_cast<int>(top + lineHeight);
    if (area.bottom <= client.top) return;
    host.Invalidate(area);
    // The rows below the first are repainted from the margin on, not just from the changed column.
    if (wholeRest && area.top + lineHeight < client.bottom)
        host.Invalidate({margin, area.top + lineHeight, client.right, client.bottom});
}

// Writes the document or its block and keeps the full result in lastSave. If a block save finds no
// block, it returns early and lastSave still holds the earlier result.
bool TextView::Save(const std::string& path, bool blockOnly, int lineEndKind) {
    if (!lines) return false;
    std::unique_ptr<LineSource> source;
    if (blockOnly) {
        source = BlockLineSource();
        if (!source) return false;
    } else {
        source = std::make_unique<StoreLineSource>(*lines);
    }
    SaveOptions saveOptions;
    saveOptions.lineEndKind = lineEndKind;
    // A block save makes no backup, whatever the window's setting.
    saveOptions.makeBackup = makeBackup && !blockOnly;
    saveOptions.blockOnly = blockOnly;
    // Passing the store lets SaveLines release its file for the save, refuse a block onto the
    // document's own file and record a new name.
    saveOptions.document = lines.get();
    lastSave = SaveLines(path, *source, saveOptions);
    if (!lastSave.Succeeded()) return false;
    // Only a successful save gives the window its new name.
    if (!blockOnly && kind == KindText && path != title) title = path;
    if (!blockOnly) {
        RefreshFileInfo();
        Notify(NotifyFileInfo);
    }
    return true;
}

bool TextView::ChangedOnDisk(const std::string& path) const {
    // Any path other than the document's own file answers false.
    return lines && lines->fileName() == path && lines->FileChangedOnDisk();
}

bool TextView::RenameFile(const std::string& oldName, const std::string& newName) {
    if (oldName == newName) return true;
    // The store's open file is released for the rename if it is the one concerned, and opened
    // again whether or not the rename worked.
    bool ownFile = lines && lines->fileName() == oldName && lines->fileHandle() >= 0;
    if (ownFile) lines->CloseFile();
    // The rename replaces an existing file of the new name in one step, so a
    // failure never leaves neither of the two.
    bool ok = tarquel::RenameFile(oldName, newName);
    if (ownFile) lines->ReopenFile();
    return ok;
}

// False means that there is no printer or no document; a marked range without a block prints
// nothing and still answers true.
bool TextView::EmitLines(PrintSink* printer, PrintRange range, int64_t firstLine,
                         int64_t lastLine) {
    if (!printer || !lines) return false;
    // A line of a result window that starts with "*", "+" or "-" carries a
    // three-character prefix that is not part of the text.
    auto emit = [&](std::string_view text) {
        // Only result windows lose the prefix. The cut is held to the text's size, so a line of
        // just "*" becomes empty instead of raising an exception.
        if (kind == KindGrep && !text.empty() &&
            (text[0] == '*' || text[0] == '+' || text[0] == '-'))
            text = text.substr(std::min<size_t>(3, text.size()));
        printer->PrintLine(text);
    };
    int32_t first = 0;
    int32_t last = LineCount() - 1;
    if (range == PrintRange::MarkedLines) {
        // A column block is cut out by its line source, and the pieces are printed as they are,
        // without the prefix rule above.
        if (IsColumnMode()) {
            std::unique_ptr<LineSource> block = BlockLineSource();
            if (!block) return true;
            std::string_view text;
            while (block->NextLine(text))
                printer->PrintLine(text.data() ? text : std::string_view());
            return true;
        }
        // Outside column mode the marked lines go whole, not just the
        // stream block's parts of its first and last line.
        int32_t blockFirst = 0;
        int32_t blockLast = 0;
        if (!BlockLineRange(blockFirst, blockLast)) return true;
        first = std::max<int32_t>(0, blockFirst);
        last = std::min(last, blockLast);
    } else if (range == PrintRange::LineRange) {
        // LineWithinReach may answer -1 or the line count, so both ends are held to real lines
        // again. If first ends up after last, nothing is printed.
        first = std::max(0, LineWithinReach(firstLine));
        last = std::min(last, LineWithinReach(lastLine));
    }
    for (int32_t n = first; n <= last; ++n) emit(LineText(n));
    return true;
}

// Adds the visible part of text between from and to as runs and returns the pixel reached, from
// which the caller goes on with the next piece. pixel counts from the line's start, x is the
// line's origin in the window.
int TextView::AddUtf8TextRuns(PaintList& list, std::string_view text, size_t from, size_t to,
                              int pixel, int x, int y, uint32_t colour) const {
    LineLayout layout = Layout();
    const int* advances = ByteAdvances();
    size_t i = from;
    TextRun* joined = nullptr; // the run single characters join
    while (i < to) {
        size_t next = i;
        int advance = layout.ClusterAdvance(text, i, pixel, next);
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A tab or a cluster wholly left of the clip adds no run and ends the current one, as a
        // run has a single start and no gaps.
        if (c == '\t' || x + pixel + advance <= list.clip.left) {
            joined = nullptr;
        } else if (x + pixel >= list.clip.right) {
            return pixel + layout.Extent(text.substr(i, to - i));
        } else {
            // A lone BMP character joins the run (which advances by cells as
            // the layout does); a character with marks, one beyond the BMP
            // and an invalid byte are drawn on their own at their place.
            char16_t single = 0;
            // Decides whether the cluster fits into one UTF-16 unit. 0xC3 0xA9 gives (3 << 6) |
            // 0x29 = 0xE9; an ASCII character with marks leaves single at 0 and is drawn on its
            // own.
            if (c < 0x80) {
                if (next == i + 1) single = Glyph(c);
            } else if (c < 0xE0 && next == i + 2) {
                // A two-byte cluster is always one valid character: an
                // invalid byte with a mark after it takes three or more.
                single = static_cast<char16_t>(((c & 0x1F) << 6) | (text[i + 1] & 0x3F));
            } else {
                Utf8Char ch = DecodeUtf8(text, i);
                // The cluster must consist of this character alone. Code points from 0xD800 up
                // leave single at 0 and take the branch for separate clusters.
                if (static_cast<size_t>(ch.length) == next - i && ch.codePoint < 0xD800)
                    single = static_cast<char16_t>(ch.codePoint);
            }
            if (single) {
                if (!joined) {
                    list.texts.push_back({x + pixel, y, {}, colour});
                    joined = &list.texts.back();
                    joined->utf8Cell = cellWidth;
                    joined->text.reserve(std::min<size_t>(to - i, 256));
                }
                joined->text.push_back(single);
                pixel += advance;
                i = next;
                // The ASCII after it, as long as no mark follows and it stays
                // visible, goes in without asking the layout.
                while (i < to && x + pixel < list.clip.right) {
                    unsigned char b = static_cast<unsigned char>(text[i]);
                    if (b >= 0x80 || b == '\t' || MayStartMark(text, i + 1)) break;
                    char16_t glyph = Glyph(b);
                    // A character without a glyph ends the quick loop and is handled by the outer
                    // one as a cluster of its own.
                    if (!glyph) break;
                    joined->text.push_back(glyph);
                    pixel += advances[b];
                    ++i;
                }
                // Pixel and index have already moved on; running into the common step at the
                // loop's end would count the character twice.
                continue;
            } else {
                TextRun run;
                run.x = x + pixel;
                run.y = y;
                run.colour = colour;
                // The base character and its marks go into one run, placed at the pixel the layout
                // gives for the cluster.
                run.cluster = true;
                run.text = Utf8ToUtf16(text.substr(i, next - i));
                list.texts.push_back(std::move(run));
                // The next single character needs a run of its own, since this cluster now lies
                // between it and the earlier run.
                joined = nullptr;
            }
        }
        pixel += advance;
        i = next;
    }
    return pixel;
}

// The single-byte form takes one glyph for each byte. Tabs split the text into runs: with cells of
// 8 and tabs of 32 pixels, "ab", a tab and "c" give "ab" at 0 and "c" at 32.
int TextView::AddTextRuns(PaintList& list, std::string_view text, size_t from, size_t to, int pixel,
                          int x, int y, uint32_t colour) const {
    if (utf8) return AddUtf8TextRuns(list, text, from, to, pixel, x, y, colour);
    LineLayout layout = Layout();
    const int* advances = ByteAdvances();
    size_t i = from;
    while (i < to) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            pixel = layout.NextTabStop(pixel);
            ++i;
            continue;
        }
        // Characters wholly left of the painted area make no run.
        if (x + pixel + advances[c] <= list.clip.left) {
            pixel += advances[c];
            ++i;
            continue;
        }
        if (x + pixel >= list.clip.right) {
            // Nothing further is visible; only the extent is still needed.
            return pixel + layout.Extent(text.substr(i, to - i));
        }
        TextRun run;
        run.x = x + pixel;
        run.y = y;
        run.colour = colour;
        // The checks above guarantee at least one character here, so no run is empty and the outer
        // loop moves on.
        while (i < to && text[i] != '\t' && x + pixel < list.clip.right) {
            unsigned char b = static_cast<unsigned char>(text[i]);
            run.text.push_back(Glyph(b));
            pixel += advances[b];
            ++i;
        }
        list.texts.push_back(std::move(run));
    }
    return pixel;
}

void TextView::AddMarks(PaintList& list, std::string_view text, int x, int y) const {
    LineLayout layout = Layout();
    const int* advances = ByteAdvances();
    // The same middle dot and pilcrow in both character sets: the DOS
    // font's bytes 0xF9 and 0xB8 are other characters in code page 850.
    constexpr char16_t spaceMark = u'\u00B7';
    constexpr char16_t lineEndMark = u'\u00B6';
    int mid = y + lineHeight / 2;
    int pixel = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (x + pixel >= list.clip.right)
            return; // nothing further is visible, not even the end mark
        if (c == '\t') {
            int b = pixel;
            int e = layout.NextTabStop(pixel);
            // The arrow of a wide tab is drawn in by half a cell at its start. With cells of 8, a
            // tab from 8 to 32 is wider than 16, so its line runs from 12 to the tip at 30.
            int d = e - b > 2 * cellWidth ? cellWidth / 2 : 0;
            Point tip{x + e - 2, mid};
            list.segments.push_back({{x + b + d, mid}, tip, extraColour});
            list.segments.push_back({tip, {x + e - 4, mid - 2}, extraColour});
            list.segments.push_back({tip, {x + e - 4, mid + 2}, extraColour});
            pixel = e;
        } else {
            if (c == ' ')
                list.texts.push_back({x + pixel, y, std::u16string(1, spaceMark), extraColour});
            if (utf8) {
                size_t next = i;
                pixel += layout.CharAdvance(text, i, next);
                // CharAdvance sets next to the byte after the character; one is taken off because
                // the loop adds it again.
                i = next - 1;
            } else {
                pixel += advances[c];
            }
        }
    }
    list.texts.push_back({x + pixel, y, std::u16string(1, lineEndMark), extraColour});
}

void TextView::DrawLine(PaintList& list, std::string_view text, int32_t, int x, int y,
                        int length) const {
    // Cuts the line to the wanted length, where a negative length counts as 0 and one beyond the
    // end takes the whole line.
    text = text.substr(0, static_cast<size_t>(std::max(0, length)));
    size_t drawn = text.size();
    while (drawn > 0 && text[drawn - 1] == '\t') --drawn; // trailing tabs draw no text
    if (htmlTags) {
        // Text between the spans gets the text colour, the spans get the tag colour. A span from 1
        // to 4 in "a<b>c" gives the pieces 0 to 1, 1 to 4 and 4 to 5, and pixel carries the
        // position from piece to piece. The spans must come in order and without overlap.
        size_t at = 0;
        int pixel = 0;
        for (const TagSpan& span : HtmlTagSpans(text.substr(0, drawn))) {
            pixel = AddTextRuns(list, text, at, span.begin, pixel, x, y, textColour);
            pixel = AddTextRuns(list, text, span.begin, span.end, pixel, x, y, tagColour);
            at = span.end;
        }
        AddTextRuns(list, text, at, drawn, pixel, x, y, textColour);
    } else {
        AddTextRuns(list, text, 0, drawn, 0, x, y, textColour);
    }
    // The marks get the text with its trailing tabs, so that those show their arrows too.
    if (options->showNonPrintable) AddMarks(list, text, x, y);
}

bool TextView::Find(const SearchOptions& what, bool markHit) {
    // The search object is made at the first search and kept; FindNext depends on it and answers
    // false before any Find.
    if (!search) search = MakeViewSearch();
    return search && search->Find(*this, what, markHit);
}

bool TextView::FindNext(bool markHit) {
    return search && search->FindNext(*this, markHit);
}

// Collects all that the update rectangle shows, without changing the view. clipLeft is set to the
// margin, where the text area begins.
void TextView::Paint(const Rect& update, PaintList& list) const {
    list.Clear();
    list.clip = update;
    list.clipLeft = margin;
    if (!lines || update.IsEmpty()) return;
    Rect client = host.ClientRect();
    int firstRow = std::max(0, update.top / lineHeight);
    // Rounded up, so a row touched only in part is included: with rows of 16 pixels, an update
    // from 35 to 70 gives rows 2 to 5.
    int lastRow = std::max(firstRow, (update.bottom + lineHeight - 1) / lineHeight);
    int originX = margin - scroller.xUnit * scroller.xPos;
    int32_t count = lines->LineCount();

    if (lineNumbers) {
        list.marginLines.push_back(
            {{margin - 8, client.top}, {margin - 8, client.bottom}, textColour});
        int right = margin - 16;
        size_t digitCount = static_cast<size_t>(LineNumberDigits());
        // The numbers follow the rows and not the document, so they run on below its last line.
        for (int row = firstRow; row <= lastRow; ++row) {
            std::string digits = std::to_string(static_cast<int64_t>(row) + scroller.yPos + 1);
            // Padded to a common length with spaces and set flush right, at least 2 pixels from
            // the window's edge.
            if (digits.size() < digitCount) digits.insert(0, digitCount - digits.size(), ' ');
            std::u16string number = Ascii16(digits);
            int width =
                font ? font->TextWidth(number) : static_cast<int>(number.size()) * cellWidth;
            list.marginTexts.push_back(
                {std::max(2, right - width), row * lineHeight, number, textColour});
        }
    }

    for (int row = firstRow; row <= lastRow; ++row) {
        int64_t index = static_cast<int64_t>(row) + scroller.yPos;
        if (index >= count) break;
        std::string_view text = LineText(static_cast<int32_t>(index));
        DrawLine(list, text, static_cast<int32_t>(index), originX, row * lineHeight,
                 static_cast<int>(text.size()));
    }

    if (kind != KindGrep) {
        // The end mark sits half a row above the place where the next line would start: 10 lines
        // of 16 pixels, not scrolled, give 160 - 8 = 152. Worked out in 64 bits, as a long
        // document's end can lie far below the view.
        int64_t endY = (static_cast<int64_t>(count) - scroller.yPos) * lineHeight - lineHeight / 2;
        if (endY < client.bottom && endY + lineHeight > update.top && endY < update.bottom)
            list.texts.push_back({originX, static_cast<int>(endY), u"___", textColour});
    }
    PaintBlock(list, firstRow, lastRow);
}

// Adds one inverted rectangle for each visible row of the block. The first line starts at its
// column, the last ends at its column, and lines between them reach from the margin to the
// window's right edge.
void TextView::AddStreamBlockArea(PaintList& list, int32_t firstLine, int firstColumn,
                                  int32_t lastLine, int lastColumn, int firstRow,
                                  int lastRow) const {
    int right = host.ClientRect().right;
    int origin = margin - scroller.xPos * scroller.xUnit;
    for (int row = firstRow; row <= lastRow; ++row) {
        int64_t line = static_cast<int64_t>(row) + scroller.yPos;
        if (line < firstLine) continue;
        if (line > lastLine) break;
        int left = line == firstLine ? origin + PixelX(firstLine, firstColumn) : margin;
        int end = line == lastLine ? origin + PixelX(lastLine, lastColumn) : right;
        // Scrolling can push the start left of the margin, where the line numbers stand. A row
        // with no width left, such as a last line ending at column 0, is left out.
        left = std::max(left, margin);
        if (end > left)
            list.inversions.push_back({left, row * lineHeight, end, (row + 1) * lineHeight});
    }
}

// Builds the rectangles in a list of its own with the routine that serves painting, so the area to
// repaint matches the one that is inverted.
void TextView::InvalidateStreamBlock(int32_t firstLine, int firstColumn, int32_t lastLine,
                                     int lastColumn) {
    PaintList list;
    list.clip = host.ClientRect();
    // Used as the last row's index, which takes in a row cut off at the window's bottom.
    int rows = list.clip.bottom / lineHeight;
    AddStreamBlockArea(list, firstLine, firstColumn, lastLine, lastColumn, 0, rows);
    for (const Rect& r : list.inversions) host.Invalidate(r);
}

void TextView::InvalidateColumnBlock(int32_t firstLine, int firstDisplay, int32_t lastLine,
                                     int lastDisplay) {
    PaintList list;
    list.clip = host.ClientRect();
    int rows = list.clip.bottom / lineHeight;
    AddColumnBlockArea(list, firstLine, firstDisplay, lastLine, lastDisplay, 0, rows);
    for (const Rect& r : list.inversions) host.Invalidate(r);
}

// A column block is a single rectangle, given in display columns. With a margin of 10, cells of 8
// and no scrolling, columns 4 to 10 reach from pixel 42 to 90.
void TextView::AddColumnBlockArea(PaintList& list, int32_t firstLine, int firstDisplay,
                                  int32_t lastLine, int lastDisplay, int firstRow,
                                  int lastRow) const {
    // The two columns may come in either order, for a block can be drawn from right to left.
    if (firstDisplay > lastDisplay) std::swap(firstDisplay, lastDisplay);
    int64_t top = std::max<int64_t>(firstLine, static_cast<int64_t>(firstRow) + scroller.yPos);
    int64_t bottom = std::min<int64_t>(lastLine, static_cast<int64_t>(lastRow) + scroller.yPos);
    if (top > bottom) return;
    // The left edge stops at the margin; if the right edge does not lie beyond it, the block has
    // no width or is scrolled out of view, and nothing is added.
    int left = std::max(margin, margin + (firstDisplay - scroller.xPos) * cellWidth);
    int right = margin + (lastDisplay - scroller.xPos) * cellWidth;
    if (right <= left) return;
    list.inversions.push_back({left, static_cast<int>((top - scroller.yPos) * lineHeight), right,
                               static_cast<int>((bottom + 1 - scroller.yPos) * lineHeight)});
}

} // namespace tarquel
