// The search commands on a fake frame: the dialogs filled by keys, the
// confirmation answered by its letters, the result checked on the document,
// on what the commands asked of the frame and on the settings they keep.
// The same commands in the whole frame: tests/app/qt/SearchCommandsTest.cpp.
#include "search/qt/SearchCommands.h"
#include "base/CommandIds.h"
#include "base/RegexEngine.h"
#include "fakes/FakeFrame.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/SearchKeys.h"
#include "fakes/WhenDialogOpens.h"
#include "search/SearchOptions.h"
#include "search/qt/GotoDialogs.h"
#include "search/qt/SearchDialog.h"
#include "settings/Profile.h"
#include "text/TextEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <fstream>

namespace tarquel {
namespace {

class SearchOnFakeFrame : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedMessages messages;
    ScopedMessages scope{messages};
    FakeFrame frame;

    void SetUp() override { InstallSearchCommands(frame); }
    TextEditor* Open(const std::string& bytes) {
        std::string path = dir.path().toStdString() + "/doc.txt";
        std::ofstream(path, std::ios::binary) << bytes;
        return frame.OpenText(path);
    }
    static std::string Line(TextEditor* e, int32_t n) { return std::string(e->LineText(n)); }
};

TEST_F(SearchOnFakeFrame, FindProposesTheWordAtTheCaretAndKeepsWhatWasTyped) {
    TextEditor* e = Open("eins zwei\r\nzwei drei\r\n");
    ASSERT_NE(e, nullptr);
    e->MoveCaretTo(6, 0, false);
    WhenDialogOpens([](QDialog* d) {
        auto* dialog = qobject_cast<SearchDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->SearchCombo()->currentText(), "zwei");
        TypeInto(dialog->SearchCombo(), "DREI");
        QTest::keyClick(dialog->SearchCombo(), Qt::Key_Return);
    });
    frame.RunCommand(CmdFind);
    EXPECT_EQ(e->GetBlock(), (Block{1, 1, 5, 9}));
    EXPECT_GE(frame.repaints, 1); // painted once the dialog had gone
    frame.RunCommand(CmdFindNext);
    EXPECT_EQ(messages.Last().text, "Keine (weitere) Textstelle\ngefunden!");
    EXPECT_EQ(messages.Last().caption, "Tarquel: Suchen");
    EXPECT_EQ(frame.settings.searchHistory.front(), "DREI");
}

TEST_F(SearchOnFakeFrame, ReplaceBlocksTheFrameWhileItRunsAndIsOneUndoStep) {
    TextEditor* e = Open("a a a\r\na\r\n");
    ASSERT_NE(e, nullptr);
    WhenDialogOpens([](QDialog* d) {
        auto* dialog = qobject_cast<SearchDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        TypeInto(dialog->SearchCombo(), "a");
        TypeInto(dialog->ReplaceCombo(), "bb");
        dialog->Box(253)->setChecked(true); // confirm each
        QTest::keyClick(dialog->ReplaceCombo(), Qt::Key_Return);
    });
    // Ja, Nein, then all the rest; meanwhile no command of the frame runs.
    bool blockedWhileAsking = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { blockedWhileAsking |= frame.blocked; });
    probe.start(5);
    AnswerConfirmations({Qt::Key_J, Qt::Key_N, Qt::Key_L});
    frame.RunCommand(CmdReplace);
    EXPECT_EQ(Line(e, 0), "bb a bb");
    EXPECT_EQ(Line(e, 1), "bb");
    EXPECT_TRUE(blockedWhileAsking);
    EXPECT_FALSE(frame.blocked);
    EXPECT_EQ(frame.blockings, 1);
    while (e->CanUndo()) e->Undo();
    EXPECT_EQ(Line(e, 0), "a a a");
}

// The replace groups live in sections of their own of the settings file,
// read from it on first use (written back by the frame's end: see the test
// of the whole frame).
TEST_F(SearchOnFakeFrame, MultipleReplaceReadsItsGroupsFromTheSettingsFile) {
    Profile& file = frame.SettingsFile().Contents();
    ASSERT_TRUE(file.Set("MultReplA", "NAME", "Tiere"));
    ASSERT_TRUE(file.Set("MultReplA", "SRCH", "Hund|Katze"));
    ASSERT_TRUE(file.Set("MultReplA", "REPL", "Wolf|Luchs"));
    ASSERT_TRUE(file.Set("MultReplA", "OPTS", "0"));
    TextEditor* e = Open("Hund und Katze\r\n");
    ASSERT_NE(e, nullptr);
    WhenDialogOpens([](QDialog* d) { qobject_cast<QDialog*>(d)->accept(); });
    frame.RunCommand(CmdMultiReplace);
    EXPECT_EQ(Line(e, 0), "Wolf und Luchs");
    // An unchanged list leaves the sections as they are.
    frame.StoreSettings();
    auto name = frame.SettingsFile().Contents().Get("MultReplA", "NAME");
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, "Tiere");
}

