/*
 * Joins a core EditorWindow to Qt in both directions. Qt events become calls of the window, while
 * the window's host calls become viewport updates, scroll bar settings and timer starts. Nothing
 * is drawn outside paintEvent: the other methods just mark areas, and paintEvent asks the window
 * for a PaintList and draws it in layers. The caret is no system caret but a rectangle that
 * blinkTimer switches on and off. A window must be set up by SetWindow before it gets events, and
 * most handlers do nothing or fall back to Qt while there is none.
 */
#include "text/qt/EditorWidget.h"

#include "base/BookmarkDigit.h"
#include "base/Utf8.h"
#include "platform/QtColour.h"
#include "text/ScrollBarMapping.h"
#include "text/qt/ScreenFont.h"

#include <QApplication>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace tarquel {

namespace {

constexpr int CaretBlinkMs = 530;
constexpr int WheelStepLines = 3;
constexpr int WheelStepColumns = 6;

KeyCode KeyCodeOf(int key) {
    switch (key) {
    case Qt::Key_PageUp:
        return KeyCode::PageUp;
    case Qt::Key_PageDown:
        return KeyCode::PageDown;
    case Qt::Key_Left:
        return KeyCode::Left;
    case Qt::Key_Right:
        return KeyCode::Right;
    case Qt::Key_Up:
        return KeyCode::Up;
    case Qt::Key_Down:
        return KeyCode::Down;
    case Qt::Key_Home:
        return KeyCode::Home;
    case Qt::Key_End:
        return KeyCode::End;
    case Qt::Key_Insert:
        return KeyCode::Insert;
    case Qt::Key_Delete:
        return KeyCode::Delete;
    case Qt::Key_Backspace:
        return KeyCode::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyCode::Return;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab; both give Tab here, and the shift modifier still tells
    // them apart.
    case Qt::Key_Backtab:
        return KeyCode::Tab;
    case Qt::Key_Escape:
        return KeyCode::Escape;
    default:
        break;
    }
    // Relies on F1 to F12 being consecutive in both enumerations: Key_F3 is Key_F1 + 2 and so
    // becomes KeyCode::F1 + 2. The digits below work the same way.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - Qt::Key_F1));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (key - Qt::Key_0));
    return KeyCode::Other;
}

KeyModifiers ModifiersOf(Qt::KeyboardModifiers m) {
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
            m.testFlag(Qt::AltModifier)};
}

// Bookmark keys follow the physical digit row: with Shift held the key
// reports its shifted symbol ("!", "\"", ...).
KeyCode DigitOfShiftedKey(const QKeyEvent* event) {
    int digit = BookmarkDigit(event->key(), event->nativeScanCode());
    if (digit < 0) return KeyCode::Other;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + digit);
}

Rect ToRect(const QRect& r) {
    // QRect's right() and bottom() name the last pixel inside, whereas Rect's edges lie one past
    // it. A QRect at left 10 with width 5 has right() 14, which becomes 15, so Width() is 5 again.
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}
QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

} // namespace

EditorWidget::EditorWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt does not deliver composed text to inputMethodEvent.
    setAttribute(Qt::WA_InputMethodEnabled, true);
    viewport()->setCursor(Qt::IBeamCursor);
    // paintEvent fills the whole update area itself, so a fill by Qt beforehand would be wasted.
    viewport()->setAutoFillBackground(false);
    autoScrollTimer.setInterval(AutoScrollIntervalMs);
    connect(&autoScrollTimer, &QTimer::timeout, this, [this] {
        if (window) window->AutoScrollStep();
    });
    blinkTimer.setInterval(CaretBlinkMs);
    connect(&blinkTimer, &QTimer::timeout, this, [this] {
        caretShown = !caretShown;
        viewport()->update(caretRect);
    });
}

EditorWidget::~EditorWidget() {
    if (window) window->TearDown();
    // Destroys the window while the rest of the widget still exists. Members go in reverse order
    // of declaration, so left to itself the window would outlive the timers, fonts and caret state
    // declared after it.
    window.reset();
}

