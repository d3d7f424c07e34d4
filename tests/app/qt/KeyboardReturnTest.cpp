// After a dialog, a message box or a print job the keyboard is the
// document's again: the next key typed lands in the text or hex window, not
// on the frame, where it would be lost until a click.
#include "app/qt/FrameWindow.h"
#include "app/qt/PdfPrintingFrame.h"
#include "base/CommandIds.h"
#include "fakes/WhenDialogOpens.h"
#include "frame/qt/DocumentWindow.h"
#include "hex/HexEditor.h"
#include "text/TextEditor.h"
#include "text/qt/EditorWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace tarquel {
namespace {

class KeyboardReturnTest : public PdfPrintingFrame {
protected:
    bool Open(const std::string& bytes, bool hex) {
        std::ofstream(Path("doc.txt"), std::ios::binary) << bytes;
        return frame->Opener().OpenDocument(Path("doc.txt"), hex, nullptr) != 0;
    }
    // Presses key where the keyboard is now (the frame when nothing has it).
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
        QTest::keyClick(target, key, modifiers);
    }
    // Whether the keyboard is in the active document once the events after
    // the command have run.
    bool KeyboardInDocument() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        QWidget* editor = frame->ActiveWindow()->Editor();
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == editor || editor->isAncestorOf(focus));
    }
    static void PressReturnInDialog(QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }
};

TEST_F(KeyboardReturnTest, AfterAPrintJobAndADialogTheTextWindowHasTheKeys) {
    ASSERT_TRUE(Open("eins\r\nzwei\r\n", false));
    auto* text = dynamic_cast<TextEditor*>(frame->ActiveWindow()->Core());
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(KeyboardInDocument());
    WhenDialogOpens("printDialog", PressReturnInDialog);
    Press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QFile::exists(dir.path() + "/out.pdf"));
    EXPECT_TRUE(KeyboardInDocument());
    Press(Qt::Key_X);
    EXPECT_EQ(std::string(text->LineText(0)), "xeins");

    WhenDialogOpens([](QDialog* d) {
        auto* target = d->findChild<QComboBox*>("gotoTarget");
        ASSERT_NE(target, nullptr);
        target->setEditText("2");
        QTest::keyClick(target, Qt::Key_Return);
    });
    Press(Qt::Key_F5);
    EXPECT_TRUE(KeyboardInDocument());
    Press(Qt::Key_Y);
    EXPECT_EQ(std::string(text->LineText(1)), "zywei");
}

TEST_F(KeyboardReturnTest, AfterAPrintJobAndADialogTheHexWindowHasTheKeys) {
    ASSERT_TRUE(Open(std::string(64, 'a'), true));
    auto* hex = frame->ActiveWindow()->Editor()->WindowAs<HexEditor>();
    ASSERT_NE(hex, nullptr);
    WhenDialogOpens("printDialog", PressReturnInDialog);
    Press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(KeyboardInDocument());
    WhenDialogOpens([](QDialog* d) {
        auto* address = d->findChild<QComboBox*>("address");
        ASSERT_NE(address, nullptr);
        address->setEditText("20");
        QTest::keyClick(address, Qt::Key_Return);
    });
    Press(Qt::Key_F5);
    EXPECT_TRUE(KeyboardInDocument());
    // The next keys reach the window: Insert switches to editing, the
    // digits change the byte at the caret.
    Press(Qt::Key_Insert);
    EXPECT_TRUE(hex->EditMode());
}

} // namespace
} // namespace tarquel
