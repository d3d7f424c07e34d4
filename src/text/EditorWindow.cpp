/*
 * Turns input passed on by the host into caret and scroll moves for a document window and tells
 * the frame what happened. SetUp opens the way for notifications and TearDown closes it; outside
 * that span Notify drops them. Changes of character set and of system font mode pass through
 * SetDOSMode into SetFont, which derives cell size, glyph tables, page sizes and ranges from the
 * chosen font. Keys, wheel, scroll bars and drag steps reach the view through ScrollToPosition,
 * while caret moves go to virtual methods that do nothing here.
 */
#include "text/EditorWindow.h"

#include "base/CodePage.h"
#include "base/UntitledName.h"
#include "fs/FileSystemLayer.h"
#include "text/HugeStringCollection.h"
#include "text/TextFileReader.h"

#include <algorithm>
#include <cstdlib>

namespace tarquel {

// Copies settings only and does not call the host. Work that needs virtual dispatch waits for
// SetUp, since a virtual call made here would not reach a derived class.
EditorWindow::EditorWindow(WindowHost& windowHost, std::string windowTitle,
                           const WindowKindSettings& settings)
    : host(windowHost), title(std::move(windowTitle)) {
    scroller.xUnit = 8;
    scroller.yUnit = 16;
    scroller.xRange = 1;
    scroller.yRange = 1;
    scroller.autoOrigin = false;
    font = settings.font;
    // Kept apart from font so that leaving DOS mode or system font mode can bring the user's
    // choice back.
    userFont = settings.font;
    textColour = settings.textColour;
    backgroundColour = settings.backgroundColour;
    extraColour = settings.extraColour;
    tabWidth = settings.tabWidth;
    dosMode = settings.dosMode;
    dosGlyphIndex = dosMode ? 1 : 0;
    RebuildGlyphs();
}

// The derived part is already gone here, so a frame notified from this call reaches only the base
// versions of the virtual methods. After an earlier TearDown the call does nothing.
EditorWindow::~EditorWindow() {
    TearDown();
}

void EditorWindow::SetUp() {
    if (setUp) return;
    setUp = true;
    RefreshFileInfo();
    if (dosMode) {
        // The flag is already on; the call is made to pick the DOS font through the same path as a
        // later switch.
        SetDOSMode(true);
    } else {
        SetFont(userFont ? userFont : host.Font(StockFont::SystemFixed), true);
    }
    FrameNotice notice;
    notice.window = this;
    notice.kind = kind;
    host.NotifyFrame(NotifyCreated, notice);
    host.NotifyFrame(NotifyActivated, notice);
}

void EditorWindow::TearDown() {
    if (!setUp) return;
    // Cleared before anything else, so a second call made during the notice returns at once.
    setUp = false;
    // A drag still running would otherwise leave the host with its timer going and the mouse
    // captured.
    if (selecting) {
        selecting = false;
        host.StopAutoScroll();
        host.ReleaseMouse();
    }
    // Goes straight to the host, because Notify drops notices once setUp is false.
    FrameNotice notice;
    notice.window = this;
    notice.kind = kind;
    host.NotifyFrame(NotifyDestroyed, notice);
}

// A dropped notice returns false, the same as a refusal by the frame, so callers can't tell the
// two apart.
bool EditorWindow::Notify(int code, FrameNotice notice) {
    if (!setUp) return false;
    if ((code == NotifyFileInfo || code == NotifyCaretPosition) && !active) return false;
    notice.window = this;
    notice.kind = kind;
    return host.NotifyFrame(code, notice);
}

InsertedFile EditorWindow::InsertFile(const std::string&, bool) {
    return {};
}

bool EditorWindow::RefreshFileInfo() {
    // A size of -1 means no information, and GetFileInfo then returns null. It stays so for
    // untitled windows and failed reads, while readOnly keeps its former value.
    fileInfo.size = -1;
    if (title.empty() || IsUntitledName(title)) return false;
    FileInfo info;
    // The qualifier is needed: the member GetFileInfo hides the free function of the same name.
    if (!tarquel::GetFileInfo(title, info)) return false;
    fileInfo = info;
    readOnly = fileInfo.readOnly != 0;
    return true;
}

bool EditorWindow::Save(const std::string&, bool, int) {
    return false;
}
bool EditorWindow::RenameFile(const std::string&, const std::string&) {
    return false;
}
bool EditorWindow::EmitLines(PrintSink*, PrintRange, int64_t, int64_t) {
    return false;
}
bool EditorWindow::Find(const SearchOptions&) {
    return false;
}
bool EditorWindow::FindNext() {
    return false;
}

int32_t EditorWindow::HorizontalRange(int) const {
    return 1;
}
int64_t EditorWindow::VerticalRange(int) const {
    return 1;
}

// An inactive window keeps its old ranges until SetActive calls this again. Positions are pulled
// back into the new range: with yPos 35 and a range shrunk to 20, yPos becomes 20. Nothing is
// repainted here.
void EditorWindow::SizeScroller() {
    if (!active) return;
    Rect client = host.ClientRect();
    scroller.xRange = std::max<int32_t>(0, HorizontalRange(client.Width()));
    scroller.yRange = std::max<int64_t>(0, VerticalRange(client.Height()));
    scroller.xPos = std::clamp(scroller.xPos, 0, scroller.xRange);
    scroller.yPos = std::clamp<int64_t>(scroller.yPos, 0, scroller.yRange);
    host.ScrollerChanged(scroller);
}

void EditorWindow::RebuildGlyphs() {
    for (int b = 0; b < 256; ++b) {
        char32_t cp = dosMode ? OemToUnicode(static_cast<unsigned char>(b))
                              : AnsiToUnicode(static_cast<unsigned char>(b));
        // The table holds single 16-bit units, so a character above 0xFFFF can't be stored and
        // shows as a question mark.
        glyphs[b] = cp <= 0xFFFF ? static_cast<char16_t>(cp) : u'?';
    }
    for (int b = 0; b < 256; ++b) {
        byteAdvances[b] = font ? font->Advance(glyphs[b]) : cellWidth;
    }
}

void EditorWindow::SetFont(std::shared_ptr<const TextMetrics> newFont, bool withoutRepaint) {
    if (!newFont) newFont = host.Font(StockFont::SystemFixed);
    if (!newFont) return;
    font = std::move(newFont);
    // Only a font set outside DOS and system font mode counts as the user's choice; otherwise the
    // stock fonts would overwrite it.
    if (!dosMode && !systemFont) userFont = font;
    // At least 1, because PointToPosition divides by both sizes.
    cellWidth = std::max(1, font->AverageCharWidth());
    lineHeight = std::max(1, font->LineHeight());
    fixedPitch = font->FixedPitch();
    // Needs the new font and cellWidth in place, as the advances are measured from them.
    RebuildGlyphs();
    scroller.xUnit = cellWidth;
    scroller.yUnit = lineHeight;
    Rect client = host.ClientRect();
    // Units and pages must be current before SizeScroller hands the scroller to the host.
    scroller.SetPages(client.Width(), client.Height());
    SizeScroller();
    if (!withoutRepaint) {
        host.Invalidate(host.ClientRect());
        // The caret's height is the line height, so the old caret no longer fits.
        if (active) RecreateCaret();
    }
}

bool EditorWindow::SetDOSMode(bool on) {
    bool previous = dosMode;
    // Set before SetFont runs, which reads it to choose the code page and to decide whether to
    // remember the font.
    dosMode = on;
    if (on) utf8 = false;
    std::shared_ptr<const TextMetrics> chosen;
    if (on) {
        chosen = host.Font(systemFont ? StockFont::OemFixed : StockFont::Dos);
    } else {
        chosen = systemFont ? host.Font(StockFont::SystemFixed) : userFont;
    }
    SetFont(chosen, false);
    dosGlyphIndex = on ? 1 : 0;
    return previous;
}

void EditorWindow::SetCharset(Charset set) {
    // For OEM the flag is left to SetDOSMode, which clears it. For the other sets it must be right
    // before SetDOSMode repaints.
    if (set != Charset::Oem) utf8 = set == Charset::Utf8;
    SetDOSMode(set == Charset::Oem);
}

bool EditorWindow::SetSystemFont(bool value, bool apply) {
    bool previous = systemFont;
    // Without apply the call is a plain query of the current setting.
    if (apply) {
        systemFont = value;
        // Passes the current mode back in just to have the font chosen again.
        SetDOSMode(dosMode);
    }
    return previous;
}

uint32_t EditorWindow::SetColour(ColourSlot which, uint32_t colour) {
    uint32_t previous = NoColour;
    switch (which) {
    case ColourSlot::Text:
        previous = textColour;
        textColour = colour;
        break;
    case ColourSlot::Background:
        previous = backgroundColour;
        backgroundColour = colour;
        break;
    case ColourSlot::Extra:
        previous = extraColour;
        extraColour = colour;
        break;
    }
    host.Invalidate(host.ClientRect());
    return previous;
}

// Adds whole cells to the scroll position: at cell width 8 and xPos 10, x 43 gives column 5 + 10 =
// 15. Division truncates towards zero, so x from -7 to -1 still gives column 10, and only -8
// reaches column 9.
void EditorWindow::PointToPosition(int x, int y, bool, int& column, int64_t& line) const {
    column = std::max(0, x / cellWidth + scroller.xPos);
    line = std::max<int64_t>(0, y / lineHeight + scroller.yPos);
}

void EditorWindow::MoveCaretTo(int, int64_t, bool) {}
void EditorWindow::MoveCaretBy(int, int64_t, bool) {}

void EditorWindow::PlaceCaret() {
    if (!hasCaret) return;
    Point p = CaretPixelPosition();
    host.SetCaretPosition(p.x, p.y);
}

void EditorWindow::RecreateCaret() {
    if (hasCaret) {
        host.DestroyCaret();
        hasCaret = false;
    }
    if (!hasFocus) return;
    int width = CaretWidth();
    // A width of 0, the base's answer, means this window shows no caret.
    if (width <= 0) return;
    host.CreateCaret(width, lineHeight);
    hasCaret = true;
    PlaceCaret();
}

bool EditorWindow::KeyDown(KeyCode key, KeyModifiers modifiers) {
    bool extend = modifiers.shift;
    switch (key) {
    case KeyCode::PageUp:
        Notify(NotifyCloseTooltip);
        ScrollBy(0, -scroller.yPage);
        MoveCaretBy(0, -scroller.yPage, extend);
        return true;
    case KeyCode::PageDown:
        ScrollBy(0, scroller.yPage);
        MoveCaretBy(0, scroller.yPage, extend);
        return true;
    case KeyCode::Left:
        MoveCaretBy(-1, 0, extend);
        return true;
    case KeyCode::Right:
        MoveCaretBy(1, 0, extend);
        return true;
    case KeyCode::Up:
        Notify(NotifyCloseTooltip);
        MoveCaretBy(0, -1, extend);
        return true;
    case KeyCode::Down:
        MoveCaretBy(0, 1, extend);
        return true;
    default:
        return false;
    }
}

bool EditorWindow::SystemKeyDown(KeyCode, KeyModifiers) {
    Notify(NotifyCloseTooltip);
    return false;
}

void EditorWindow::LeftButtonDown(Point point, KeyModifiers modifiers) {
    host.CaptureMouse();
    selecting = true;
    mousePoint = {std::max(0, point.x), point.y};
    extendSelection = modifiers.shift;
    int column = 0;
    int64_t line = 0;
    PointToPosition(mousePoint.x, mousePoint.y, false, column, line);
    // An override may end the drag during this call, hence the second test of selecting before the
    // timer starts.
    MoveCaretTo(column, line, extendSelection);
    // The host's timer stands in for the loop that keeps scrolling while the
    // button stays down; it ends with the button.
    if (selecting && scroller.autoMode) host.StartAutoScroll();
}

void EditorWindow::LeftButtonUp(Point) {
    if (!selecting) return;
    selecting = false;
    host.StopAutoScroll();
    host.ReleaseMouse();
}

void EditorWindow::MouseMove(Point point) {
    if (!selecting) return;
    mousePoint = point;
    // Limits the point to one cell before the view and one past its page, so a far pointer can't
    // make the selection leap. With 80 columns of 8 pixels, x 900 becomes 648, which is column 81
    // from the left edge. The lower limit is a full cell because less would truncate to 0.
    int x = std::clamp(point.x, -cellWidth, (scroller.xPage + 1) * cellWidth);
    int y = std::clamp(point.y, -lineHeight, (scroller.yPage + 1) * lineHeight);
    int column = 0;
    int64_t line = 0;
    PointToPosition(x, y, true, column, line);
    // Raised only around the move, so that an override can tell a mouse drag from other caret
    // moves.
    mouseScrolling = true;
    MoveCaretTo(column, line, true);
    mouseScrolling = false;
}

void EditorWindow::AutoScrollStep() {
    if (!selecting || !scroller.autoMode) return;
    Point p = host.PointerPosition();
    Rect client = host.ClientRect();
    int dx = 0;
    int dy = 0;
    if (p.y < client.top)
        dy = -1;
    else if (p.y >= client.bottom)
        dy = 1;
    if (p.x < client.left)
        dx = -1;
    else if (p.x >= client.right)
        dx = 1;
    // A maximised window touches the screen edge, where the pointer cannot go
    // further left; standing on the edge scrolls left instead.
    if (p.x == 0 && host.IsMaximised() && host.IsParentMaximised() && scroller.xPos > 0) dx = -1;
    if (dx == 0 && dy == 0) return;
    // The caret follows when the view could still move that way before this
    // step, so the step that reaches the first line (or column, or the end)
    // takes the selection there too.
    bool blocked = AutoScrollBlocked(dx, dy);
    ScrollBy(dx, dy);
    // Scrolling changes the caret's pixel position even though its place in the text stays the
    // same.
    PlaceCaret();
    if (!blocked) MoveCaretByMouse(dx, dy);
}

// One blocked direction blocks the caret for the whole step, also a diagonal one. Rightward
// movement is not tested. With yRange 10 and yPos 9 a step down is still free and reaches 10; the
// next one is blocked.
bool EditorWindow::AutoScrollBlocked(int dx, int dy) const {
    return (dx < 0 && scroller.xPos == 0) || (dy < 0 && scroller.yPos == 0) ||
           (dy > 0 && scroller.yPos >= scroller.yRange);
}

void EditorWindow::MoveCaretByMouse(int dx, int dy) {
    mouseScrolling = true;
    MoveCaretBy(dx, dy, true);
    mouseScrolling = false;
}

void EditorWindow::RightButtonDown(Point point) {
    if (!active) return;
    FrameNotice notice;
    notice.point = point;
    Notify(NotifyContextMenu, notice);
}

void EditorWindow::Wheel(int columns, int lines) {
    ScrollBy(columns, lines);
    PlaceCaret();
}

void EditorWindow::FocusIn() {
    // Remembered even before set-up, so that a later RecreateCaret knows it may create the caret.
    hasFocus = true;
    if (setUp) RecreateCaret();
}

void EditorWindow::FocusOut() {
    hasFocus = false;
    if (hasCaret) {
        host.DestroyCaret();
        hasCaret = false;
    }
}

void EditorWindow::SetActive(bool activating) {
    // Must come before SizeScroller, which does nothing for an inactive window.
    active = activating;
    if (active) SizeScroller();
    host.Invalidate(host.ClientRect());
    host.UpdateNow();
    if (active && setUp) Notify(NotifyActivated);
    // Also called on deactivation, so an override has to check active itself.
    Activated();
}

void EditorWindow::ClientResized(int width, int height) {
    scroller.SetPages(width, height);
    SizeScroller();
    // Repeated here for an inactive window, where SizeScroller returns early: its position is held
    // to the ranges it last had, and the host still learns the new page sizes.
    scroller.xPos = std::clamp(scroller.xPos, 0, std::max(0, scroller.xRange));
    scroller.yPos = std::clamp<int64_t>(scroller.yPos, 0, std::max<int64_t>(0, scroller.yRange));
    host.ScrollerChanged(scroller);
}

void EditorWindow::ScrollBarMoved(bool horizontal, int64_t position) {
    if (horizontal)
        ScrollToPosition(static_cast<int32_t>(position), scroller.yPos);
    else
        ScrollToPosition(scroller.xPos, position);
    PlaceCaret();
}

void EditorWindow::ScrollToPosition(int32_t x, int64_t y) {
    x = std::clamp(x, 0, std::max(0, scroller.xRange));
    y = std::clamp<int64_t>(y, 0, std::max<int64_t>(0, scroller.yRange));
    if (x == scroller.xPos && y == scroller.yPos) return;
    int64_t dx = static_cast<int64_t>(x) - scroller.xPos;
    int64_t dy = y - scroller.yPos;
    Rect client = host.ClientRect();
    Rect text = client;
    // The area right of the margin; in a window narrower than the margin it shrinks to nothing
    // instead of turning inside out.
    text.left = std::min(client.right, client.left + margin);
    // A move shorter than a page on both axes leaves part of the picture usable, so its pixels are
    // shifted: 3 lines down at 16 pixels gives py -48. A longer jump leaves nothing to keep and
    // repaints.
    if (std::llabs(dx) < scroller.xPage && std::llabs(dy) < scroller.yPage) {
        int px = static_cast<int>(-dx * scroller.xUnit);
        int py = static_cast<int>(-dy * scroller.yUnit);
        if (dx == 0) {
            host.ScrollArea(0, py, client);
        } else {
            // The line-number column stays put horizontally; when the lines
            // move too, its numbers are drawn again.
            host.ScrollArea(px, py, text);
            if (dy != 0 && margin > 0)
                host.Invalidate({client.left, client.top, text.left, client.bottom});
        }
    } else {
        host.Invalidate(dx != 0 && dy == 0 ? text : client);
    }
    // Stored before UpdateNow, so the uncovered strip is painted for the new position.
    scroller.xPos = x;
    scroller.yPos = y;
    host.ScrollerChanged(scroller);
    host.UpdateNow();
    Scrolled();
}

std::string EditorWindow::DisplayTitle() const {
    if (kind == KindGrep) {
        // A result window's title longer than 40 characters shows its first
        // 38 and "..." (characters, not bytes: titles are UTF-8).
        size_t characters = 0;
        size_t cut = title.size();
        for (size_t i = 0; i < title.size(); ++i) {
            if ((static_cast<unsigned char>(title[i]) & 0xC0) == 0x80) continue;
            // The byte where the 39th character starts. It is used only above 40 characters: a
            // title of 40 stays whole, one of 41 keeps 38 and gains the dots.
            if (characters == 38) cut = i;
            ++characters;
        }
        return characters > 40 ? title.substr(0, cut) + "..." : title;
    }
    if (host.IsMinimised()) {
        size_t slash = title.find_last_of('/');
        if (slash != std::string::npos) return title.substr(slash + 1);
    }
    return title;
}

void EditorWindow::Paint(const Rect& update, PaintList& list) const {
    list.Clear();
    list.clip = update;
}

// Sets both the flag and the record the frame reads. The next successful RefreshFileInfo takes
// both from the file again.
void EditorWindow::MarkReadOnly() {
    fileInfo.readOnly = 1;
    readOnly = true;
    Notify(NotifyFileInfo);
}

bool EditorWindow::QueryClose() {
    if (!IsModified()) return true;
    // The frame's answer decides. A modified window that is not set up gets false, which means it
    // may not close.
    return Notify(NotifyCloseQuery);
}

} // namespace tarquel
