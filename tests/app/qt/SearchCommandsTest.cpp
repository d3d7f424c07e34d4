// The search commands driven through the frame as a user would: the dialogs
// filled by keys, the confirmation answered by its letters, and the result
// checked on the document, its undo and the settings file.
#include "app/qt/FrameUnderTest.h"
#include "app/qt/FrameWindow.h"
#include "base/CommandIds.h"
#include "base/RegexEngine.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/SearchKeys.h"
#include "fakes/WhenDialogOpens.h"
#include "frame/qt/DocumentWindow.h"
#include "search/SearchOptions.h"
#include "search/qt/GotoDialogs.h"
#include "search/qt/MultiReplaceDialogs.h"
#include "search/qt/SearchDialog.h"
#include "settings/SettingsStore.h"
#include "text/TextEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <sstream>

namespace tarquel {
namespace {

class SearchCommandsTest : public FrameUnderTest {
protected:
    TextEditor* OpenText(const std::string& bytes) {
        std::string path = dir.path().toStdString() + "/doc.txt";
        std::ofstream(path, std::ios::binary) << bytes;
        if (frame->Opener().OpenDocument(path, false, nullptr) == 0) return nullptr;
        return dynamic_cast<TextEditor*>(frame->ActiveWindow()->Core());
    }
    static std::string Line(TextEditor* e, int32_t n) { return std::string(e->LineText(n)); }
};

TEST_F(SearchCommandsTest, FindMarksHitsAndFindNextEndsWithTheMessage) {
    TextEditor* e = OpenText("eins zwei\r\nzwei drei\r\n");
    ASSERT_NE(e, nullptr);
    WhenDialogOpens([](QDialog* d) {
        auto* dialog = qobject_cast<SearchDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->Box(252)->isVisible()); // hex input: hex editor only
        EXPECT_FALSE(dialog->Box(253)->isVisible()); // confirmation: replace only
        TypeInto(dialog->SearchCombo(), "ZWEI");
        QTest::keyClick(dialog->SearchCombo(), Qt::Key_Return);
    });
    frame->RunCommand(CmdFind);
    EXPECT_EQ(e->GetBlock(), (Block{0, 0, 5, 9}));
    frame->RunCommand(CmdFindNext);
    EXPECT_EQ(e->GetBlock(), (Block{1, 1, 0, 4}));
    frame->RunCommand(CmdFindNext);
    EXPECT_EQ(messages.Last().text, "Keine (weitere) Textstelle\ngefunden!");
    EXPECT_EQ(messages.Last().caption, "Tarquel: Suchen");
    // The history keeps the text as typed; the flags go to the settings file.
    EXPECT_EQ(frame->CurrentSettings().All().searchHistory.front(), "ZWEI");
}

TEST_F(SearchCommandsTest, ReplaceWithConfirmationAnswersByLetterAndUndoes) {
    TextEditor* e = OpenText("a a a\r\na\r\n");
    ASSERT_NE(e, nullptr);
    WhenDialogOpens([](QDialog* d) {
        auto* dialog = qobject_cast<SearchDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        TypeInto(dialog->SearchCombo(), "a");
        TypeInto(dialog->ReplaceCombo(), "bb");
        dialog->Box(253)->setChecked(true);
        dialog->Box(249)->setChecked(true);
        QTest::keyClick(dialog->ReplaceCombo(), Qt::Key_Return);
    });
    // Ja, Nein, then all the rest.
    AnswerConfirmations({Qt::Key_J, Qt::Key_N, Qt::Key_L});
    frame->RunCommand(CmdReplace);
    EXPECT_EQ(Line(e, 0), "bb a bb");
    EXPECT_EQ(Line(e, 1), "bb");
    EXPECT_FALSE(frame->CommandsBlocked());
    EXPECT_EQ(messages.Last().text, "Keine (weitere) Textstelle\ngefunden!");
    EXPECT_EQ(messages.Last().caption, "Tarquel: Ersetzen");
    while (e->CanUndo()) e->Undo();
    EXPECT_EQ(Line(e, 0), "a a a");
    EXPECT_EQ(Line(e, 1), "a");
}

TEST_F(SearchCommandsTest, MultipleReplaceGroupIsSetUpRunAndStored) {
    TextEditor* e = OpenText("Hund und Katze\r\n");
    ASSERT_NE(e, nullptr);
    // Run dialog -> "Einrichten ..." -> a new group with two pairs -> Ok -> Ok.
    WhenDialogOpens([](QDialog* d) {
        auto* run = qobject_cast<MultiReplaceDialog*>(d);
        ASSERT_NE(run, nullptr);
        EXPECT_FALSE(run->Groups()->isEnabled());
        WhenDialogOpens([](QDialog* s) {
            auto* setup = qobject_cast<GroupSetupDialog*>(s);
            ASSERT_NE(setup, nullptr);
            setup->Button(105)->click();
            TypeInto(setup->NameEdit(), "Tiere; \"alle\" ");
            setup->Button(107)->click();
            TypeInto(setup->SearchEdit(), "Hund");
            TypeInto(setup->ReplacementEdit(), "Wolf|1");
            setup->EntryList()->setCurrentRow(1); // the line after the last entry
            setup->Button(107)->click();
            TypeInto(setup->SearchEdit(), "Wolf|1");
            TypeInto(setup->ReplacementEdit(), QString::fromUtf8("W\xC3\xB6lfin "));
            setup->Box(249)->click();
            setup->accept();
        });
        run->SetUpButton()->click();
        EXPECT_EQ(run->Groups()->currentText(), "Tiere; \"alle\" ");
        EXPECT_EQ(run->Entries()->count(), 2);
        EXPECT_TRUE(run->Box(249)->isChecked());
        run->accept();
    });
    frame->RunCommand(CmdMultiReplace);
    // The pairs run in order on the changed text.
    EXPECT_EQ(Line(e, 0), "W\xF6lfin  und Katze");
    EXPECT_TRUE(messages.shown.empty());

    e->Undo();
    e->Undo();
    EXPECT_EQ(Line(e, 0), "Hund und Katze");
    messages.Answer({MessageAnswer::No}); // do not save the document
    ASSERT_TRUE(frame->close());
    std::string ini = ReadFile(dir.path().toStdString() + "/config/tarqul/TARQUL.INI");
    EXPECT_NE(ini.find("[MultReplA]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("SRCH=Hund|Wolf\\|1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("OPTS=4"), std::string::npos) << ini;

    // A new run of the program reads the group back exactly.
    frame.reset();
    StartFrame();
    ASSERT_NE(OpenText("x\r\n"), nullptr);
    WhenDialogOpens([](QDialog* d) {
        auto* run = qobject_cast<MultiReplaceDialog*>(d);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->Groups()->currentText(), "Tiere; \"alle\" ");
        ASSERT_EQ(run->Entries()->count(), 2);
        EXPECT_EQ(run->Entries()->item(1)->text(), QString::fromUtf8("Wolf|1\tW\u00f6lfin "));
        run->reject();
    });
    frame->RunCommand(CmdMultiReplace);
}

// The stored pairs are ANSI; in a UTF-8 window the run applies their UTF-8
// form, folded when case is ignored.
TEST_F(SearchCommandsTest, MultipleReplaceInAUtf8Window) {
    frame.reset();
    QDir().mkpath(dir.path() + "/config/tarqul");
    std::ofstream(dir.path().toStdString() + "/config/tarqul/TARQUL.INI", std::ios::binary)
        << "[MultReplA]\r\nNAME=Gruppe\r\nSRCH=f\xFCr\r\nREPL=F\xDCR\r\nOPTS=0\r\n";
    StartFrame();
    TextEditor* e = OpenText("f\xC3\xBCr F\xC3\xBCr\r\n");
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->Utf8Mode());
    WhenDialogOpens([](QDialog* d) {
        auto* run = qobject_cast<MultiReplaceDialog*>(d);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->Groups()->currentText(), "Gruppe");
        run->accept();
    });
    frame->RunCommand(CmdMultiReplace);
    EXPECT_EQ(Line(e, 0), "F\xC3\x9CR F\xC3\x9CR");
}

