// The widget driving the text editor: typing, line breaks, deleting and a
// selection painted as an inverted area.
#include "text/LineStore.h"
#include "text/TextEditor.h"

#include "text/qt/EditorWidget.h"
#include "text/qt/ScreenFont.h"

#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarquel {
namespace {

// Puts a TextEditor into a shown and focused widget, so that key events sent to the widget reach
// the document. After SetWindow the widget owns the editor; the raw pointer only observes it and
// is good as long as that window stays in place.
struct EditorShown {
    EditorWidget widget;
    TextEditor* editor = nullptr;

    EditorShown() {
        WindowKindSettings settings;
        settings.font = ScreenFont::SystemFixed();
        // DarkInRow tells text from background by lightness alone, so it depends on dark text on a
        // light background.
        settings.textColour = 0x000000;
        settings.backgroundColour = 0xFFFFFF;
        auto window = std::make_unique<TextEditor>(widget, "unbenannt", settings);
        EXPECT_TRUE(window->Load(settings));
        // Taken before the move below, after which the unique_ptr is empty.
        editor = window.get();
        widget.SetWindow(std::move(window));
        widget.resize(480, 300);
        widget.show();
        widget.activateWindow();
        widget.setFocus();
        // Showing and activating are finished by the event loop, so the window must be exposed and
        // the pending events handled before a test sends keys or grabs pixels.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        QApplication::processEvents();
    }
    std::string Line(int32_t n) const { return std::string(editor->LineText(n)); }
    // Dark pixels in the text area of a row (the background is white).
    int DarkInRow(int row) {
        // Grabs a fresh image on each call, so counts taken before and after a key press can be
        // compared. The row counts from the top of the viewport, not from the start of the
        // document.
        QImage image = widget.viewport()->grab().toImage();
        int lh = editor->LineHeight();
        int dark = 0;
        for (int y = row * lh; y < (row + 1) * lh; ++y)
            for (int x = editor->Margin(); x < image.width(); ++x)
                dark += image.pixelColor(x, y).lightness() < 100;
        return dark;
    }
};

TEST(EditorWidgetEditingTest, TypingEnterAndBackspaceChangeTheDocument) {
    EditorShown s;
    QTest::keyClicks(&s.widget, "Hallo");
    QTest::keyClick(&s.widget, Qt::Key_Return);
    QTest::keyClicks(&s.widget, "Welt");
    // Built by hand so that the event carries the character U+00E4 itself as its text.
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QString(QChar(0xE4)));
    QApplication::sendEvent(&s.widget, &umlaut); // typed as Unicode
    EXPECT_EQ(s.editor->LineCount(), 2);
    EXPECT_EQ(s.Line(0), "Hallo");
    EXPECT_EQ(s.Line(1), "Welt\xE4"); // stored as its ANSI byte
    EXPECT_TRUE(s.editor->IsModified());
    // With the caret at column 0 there is nothing left of it in the line, so Backspace takes away
    // the line break instead of a character.
    QTest::keyClick(&s.widget, Qt::Key_Home);
    QTest::keyClick(&s.widget, Qt::Key_Backspace); // joins the lines
    EXPECT_EQ(s.editor->LineCount(), 1);
    EXPECT_EQ(s.Line(0), "HalloWelt\xE4");
    // The caret stays at the seam, behind the five characters of "Hallo".
    EXPECT_EQ(s.editor->CaretColumn(), 5);
    Point caret = s.editor->CaretPixelPosition();
    EXPECT_EQ(s.widget.CaretRect().topLeft(), QPoint(caret.x, caret.y));
}

TEST(EditorWidgetEditingTest, ShiftSelectionIsPaintedInverted) {
    EditorShown s;
    QTest::keyClicks(&s.widget, "abc");
    // The count for plain text with the caret behind the "c"; both later counts are measured
    // against it.
    int before = s.DarkInRow(0);
    QTest::keyClick(&s.widget, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_TRUE(s.editor->HasBlock());
    int selected = s.DarkInRow(0);
    // The limit is just one pixel row across three cells. With cells of 8 by 16 pixels it asks for
    // more than 24 extra dark pixels, while three inverted cells cover 384, so the shapes of the
    // letters do not matter.
    EXPECT_GT(selected, before + 3 * s.editor->CellWidth()); // the cells turned dark
    // End without Shift drops the block and puts the caret back where it was for the first count,
    // so the two images must agree exactly.
    QTest::keyClick(&s.widget, Qt::Key_End);
    EXPECT_FALSE(s.editor->HasBlock());
    EXPECT_EQ(s.DarkInRow(0), before);
}

TEST(EditorWidgetEditingTest, CtrlYDeletesTheCaretLineAndOtherControlKeysTypeNothing) {
    EditorShown s;
    QTest::keyClicks(&s.widget, "eins");
    QTest::keyClick(&s.widget, Qt::Key_Return);
    QTest::keyClicks(&s.widget, "zwei");
    QTest::keyClick(&s.widget, Qt::Key_Return);
    QTest::keyClicks(&s.widget, "drei");
    QTest::keyClick(&s.widget, Qt::Key_Up);
    QTest::keyClick(&s.widget, Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(s.editor->LineCount(), 2);
    EXPECT_EQ(s.Line(0), "eins");
    EXPECT_EQ(s.Line(1), "drei");
    // A control character the editor does not handle changes nothing, and
    // neither does Ctrl+Alt+Y.
    QTest::keyClick(&s.widget, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(&s.widget, Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(s.editor->LineCount(), 2);
    EXPECT_EQ(s.Line(1), "drei");
    // Undo brings the line back.
    EXPECT_TRUE(s.editor->Undo());
    EXPECT_EQ(s.Line(1), "zwei");
}

} // namespace
} // namespace tarquel
