// The core headers come before any Qt header.
#include "text/LineStore.h"
#include "text/TextView.h"

#include "text/qt/EditorWidget.h"
#include "text/qt/ScreenFont.h"

#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarquel {
namespace {

std::unique_ptr<LineStore> Lines(int count, const std::string& prefix = "Zeile ") {
    auto store = std::make_unique<LineStore>(count, 1024);
    for (int i = 0; i < count; ++i) EXPECT_TRUE(store->AppendLine(prefix + std::to_string(i)));
    return store;
}

struct Shown {
    // Declared before the widget: its window still reports while it goes.
    std::vector<int> codes;
    // Filled together with codes, so notices[i] belongs to codes[i]; clear both or neither.
    std::vector<FrameNotice> notices;
    EditorWidget widget;
    TextView* view = nullptr;

    explicit Shown(std::unique_ptr<LineStore> store) {
        WindowKindSettings settings;
        settings.font = ScreenFont::SystemFixed();
        settings.textColour = 0x000000;
        settings.backgroundColour = 0xFFFFFF;
        settings.extraColour = 0x0000FF;
        widget.SetFrameHandler([this](int code, const FrameNotice& n) {
            codes.push_back(code);
            notices.push_back(n);
            return true;
        });
        // A title no file can have (SetUp looks the file up): no file of the machine
        // changes what the window knows.
        auto window = std::make_unique<TextView>(widget, "/dev/null/t.txt", settings);
        window->SetLines(std::move(store));
        view = window.get();
        widget.SetWindow(std::move(window));
        widget.resize(640, 400);
        widget.show();
        widget.activateWindow();
        widget.setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        QApplication::processEvents();
    }
    QWidget* Client() { return widget.viewport(); }
    int Page() const { return view->Scroller().yPage; }
    void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, widget.viewport()->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(widget.viewport(), &event);
    }
    // Pixels of the client row `row` that are not the white background.
    int InkInRow(int row, int fromX = 0) {
        QImage image = widget.viewport()->grab().toImage();
        int lh = view->LineHeight();
        int ink = 0;
        for (int y = row * lh; y < (row + 1) * lh && y < image.height(); ++y)
            for (int x = fromX; x < image.width(); ++x)
                ink += image.pixelColor(x, y) != QColor(Qt::white);
        return ink;
    }
};