TEST_F(SearchCommandsTest, GotoLineAndMarkRange) {
    TextEditor* e = OpenText("eins\r\nzwei\r\ndrei\r\n");
    ASSERT_NE(e, nullptr);
    WhenDialogOpens([](QDialog* d) {
        auto* dialog = qobject_cast<GotoDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        TypeInto(dialog->Combo(), "3");
        QTest::keyClick(dialog->Combo(), Qt::Key_Return);
    });
    frame->RunCommand(CmdGotoLine);
    EXPECT_EQ(e->CaretLine(), 2);
    // 0 and a line beyond the end beep and leave the caret.
    for (const char* typed : {"0", "9"}) {
        WhenDialogOpens([typed](QDialog* d) {
            auto* dialog = qobject_cast<GotoDialog*>(d);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->Combo()->currentText(), "3"); // the newest history entry
            TypeInto(dialog->Combo(), typed);
            QTest::keyClick(dialog->Combo(), Qt::Key_Return);
        });
        int beeps = messages.beeps;
        frame->RunCommand(CmdGotoLine);
        EXPECT_EQ(messages.beeps, beeps + 1);
        EXPECT_EQ(e->CaretLine(), 2);
    }
    // Mark from column 2 of line 1 to column 3 of line 2; a column of 0 is refused first.
    WhenDialogOpens([this](QDialog* d) {
        auto* dialog = qobject_cast<MarkRangeDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->Field(351)->setText("0");
        dialog->Field(353)->setText("1");
        dialog->Field(356)->setText("3");
        dialog->Field(358)->setText("2");
        int beeps = messages.beeps;
        dialog->accept();
        EXPECT_EQ(messages.beeps, beeps + 1);
        EXPECT_TRUE(dialog->isVisible());
        dialog->Field(351)->setText("2");
        dialog->accept();
    });
    frame->RunCommand(CmdMarkRange);
    EXPECT_EQ(e->GetBlock(), (Block{0, 1, 1, 3}));
}

} // namespace
} // namespace tarquel