void EditorWidget::SetWindow(std::unique_ptr<EditorWindow> newWindow) {
    // The old window is torn down while it is still owned here; the assignment below then destroys
    // it.
    if (window) window->TearDown();
    window = std::move(newWindow);
    if (!window) return;
    window->SetUp();
    // Changing the window causes no resize or focus event, so the new one is told the present size
    // and focus here, after SetUp.
    window->ClientResized(viewport()->width(), viewport()->height());
    if (hasFocus()) window->FocusIn();
    viewport()->update();
}

void EditorWidget::SetStockFont(StockFont which, std::shared_ptr<const TextMetrics> font) {
    stockFonts[static_cast<int>(which)] = std::move(font);
}

void EditorWidget::SetActive(bool active) {
    activeByFocus = true; // the frame decides from now on
    if (window) window->SetActive(active);
}

QWidget* EditorWidget::MdiWindow() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w)) return w;
    return nullptr;
}

Rect EditorWidget::ClientRect() const {
    return {0, 0, viewport()->width(), viewport()->height()};
}

void EditorWidget::Invalidate(const Rect& area) {
    if (!area.IsEmpty()) viewport()->update(ToQRect(area));
}

void EditorWidget::ScrollArea(int, int, const Rect& area) {
    // Painting a screen is cheap; repainting the area keeps the caret and
    // the inverted block exact where moving pixels would drag them along.
    Invalidate(area);
}

void EditorWidget::UpdateNow() {
    // repaint() runs paintEvent before it returns, whereas update() only queues the area for
    // later.
    if (viewport()->isVisible()) viewport()->repaint();
}

void EditorWidget::ScrollerChanged(const EditorScroller& s) {
    // Setting ranges and values can call scrollContentsBy at once. The flag keeps these changes
    // from going back to the window as if the user had scrolled.
    syncingBars = true;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The range is set before the value, because a scroll bar clamps its value to the range it has
    // at that moment.
    h->setRange(0, std::max(0, s.xRange));
    h->setPageStep(std::max(1, s.xPage));
    h->setSingleStep(1);
    h->setValue(s.xPos);
    // The vertical bar has the units of the mapping, not lines; scrollContentsBy must build the
    // same mapping from yRange to turn them back.
    ScrollBarMapping map{s.yRange};
    v->setRange(0, map.BarRange());
    v->setPageStep(std::max(1, map.BarPage(s.yPage)));
    v->setSingleStep(1);
    v->setValue(map.ToBar(s.yPos));
    syncingBars = false;
}

void EditorWidget::scrollContentsBy(int, int) {
    if (syncingBars || !window) return;
    const EditorScroller& s = window->Scroller();
    // Qt does not say here which bar the user moved, so each is compared with the window's
    // position and only a differing one is reported.
    if (horizontalScrollBar()->value() != s.xPos)
        window->ScrollBarMoved(true, horizontalScrollBar()->value());
    ScrollBarMapping map{s.yRange};
    // Compared in the bar's units, so that a difference due to the mapping alone does not count as
    // a movement.
    if (verticalScrollBar()->value() != map.ToBar(s.yPos))
        window->ScrollBarMoved(false, map.FromBar(verticalScrollBar()->value()));
}

void EditorWidget::CreateCaret(int width, int height) {
    caretExists = true;
    caretShown = true;
    // Sets the size only; the top left corner stays where SetCaretPosition last put it, even if
    // that was before the caret existed.
    caretRect.setSize(QSize(width, height));
    blinkTimer.start();
    viewport()->update(caretRect);
}

void EditorWidget::DestroyCaret() {
    if (!caretExists) return;
    caretExists = false;
    caretShown = false;
    blinkTimer.stop();
    viewport()->update(caretRect);
}

void EditorWidget::SetCaretPosition(int x, int y) {
    // An unchanged position returns early and so leaves the blink phase alone.
    if (caretRect.topLeft() == QPoint(x, y)) return;
    // Both the old and the new place need repainting: this call clears the caret from the old one,
    // the last call draws it at the new one.
    viewport()->update(caretRect);
    caretRect.moveTo(x, y);
    caretShown = caretExists;
    if (caretExists) blinkTimer.start(); // a moved caret is seen at once
    viewport()->update(caretRect);
}