TEST(EditorWidgetTest, PageAndArrowKeysMoveCaretAndScrollBars) {
    Shown s(Lines(500));
    ASSERT_GT(s.Page(), 5);
    QTest::keyClick(&s.widget, Qt::Key_PageDown);
    EXPECT_EQ(s.view->Scroller().yPos, s.Page());
    EXPECT_EQ(s.view->CaretLine(), s.Page());
    EXPECT_EQ(s.widget.verticalScrollBar()->value(), s.Page());
    QTest::keyClick(&s.widget, Qt::Key_End);
    // End goes behind the last character: with a page of 20 lines the caret is in "Zeile 20", at
    // column 8.
    EXPECT_EQ(s.view->CaretColumn(),
              static_cast<int>(("Zeile " + std::to_string(s.Page())).size()));
    QTest::keyClick(&s.widget, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(s.view->CaretLine(), 499);
    // The range ends at the index of the last line, not at the last full page, so the last line
    // can be scrolled to the top.
    EXPECT_EQ(s.widget.verticalScrollBar()->maximum(), 499);
    // The caret is drawn where the core says it is.
    Point caret = s.view->CaretPixelPosition();
    EXPECT_EQ(s.widget.CaretRect().topLeft(), QPoint(caret.x, caret.y));
    // The frame hears of every caret move (line and column from 1).
    ASSERT_FALSE(s.notices.empty());
    EXPECT_EQ(s.codes.back(), NotifyCaretPosition);
    EXPECT_EQ(s.notices.back().line, 500);
}

TEST(EditorWidgetTest, ScrollBarAndWheelScrollTheView) {
    Shown s(Lines(500));
    s.widget.verticalScrollBar()->setValue(120);
    EXPECT_EQ(s.view->Scroller().yPos, 120);
    // An angle delta of 120 is one notch of a usual wheel, and a negative one turns towards the
    // user. One notch moves three lines, from 120 to 123.
    QWheelEvent wheel(QPointF(50, 50), s.widget.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(s.widget.viewport(), &wheel);
    EXPECT_EQ(s.view->Scroller().yPos, 123);
    EXPECT_EQ(s.view->CaretLine(), 0); // scrolling does not move the caret
    // The same notch with Shift held scrolls sideways instead, by six columns from 0.
    QWheelEvent sideways(QPointF(50, 50), s.widget.viewport()->mapToGlobal(QPointF(50, 50)),
                         QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier,
                         Qt::NoScrollPhase, false);
    QApplication::sendEvent(s.widget.viewport(), &sideways);
    EXPECT_EQ(s.view->Scroller().xPos, 6);
    EXPECT_EQ(s.widget.horizontalScrollBar()->value(), 6);
}

TEST(EditorWidgetTest, ClickPlacesTheCaretAndDraggingAboveScrollsUp) {
    Shown s(Lines(500));
    s.view->ScrollToPosition(0, 50);
    int cw = s.view->CellWidth();
    int lh = s.view->LineHeight();
    QTest::mouseClick(s.Client(), Qt::LeftButton, Qt::NoModifier, QPoint(3 * cw + 1, 2 * lh + 2));
    EXPECT_EQ(s.view->CaretLine(), 52);
    EXPECT_EQ(s.view->CaretColumn(), 3);

    // Press, move and release are sent one by one because the button has to stay down while the
    // timer runs.
    s.SendMouse(QEvent::MouseButtonPress, QPoint(cw, 3 * lh), Qt::LeftButton);
    s.SendMouse(QEvent::MouseMove, QPoint(cw, -20), Qt::LeftButton);
    // Read after the move, which may already have scrolled by itself, so only later scrolling
    // counts. From 48, say, the loop runs until the top line is 45 or less, or until about five
    // seconds have passed; qWait handles events, which lets the timer fire.
    int32_t before = s.view->Scroller().yPos;
    // The timer keeps scrolling while the button is held (however slow the machine).
    for (int waited = 0; waited < 5000 && s.view->Scroller().yPos >= before - 2; waited += 10)
        QTest::qWait(10);
    EXPECT_LT(s.view->Scroller().yPos, before - 2);
    // During the drag the caret goes along with the top visible line.
    EXPECT_EQ(s.view->CaretLine(), s.view->Scroller().yPos);
    s.SendMouse(QEvent::MouseButtonRelease, QPoint(cw, -20), Qt::NoButton);
    int32_t stopped = s.view->Scroller().yPos;
    // Four intervals are long enough for a timer still running after the release to show itself by
    // another scroll.
    QTest::qWait(AutoScrollIntervalMs * 4);
    EXPECT_EQ(s.view->Scroller().yPos, stopped);
}

TEST(EditorWidgetTest, PaintsTextLineNumbersAndTheDosFont) {
    auto store = std::make_unique<LineStore>(4, 4);
    EXPECT_TRUE(store->AppendLine("WWWWWWWWWW"));
    EXPECT_TRUE(store->AppendLine(""));
    EXPECT_TRUE(store->AppendLine("x\ty"));
    Shown s(std::move(store));
    EXPECT_GT(s.InkInRow(0), 50);
    EXPECT_EQ(s.InkInRow(1), 0); // an empty line
    EXPECT_EQ(s.InkInRow(5), 0); // below the end mark

    QTest::keyClick(&s.widget, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_TRUE(s.view->LineNumbers());
    int margin = s.view->Margin();
    EXPECT_GT(s.InkInRow(1), 0);             // the number 2 and the column's rule
    EXPECT_EQ(s.InkInRow(1, margin + 1), 0); // but still no text
    QTest::keyClick(&s.widget, Qt::Key_F11); // marks: the empty line shows its line end
    EXPECT_GT(s.InkInRow(1, margin + 1), 0);

    auto textFont = s.view->CurrentFont();
    QTest::keyClick(&s.widget, Qt::Key_F12);
    EXPECT_TRUE(s.view->DosMode());
    EXPECT_NE(s.view->CurrentFont(), textFont);
    EXPECT_GT(s.InkInRow(0, margin + 1), 50);
    QTest::keyClick(&s.widget, Qt::Key_F12);
    EXPECT_EQ(s.view->CurrentFont(), textFont);
}

// Hands out one and the same block of memory whenever it is free, so that a
// font made after another was freed lies exactly where the freed one lay.
alignas(std::max_align_t) unsigned char sameBlock[16384];
// True while a live allocation occupies the block. An allocation made in the meantime, or one too
// large for the block, comes from the heap.
bool sameBlockInUse = false;
template <class T> struct SameBlockAllocator {
    using value_type = T;
    SameBlockAllocator() = default;
    // Needed by allocate_shared, which converts the allocator to one for its own internal type
    // that holds the reference counts and the font together.
    template <class U> SameBlockAllocator(const SameBlockAllocator<U>&) {}
    T* allocate(size_t n) {
        if (sameBlockInUse || n * sizeof(T) > sizeof sameBlock)
            return static_cast<T*>(::operator new(n * sizeof(T)));
        sameBlockInUse = true;
        return reinterpret_cast<T*>(sameBlock);
    }
    // The address tells where the memory came from, so heap memory never marks the block as free.
    void deallocate(T* p, size_t) {
        if (reinterpret_cast<unsigned char*>(p) == sameBlock)
            sameBlockInUse = false;
        else
            ::operator delete(p);
    }
    // All copies share the one global block and flag, so any of them may free what another
    // allocated.
    template <class U> bool operator==(const SameBlockAllocator<U>&) const { return true; }
};

TEST(EditorWidgetTest, AFontMadeWhereAFreedOneLayIsDrawnInItsOwnSize) {
    Shown s(Lines(1, "WWWW"));
    auto fontOfSize = [](int pixels) {
        QFont font = ScreenFont::SystemFixed()->Font();
        font.setPixelSize(pixels);
        return std::allocate_shared<const ScreenFont>(SameBlockAllocator<ScreenFont>(), font);
    };
    // The height of the ink of the first line, right of the caret.
    auto inkHeight = [&] {
        QImage image = s.widget.viewport()->grab().toImage();
        int top = -1, bottom = -1;
        // Looks for the first and the last pixel row with ink; ink in rows 2 to 8 gives 7, and no
        // ink gives 0. The limit is the line height of the current font, so it grows with a larger
        // font.
        for (int y = 0; y < s.view->LineHeight() && y < image.height(); ++y)
            for (int x = 8; x < image.width() / 2; ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white)) {
                    if (top < 0) top = y;
                    bottom = y;
                }
        return top < 0 ? 0 : bottom - top + 1;
    };
    auto small = fontOfSize(9);
    s.view->SetFont(small, false);
    const int smallInk = inkHeight();
    // The view has to change to another font first. The block becomes free only when the last
    // owner of the small font lets go, and otherwise the large font would land on the heap and the
    // test would prove nothing.
    s.view->SetFont(ScreenFont::SystemFixed(), false);
    small.reset(); // gone: its memory is free for the next font
    auto large = fontOfSize(36);
    s.view->SetFont(large, false);
    // The font is four times as large, so a factor of two leaves room for rounding. Anything
    // remembered for the small font under the same address would give about the old height and
    // fail here.
    EXPECT_GT(inkHeight(), 2 * smallInk);
}

TEST(EditorWidgetTest, RightButtonAsksTheFrameForTheContextMenu) {
    Shown s(Lines(3));
    // Showing and focusing may already have sent reports; without them, the front entries are the
    // first ones caused by the click.
    s.codes.clear();
    s.notices.clear();
    QTest::mouseClick(s.Client(), Qt::RightButton, Qt::NoModifier, QPoint(30, 12));
    ASSERT_FALSE(s.codes.empty());
    EXPECT_EQ(s.codes.front(), NotifyContextMenu);
    EXPECT_EQ(s.notices.front().point, (Point{30, 12}));
}

} // namespace
} // namespace tarquel
