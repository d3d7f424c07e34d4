// The dialog fields with a history keep what the user types, letter for
// letter, over history entries that differ only in case or that the typed
// text is the beginning of; one Return runs the command with that text. Each
// dialog is driven through the frame by keys, and the result is read from the
// document, the caret or the search result.
#include "app/qt/FrameUnderTest.h"
#include "app/qt/FrameWindow.h"
#include "base/CommandIds.h"
#include "fakes/WhenDialogOpens.h"
#include "frame/qt/DocumentWindow.h"
#include "grep/GrepWindow.h"
#include "grep/qt/GrepDialog.h"
#include "hex/HexEditor.h"
#include "search/qt/SearchDialog.h"
#include "text/TextEditor.h"
#include "text/qt/EditorWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace tarquel {
namespace {

// Types text where the keyboard's keys go (the dialog's focus widget) and
// presses Return once. A dialog that is still open afterwards ignored the
// Return: it is noted and cancelled, so the test goes on.
void TypeAndReturn(QDialog* dialog, QWidget* field, const char* text) {
    QApplication::setActiveWindow(dialog);
    field->setFocus();
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : field;
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(keys, text);
    QTest::keyClick(keys, Qt::Key_Return);
    if (dialog->isVisible()) {
        ADD_FAILURE() << "one Return left the dialog open with \""
                      << qobject_cast<QComboBox*>(field)->currentText().toStdString() << "\"";
        dialog->reject();
    }
}

class TypedHistoryTest : public FrameUnderTest {
protected:
    void SetUp() override {
        // Each history holds an entry that differs from the typed text only in
        // case and one that the typed text is the beginning of.
        QDir(dir.path()).mkpath("config/tarqul");
        WriteFile(Path("config/tarqul/TARQUL.INI"), "[SrchText]\r\nSTR1=Test\r\nSTR2=tester\r\n"
                                                    "[ReplText]\r\nSTR1=xyz\r\nSTR2=Xy\r\n"
                                                    "[GrepText]\r\nSTR1=needle tau\r\n"
                                                    "STR2=Needle\r\n");
        FrameUnderTest::SetUp();
    }
    TextEditor* OpenText(const std::string& bytes) {
        WriteFile(Path("doc.txt"), bytes);
        if (frame->Opener().OpenDocument(Path("doc.txt"), false, nullptr) == 0) return nullptr;
        return dynamic_cast<TextEditor*>(frame->ActiveWindow()->Core());
    }
};

TEST_F(TypedHistoryTest, SearchFindsTheTypedTextWithItsCase) {
    TextEditor* e = OpenText("Test Tester test\r\n");
    ASSERT_NE(e, nullptr);
    // The dialog opens with the word at the caret proposed and the history listed.
    WhenDialogOpens([](QDialog* d) {
        auto* dialog = qobject_cast<SearchDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->SearchCombo()->count(), 2);
        dialog->Box(249)->setChecked(true); // match case
        TypeAndReturn(dialog, dialog->SearchCombo(), "test");
    });
    frame->RunCommand(CmdFind);
    EXPECT_EQ(e->GetBlock(), (Block{0, 0, 12, 16}));
}

TEST_F(TypedHistoryTest, ReplaceWritesTheTypedReplacement) {
    TextEditor* e = OpenText("a b a\r\n");
    ASSERT_NE(e, nullptr);
    WhenDialogOpens([](QDialog* d) {
        auto* dialog = qobject_cast<SearchDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        QApplication::setActiveWindow(dialog);
        dialog->SearchCombo()->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "a");
        TypeAndReturn(dialog, dialog->ReplaceCombo(), "xy");
    });
    frame->RunCommand(CmdReplace);
    EXPECT_EQ(std::string(e->LineText(0)), "xy b xy");
}

TEST_F(TypedHistoryTest, GotoLineJumpsToTheTypedNumber) {
    std::string text;
    for (int n = 1; n <= 20; ++n) text += "line " + std::to_string(n) + "\r\n";
    TextEditor* e = OpenText(text);
    ASSERT_NE(e, nullptr);
    for (const char* typed : {"12", "1"}) {
        WhenDialogOpens([typed](QDialog* d) {
            auto* combo = d->findChild<QComboBox*>("gotoTarget");
            ASSERT_NE(combo, nullptr);
            TypeAndReturn(d, combo, typed);
        });
        frame->RunCommand(CmdGotoLine);
    }
    // "1" over the history entry "12", which the field proposes, selected.
    EXPECT_EQ(e->CaretLine(), 0);
}

TEST_F(TypedHistoryTest, HexGotoJumpsToTheTypedAddress) {
    WriteFile(Path("data.bin"), std::string(0x2000, 'x'));
    ASSERT_NE(frame->Opener().OpenDocument(Path("data.bin"), true, nullptr), 0);
    auto* hex = frame->ActiveWindow()->Editor()->WindowAs<HexEditor>();
    ASSERT_NE(hex, nullptr);
    for (const char* typed : {"0x1000", "0"}) {
        WhenDialogOpens([typed](QDialog* d) {
            auto* combo = d->findChild<QComboBox*>("address");
            ASSERT_NE(combo, nullptr);
            TypeAndReturn(d, combo, typed);
        });
        frame->RunCommand(CmdGotoAddress);
        EXPECT_EQ(hex->CaretOffset(), std::stoll(typed, nullptr, 16));
    }
}

TEST_F(TypedHistoryTest, GlobalSearchSearchesTheTypedText) {
    QDir(dir.path()).mkpath("tree");
    WriteFile(Path("tree/x.txt"), "a needle here\r\n");
    WriteFile(Path("tree/y.txt"), "needle tau\r\n");
    WhenDialogOpens([this](QDialog* d) {
        auto* dialog = qobject_cast<GrepDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        QApplication::setActiveWindow(dialog);
        dialog->SelectFolder(dir.path() + "/tree");
        dialog->AddSelected();
        TypeAndReturn(dialog, dialog->TextField(), "needle");
    });
    frame->RunCommand(CmdGrep);
    GrepWindow* result = nullptr;
    for (DocumentWindow* w : frame->Windows())
        if (auto* grep = dynamic_cast<GrepWindow*>(w->Core())) result = grep;
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->HitCount(), 2);
}

} // namespace
} // namespace tarquel
