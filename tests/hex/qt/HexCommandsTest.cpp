// The hex editor's commands on a fake frame: they take the shared go-to,
// mark and search commands for hex windows and leave them to the earlier
// handler elsewhere; the dialogs are filled by keys, the result checked on
// the window, the settings and the menu state. The hex window in the whole
// frame (keys, saving): tests/app/qt/HexWindowTest.cpp.
#include "hex/qt/HexCommands.h"
#include "base/CommandIds.h"
#include "fakes/FakeFrame.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/WhenDialogOpens.h"
#include "hex/HexEditor.h"
#include "search/qt/SearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace tarquel {
namespace {

class HexOnFakeFrame : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedMessages messages;
    ScopedMessages scope{messages};
    FakeFrame frame;
    std::vector<int> earlier; // commands that reached the handlers before the hex editor's

    void SetUp() override {
        for (int command : {CmdFind, CmdGotoLine, CmdMarkRange})
            frame.Commands().Add(command, [this](int id) { earlier.push_back(id); });
        InstallHexCommands(frame);
    }
    std::string File(const char* name, const std::string& bytes) {
        std::string path = dir.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    HexEditor* OpenHex(const std::string& path) {
        EditorWidget* widget =
            MakeHexEditorWidget(path, frame.WindowSettingsFor(KindHex), false, false);
        if (!widget) return nullptr;
        frame.AddDocumentWindow(KindHex, path, widget, widget, false);
        return widget->WindowAs<HexEditor>();
    }
};

TEST_F(HexOnFakeFrame, HexWindowsTakeTheSharedCommandsAndOthersKeepThem) {
    ASSERT_NE(frame.OpenText(File("a.txt", "text\r\n")), nullptr);
    frame.RunCommand(CmdGotoLine);
    frame.RunCommand(CmdFind);
    EXPECT_EQ(earlier, (std::vector<int>{CmdGotoLine, CmdFind}));

    HexEditor* hex = OpenHex(File("b.bin", std::string(64 * 1024, '\x01')));
    ASSERT_NE(hex, nullptr);
    // An address past the end beeps; one inside goes there.
    for (auto [typed, beeps] : {std::pair{"10000", 1}, {"FF", 1}}) {
        WhenDialogOpens([typed](QWidget* dialog) {
            auto* box = dialog->findChild<QComboBox*>("address");
            ASSERT_NE(box, nullptr);
            box->setEditText(typed);
            QTest::keyClick(box, Qt::Key_Return);
        });
        frame.RunCommand(CmdGotoLine);
        EXPECT_EQ(messages.beeps, beeps) << typed;
    }
    EXPECT_EQ(hex->BlockFirst(), 0xFF); // the caret's place outside edit mode
    EXPECT_EQ(earlier.size(), 2u);      // the hex window kept them to itself
}

TEST_F(HexOnFakeFrame, SearchAHexStringAndKeepItsOptions) {
    HexEditor* hex = OpenHex(File("t.txt", "eins\r\nzwei\r\n"));
    ASSERT_NE(hex, nullptr);
    WhenDialogOpens([](QWidget* d) {
        auto* dialog = qobject_cast<SearchDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->SearchCombo()->setEditText("0D0A");
        dialog->Box(252)->setChecked(true);
        QTest::keyClick(dialog->SearchCombo(), Qt::Key_Return);
    });
    frame.RunCommand(CmdFind);
    EXPECT_EQ(hex->BlockFirst(), 4);
    frame.RunCommand(CmdFindNext);
    EXPECT_EQ(hex->BlockFirst(), 10);
    frame.RunCommand(CmdFindNext);
    EXPECT_EQ(messages.Last().text, "Keine (weitere) Textstelle\ngefunden!");
    // The options of the last search go to the settings, the text to the history.
    EXPECT_TRUE(frame.settings.searchFlags.hexInput);
    EXPECT_EQ(frame.settings.searchHistory.front(), "0D0A");
}

// The display switches go to the window and become the hex windows'
// initial values; the menu shows the window's state through the hook.
TEST_F(HexOnFakeFrame, DisplaySwitchesAreRememberedAndShownInTheMenuState) {
    HexEditor* hex = OpenHex(File("d.bin", std::string(100, 'q')));
    ASSERT_NE(hex, nullptr);
    EXPECT_FALSE(frame.MenuState().hexTextOnly);
    frame.RunCommand(CmdHexTextOnly);
    frame.RunCommand(CmdHexAllChars);
    EXPECT_TRUE(hex->TextBlockOnly());
    EXPECT_TRUE(hex->AllCharacters());
    ActiveWindowState state = frame.MenuState();
    EXPECT_TRUE(state.hexTextOnly);
    EXPECT_TRUE(state.hexAllChars);
    EXPECT_FALSE(state.editMode);
    const KindSettings& kept = frame.settings.kinds[static_cast<size_t>(KindIndexOf(KindHex))];
    EXPECT_EQ(kept.initialValues[0], 1);
    EXPECT_EQ(kept.initialValues[2], 1);
}

} // namespace
} // namespace tarquel