void EditorWidget::Beep() {
    QApplication::beep();
}

bool EditorWidget::NotifyFrame(int code, const FrameNotice& notice) {
    if (frameHandler) return frameHandler(code, notice);
    // With no frame to ask, closing is allowed and every other notice counts as not handled.
    return code == NotifyCloseQuery ? true : false;
}

void EditorWidget::StartAutoScroll() {
    autoScrollTimer.start();
}
void EditorWidget::StopAutoScroll() {
    autoScrollTimer.stop();
}

bool EditorWidget::IsMaximised() const {
    QWidget* mdi = MdiWindow();
    // The member named window hides QWidget::window(), hence the qualified call. Outside an MDI
    // area the top-level window's state counts instead.
    return mdi ? mdi->isMaximized() : QAbstractScrollArea::window()->isMaximized();
}

bool EditorWidget::IsParentMaximised() const {
    return QAbstractScrollArea::window()->isMaximized();
}

bool EditorWidget::IsMinimised() const {
    QWidget* mdi = MdiWindow();
    return mdi ? mdi->isMinimized() : QAbstractScrollArea::window()->isMinimized();
}

std::shared_ptr<const TextMetrics> EditorWidget::Font(StockFont which) {
    // A reference into the array, so a default made here is kept and later calls return the same
    // object. RawFontOf depends on that, since it tells fonts apart by owner.
    auto& font = stockFonts[static_cast<int>(which)];
    if (!font)
        font = which == StockFont::SystemFixed ? ScreenFont::SystemFixed() : ScreenFont::Dos();
    return font;
}

QColor EditorWidget::ColourOf(uint32_t colour, bool background) const {
    if (colour == NoColour) return palette().color(background ? QPalette::Base : QPalette::Text);
    return tarquel::ColourOf(colour);
}

const QRawFont& EditorWidget::RawFontOf(const std::shared_ptr<const TextMetrics>& metrics) {
    // Same font = same owner; an expired entry never matches a live font.
    bool same = !rawFontFor.expired() && !rawFontFor.owner_before(metrics) &&
                !metrics.owner_before(rawFontFor);
    if (!same) {
        auto* screen = dynamic_cast<const ScreenFont*>(metrics.get());
        // Metrics of another class carry no QFont and are drawn with the fixed font. The temporary
        // from SystemFixed() lives until the end of this statement, long enough for drawFont to
        // copy its font.
        drawFont = screen ? screen->Font() : ScreenFont::SystemFixed()->Font();
        rawFont = QRawFont::fromFont(drawFont);
        rawFontFor = metrics;
    }
    // The reference is to the cache member, so it shows another font after a call with different
    // metrics.
    return rawFont;
}

void EditorWidget::DrawRuns(QPainter& painter, const std::vector<TextRun>& runs,
                            const std::shared_ptr<const TextMetrics>& font) {
    const QRawFont& raw = RawFontOf(font);
    const TextMetrics& metrics = *font;
    int ascent = metrics.Ascent();
    QList<QPointF> positions;
    for (const TextRun& run : runs) {
        if (run.text.empty()) continue;
        QString text(reinterpret_cast<const QChar*>(run.text.data()),
                     static_cast<int>(run.text.size()));
        QList<quint32> glyphs = raw.glyphIndexesForString(text);
        // The list is shared by all runs and cut down to the kept glyphs after each, so it must be
        // sized anew.
        positions.resize(glyphs.size());
        // Each character stands where the core measured it, so the caret,
        // the block and the mouse agree with the drawing to the pixel.
        int x = run.x;
        int baseline = run.y + ascent;
        QColor colour = ColourOf(run.colour, run.backgroundRole);
        painter.setPen(colour);
        if (run.cluster) {
            // One character and its marks: shaped together, font fallback
            // for what the face lacks.
            painter.setFont(drawFont);
            painter.drawText(QPointF(x, baseline), text);
            continue;
        }
        // The glyphs the face has; the others are drawn by font fallback
        // alone, not under the face's empty box as well.
        qsizetype kept = 0;
        for (qsizetype i = 0; i < glyphs.size() && i < text.size(); ++i) {
            // Glyph index 0 means that the face lacks the character.
            if (glyphs[i] == 0 && !text[i].isSpace()) {
                painter.setFont(drawFont);
                painter.drawText(QPointF(x, baseline), QString(text[i]));
            } else {
                // Closes the gaps in place. Since kept never exceeds i, no unread glyph is
                // overwritten: indexes 5, 0, 7 become 5, 7 with kept at 2, and the 7 still stands
                // two advances from the start.
                glyphs[kept] = glyphs[i];
                positions[kept++] = QPointF(x, baseline);
            }
            char16_t ch = run.text[static_cast<size_t>(i)];
            // x advances even for characters drawn by fallback, so the rest keep their columns.
            // With utf8Cell set, a non-ASCII character takes whole cells: one of 2 cells at a
            // utf8Cell of 8 moves x by 16, whatever the font's own width.
            x +=
                run.utf8Cell > 0 && ch >= 0x80 ? CharCells(ch) * run.utf8Cell : metrics.Advance(ch);
        }
        glyphs.resize(kept);
        positions.resize(kept);
        QGlyphRun glyphRun;
        glyphRun.setRawFont(raw);
        glyphRun.setGlyphIndexes(glyphs);
        glyphRun.setPositions(positions);
        // The positions already hold the final x and baseline, so the run is drawn from the
        // origin.
        painter.drawGlyphRun(QPointF(0, 0), glyphRun);
    }
}

void EditorWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QRect update = event->rect();
    uint32_t background = window ? window->BackgroundColour() : NoColour;
    // Comes before the early return, because the viewport has no automatic background and would
    // otherwise show stale pixels when there is no window.
    painter.fillRect(update, ColourOf(background, true));
    if (!window || !window->CurrentFont()) return;
    PaintList list;
    window->Paint(ToRect(update), list);
    const std::shared_ptr<const TextMetrics> metrics = window->CurrentFont();

    for (const LineSegment& line : list.marginLines) {
        painter.setPen(QPen(ColourOf(line.colour, false), 1));
        painter.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
    }
    DrawRuns(painter, list.marginTexts, metrics);

    // The margin is drawn before this clip is set. From here on text that starts left of clipLeft,
    // as when scrolled sideways, cannot run over it.
    painter.setClipRect(QRect(list.clipLeft, 0, viewport()->width(), viewport()->height()) &
                        update);
    DrawRuns(painter, list.texts, metrics);
    for (const LineSegment& line : list.segments) {
        painter.setPen(QPen(ColourOf(line.colour, false), 1));
        painter.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
    }
    // The fills cover the texts and lines drawn so far; overTexts then go on top of them, so this
    // order must stay.
    for (const CellFill& fill : list.fills)
        painter.fillRect(ToQRect(fill.rect), ColourOf(fill.colour, true));
    DrawRuns(painter, list.overTexts, metrics);
    // XOR with white inverts a pixel: black 0x000000 becomes 0xFFFFFF, and a second pass restores
    // it. The mode also stays on for the caret, which therefore shows inside an inverted block
    // too.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const Rect& r : list.inversions) painter.fillRect(ToQRect(r), Qt::white);
    // The caret is not bound to the text's clip.
    painter.setClipping(false);
    if (caretExists && caretShown && update.intersects(caretRect))
        painter.fillRect(caretRect, Qt::white);
}

void EditorWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (window) window->ClientResized(viewport()->width(), viewport()->height());
}