// In a UTF-8 window the dialogs take any character: Japanese is searched
// and Greek and "€" are put in, as UTF-8 bytes. The settings keep ANSI
// texts only, so such a text is offered again in this session only.
TEST_F(SearchOnFakeFrame, Utf8WindowSearchesAndReplacesBeyondAnsi) {
    TextEditor* e = Open("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E und \xE6\x97\xA5\xE6\x9C\xAC\r\n");
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->Utf8Mode());
    WhenDialogOpens([](QDialog* d) {
        auto* dialog = qobject_cast<SearchDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        TypeInto(dialog->SearchCombo(), QString::fromUtf8("日本"));
        TypeInto(dialog->ReplaceCombo(), QString::fromUtf8("Ελλάδα €"));
        QTest::keyClick(dialog->ReplaceCombo(), Qt::Key_Return);
    });
    frame.RunCommand(CmdReplace);
    EXPECT_EQ(Line(e, 0),
              "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 \xE2\x82\xAC"
              "\xE8\xAA\x9E und \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 \xE2\x82\xAC");
    for (const std::string& kept : frame.settings.searchHistory)
        EXPECT_EQ(kept.find('?'), std::string::npos) << kept;
    // The frame's settings hold them for the session (never the file).
    EXPECT_EQ(frame.settings.searchSessionTexts, std::vector<std::string>{"日本"});
    EXPECT_EQ(frame.settings.replaceSessionTexts, std::vector<std::string>{"Ελλάδα €"});

    // Upper case Greek finds the lower case word; the dialog offers the
    // session's texts first.
    e->MoveCaretTo(0, 0, false);
    WhenDialogOpens([](QDialog* d) {
        auto* dialog = qobject_cast<SearchDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->SearchCombo()->itemText(0), QString::fromUtf8("日本"));
        TypeInto(dialog->SearchCombo(), QString::fromUtf8("ΕΛΛΆΔΑ"));
        QTest::keyClick(dialog->SearchCombo(), Qt::Key_Return);
    });
    frame.RunCommand(CmdFind);
    EXPECT_EQ(e->GetBlock(), (Block{0, 0, 0, 12}));
}

TEST_F(SearchOnFakeFrame, GotoLineBeepsOutsideTheDocument) {
    TextEditor* e = Open("eins\r\nzwei\r\ndrei\r\n");
    ASSERT_NE(e, nullptr);
    for (auto [typed, line, beeps] : {std::tuple{"3", 2, 0}, {"0", 2, 1}, {"9", 2, 2}}) {
        WhenDialogOpens([typed](QDialog* d) {
            auto* dialog = qobject_cast<GotoDialog*>(d);
            ASSERT_NE(dialog, nullptr);
            TypeInto(dialog->Combo(), typed);
            QTest::keyClick(dialog->Combo(), Qt::Key_Return);
        });
        frame.RunCommand(CmdGotoLine);
        EXPECT_EQ(e->CaretLine(), line) << typed;
        EXPECT_EQ(messages.beeps, beeps) << typed;
    }
}

} // namespace
} // namespace tarquel

namespace tarquel {
namespace {

TEST(SearchDialogWithoutEngine, HidesTheExpressionBoxAndClearsTheOption) {
    RegexEngine* engine = InstalledRegexEngine();
    InstallRegexEngine(nullptr);
    SearchOptions options;
    options.regularExpressions = true;
    std::vector<std::string> history;
    SearchDialog dialog(nullptr, options, {&history, &history}, true, false);
    EXPECT_TRUE(dialog.Box(248)->isHidden());
    EXPECT_TRUE(dialog.Box(246)->isEnabled());
    dialog.SearchCombo()->setEditText("a^Ib");
    dialog.accept();
    EXPECT_FALSE(options.regularExpressions);
    EXPECT_EQ(options.searchText, "a\tb"); // caret notation, as no expression
    EXPECT_EQ(history.front(), "a^Ib");    // the history keeps what was typed
    InstallRegexEngine(engine);
    // With the engine, checking the expression box clears and disables "backwards".
    if (engine) {
        options.backwards = true;
        SearchDialog second(nullptr, options, {&history, &history}, false, false);
        second.Box(248)->setChecked(true);
        EXPECT_FALSE(second.Box(246)->isChecked());
        EXPECT_FALSE(second.Box(246)->isEnabled());
    }
}

// Every field of the mark dialog is reached by its letter: the groups'
// letters reach the columns, the line fields have letters of their own.
TEST(MarkRangeDialogKeys, EveryFieldHasALetter) {
    MarkRequest request;
    MarkRangeDialog dialog(nullptr, request, false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const std::pair<Qt::Key, int> cases[] = {
        {Qt::Key_B, 356}, {Qt::Key_V, 351}, {Qt::Key_Z, 353}, {Qt::Key_E, 358}};
    for (const auto& [key, field] : cases) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog.Field(field)) << field;
    }
}

} // namespace
} // namespace tarquel
