// The option and rework commands on a fake frame: a sort runs behind the
// frame's progress window, "Systemschrift" ends the column block through the
// frame's command, and "Systemfarben" switches every window's colours.
// The option commands in the whole frame: tests/app/qt/OptionsCommandsTest.cpp.
#include "base/CommandIds.h"
#include "dialogs/qt/OptionsCommands.h"
#include "dialogs/qt/ReworkCommands.h"
#include "fakes/FakeFrame.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/WhenDialogOpens.h"
#include "text/TextEditor.h"

#include <QDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace tarquel {
namespace {

class FrameCommandsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedMessages messages;
    ScopedMessages scope{messages};
    FakeFrame frame;
    int columnBlockSwitches = 0;

    void SetUp() override {
        frame.Commands().Add(CmdColumnBlock, [this](int) {
            ++columnBlockSwitches;
            frame.editing.columnBlockMode = !frame.editing.columnBlockMode;
        });
        InstallOptionsCommands(frame);
        InstallReworkCommands(frame);
    }
    TextEditor* Open(const std::string& bytes) {
        std::string path = dir.path().toStdString() + "/doc.txt";
        std::ofstream(path, std::ios::binary) << bytes;
        return frame.OpenText(path);
    }
};

TEST_F(FrameCommandsTest, SortRunsBehindTheFramesProgressWindow) {
    TextEditor* e = Open("c\r\na\r\nb\r\n");
    ASSERT_NE(e, nullptr);
    e->SelectAll();
    WhenDialogOpens([](QDialog* d) { d->accept(); });
    frame.RunCommand(CmdSort);
    EXPECT_EQ(std::string(e->LineText(0)), "a");
    EXPECT_EQ(std::string(e->LineText(2)), "c");
    EXPECT_EQ(frame.progressCaptions, std::vector<std::string>{"Tarquel: Sortieren"});
    EXPECT_GE(frame.repaints, 1);
}

// Leaving the system font brings back the window's own font, which may be
// proportional: an active column block ends through the frame's command.
TEST_F(FrameCommandsTest, LeavingTheSystemFontEndsAColumnBlock) {
    ASSERT_NE(Open("x\r\n"), nullptr);
    frame.editing.columnBlockMode = true;
    frame.RunCommand(CmdSystemFont); // on: the system font is fixed-pitch
    EXPECT_TRUE(frame.settings.options.On(OptionSystemFont));
    EXPECT_EQ(columnBlockSwitches, 0);
    frame.RunCommand(CmdSystemFont); // off
    EXPECT_FALSE(frame.settings.options.On(OptionSystemFont));
    EXPECT_EQ(columnBlockSwitches, 1);
    EXPECT_FALSE(frame.ColumnBlockMode());
    frame.RunCommand(CmdSystemFont); // without a column block nothing ends
    frame.RunCommand(CmdSystemFont);
    EXPECT_EQ(columnBlockSwitches, 1);
}

TEST_F(FrameCommandsTest, SystemColoursSwitchTheOptionAndTheWindows) {
    TextEditor* e = Open("x\r\n");
    ASSERT_NE(e, nullptr);
    KindSettings& text = frame.settings.kinds[static_cast<size_t>(KindIndexOf(KindText))];
    text.textColour = 0x0000FF;
    const bool own = frame.settings.options.On(OptionOwnColours);
    frame.RunCommand(CmdSystemColours);
    EXPECT_NE(frame.settings.options.On(OptionOwnColours), own);
    if (!own) {
        EXPECT_EQ(e->TextColour(), 0x0000FFu);
    }
    frame.RunCommand(CmdSystemColours);
    EXPECT_EQ(frame.settings.options.On(OptionOwnColours), own);
    if (own) {
        EXPECT_EQ(e->TextColour(), 0x0000FFu);
    }
}

} // namespace
} // namespace tarquel