void EditorWidget::keyPressEvent(QKeyEvent* event) {
    if (!window) return QAbstractScrollArea::keyPressEvent(event);
    KeyModifiers mods = ModifiersOf(event->modifiers());
    KeyCode code = KeyCodeOf(event->key());
    // KeyCodeOf knows the digits only by their unshifted keys, so a Ctrl+Shift combination it
    // cannot name is tried again by scan code.
    if (code == KeyCode::Other && mods.shift && mods.control) code = DigitOfShiftedKey(event);
    if (mods.alt && !mods.control) {
        if (window->SystemKeyDown(code, mods)) return event->accept();
        return QAbstractScrollArea::keyPressEvent(event);
    }
    // Digits have key codes as well, so a plain 5 is offered to KeyDown first and reaches
    // CharTyped below only if that refuses it.
    if (code != KeyCode::Other && window->KeyDown(code, mods)) return event->accept();
    // Ctrl+letter is the letter's control character (Ctrl+Y 0x19 deletes the
    // line); the editor takes the ones it handles and ignores the others.
    // Taken from the key, not the text, so that every layout gives the same.
    if (mods.control && !mods.alt && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        if (window->CharTyped(static_cast<char32_t>(event->key() - Qt::Key_A + 1)))
            return event->accept();
        return event->ignore();
    }
    QString text = event->text();
    if (!mods.control && !text.isEmpty() && text[0].isPrint()) {
        bool typed = false;
        // One key press can yield several characters. The |= has no short circuit, so each is
        // passed on even after one was taken.
        for (char32_t ch : text.toUcs4()) typed |= window->CharTyped(ch);
        if (typed) return event->accept();
    }
    event->ignore();
}

void EditorWidget::mousePressEvent(QMouseEvent* event) {
    if (!window) return;
    QPoint p = event->position().toPoint();
    pointer = {p.x(), p.y()};
    if (event->button() == Qt::LeftButton)
        window->LeftButtonDown(pointer, ModifiersOf(event->modifiers()));
    else if (event->button() == Qt::RightButton)
        window->RightButtonDown(pointer);
}

void EditorWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends the second of two quick presses as a double click in place of a press. For the
    // other buttons it is handed on as a press, or a fast second right click would be lost.
    if (!window || event->button() != Qt::LeftButton) return mousePressEvent(event);
    QPoint p = event->position().toPoint();
    pointer = {p.x(), p.y()};
    window->LeftDoubleClick(pointer, ModifiersOf(event->modifiers()));
}

void EditorWidget::mouseMoveEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    // Qt keeps sending moves while a button is held, even from outside the viewport, so the
    // coordinates can be negative or beyond its size. PointerPosition returns this last value.
    pointer = {p.x(), p.y()};
    if (window) window->MouseMove(pointer);
}

void EditorWidget::mouseReleaseEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    pointer = {p.x(), p.y()};
    if (window && event->button() == Qt::LeftButton) window->LeftButtonUp(pointer);
}

void EditorWidget::wheelEvent(QWheelEvent* event) {
    if (!window) return;
    QPoint delta = event->angleDelta();
    // Shift turns a vertical wheel sideways, as most editors do.
    if (event->modifiers().testFlag(Qt::ShiftModifier) && delta.x() == 0)
        delta = QPoint(delta.y(), 0);
    wheelRemainder += delta.y();
    wheelRemainderX += delta.x();
    // A wheel notch is 120 units, and finer devices send less, so the rest is carried over. Three
    // events of 50 add up to 150: one step, with 30 kept. Division truncates towards zero, so -150
    // likewise gives -1 and keeps -30.
    int steps = wheelRemainder / 120;
    int stepsX = wheelRemainderX / 120;
    wheelRemainder -= steps * 120;
    wheelRemainderX -= stepsX * 120;
    if (steps != 0 || stepsX != 0)
        window->Wheel(-stepsX * WheelStepColumns, -steps * WheelStepLines);
    event->accept();
}

void EditorWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (!window) return;
    // Applies once, and only outside an MDI area; after SetActive has been called, activation is
    // no longer tied to focus. The window becomes active before it hears of the focus.
    if (!activeByFocus && !MdiWindow()) {
        activeByFocus = true;
        window->SetActive(true);
    }
    window->FocusIn();
}

void EditorWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    if (window) window->FocusOut();
}

// Qt asks this before it treats Tab as a key; false makes the key go on to keyPressEvent.
bool EditorWidget::focusNextPrevChild(bool) {
    return false;
} // Tab is a key of the document

void EditorWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The right button already told the frame (which shows the menu).
    event->accept();
}

} // namespace tarquel

namespace tarquel {

void EditorWidget::inputMethodEvent(QInputMethodEvent* event) {
    // Composed characters (dead keys, input methods) arrive here, not as keys.
    if (window)
        for (char32_t ch : event->commitString().toUcs4()) window->CharTyped(ch);
    event->accept();
}

} // namespace tarquel
