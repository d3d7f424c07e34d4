// The global search's command on a fake frame: the dialog by its keys, the
// result window put into the frame, its mode in the menu state, and a hit
// handed to the frame to open. The search in the whole frame (the hit's
// window, the menus): tests/app/qt/GlobalSearchTest.cpp.
#include "grep/qt/GrepCommands.h"
#include "base/CommandIds.h"
#include "fakes/FakeFrame.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/WhenDialogOpens.h"
#include "grep/GrepWindow.h"
#include "grep/qt/GrepDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace tarquel {
namespace {

void WriteFile(const QString& path, const std::string& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

class GrepOnFakeFrame : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedMessages messages;
    ScopedMessages scope{messages};
    FakeFrame frame;

    void SetUp() override {
        QDir(dir.path()).mkpath("tree");
        WriteFile(dir.path() + "/tree/a.txt", "Hallo\r\nder Kuckuck ruft\r\n");
        InstallGrepCommands(frame);
    }
    void Search(const char* text) {
        WhenDialogOpens([this, text](QDialog* d) {
            auto* dialog = qobject_cast<GrepDialog*>(d);
            ASSERT_NE(dialog, nullptr);
            QApplication::setActiveWindow(dialog); // the letters reach the active window
            dialog->TextField()->setFocus();
            QTest::keyClicks(dialog->TextField()->lineEdit(), QString::fromUtf8(text));
            dialog->SelectFolder(dir.path() + "/tree");
            QTest::keyClick(dialog, Qt::Key_Z, Qt::AltModifier); // "Hin&zufügen"
            QTest::qWait(300);                                   // the button's press animation
            QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier); // "Textsuche &starten !"
        });
        frame.RunCommand(CmdGrep);
    }
};

TEST_F(GrepOnFakeFrame, TheResultWindowGoesIntoTheFrameAndAHitIsHandedOn) {
    Search("Kuckuck");
    ASSERT_EQ(frame.Windows().size(), 1u) << messages.Last().text;
    DocumentWindow* window = frame.Windows().front();
    EXPECT_EQ(window->Kind(), KindGrep);
    auto* result = dynamic_cast<GrepWindow*>(window->Core());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->HitCount(), 1);
    EXPECT_TRUE(frame.MenuState().listMode);
    EXPECT_EQ(frame.settings.grepSettings.textHistory.front(), "Kuckuck");

    // The hit line, then Enter: the frame is asked to open the file there.
    int32_t hitLine = -1;
    for (int32_t n = 0; n < result->LineCount(); ++n)
        if (result->LineText(n) == "     2: der Kuckuck ruft") hitLine = n;
    ASSERT_GE(hitLine, 0);
    for (int32_t n = 0; n < hitLine; ++n) QTest::keyClick(window->Editor(), Qt::Key_Down);
    QTest::keyClick(window->Editor(), Qt::Key_Return);
    ASSERT_EQ(frame.opened.size(), 1u);
    EXPECT_EQ(frame.opened[0].file, (dir.path() + "/tree/a.txt").toStdString());
    EXPECT_FALSE(frame.opened[0].hexEditor);
    EXPECT_EQ(frame.opened[0].at.position, 1);
}

TEST_F(GrepOnFakeFrame, NothingFoundPutsNoWindowIntoTheFrame) {
    Search("Nachtigall");
    EXPECT_TRUE(frame.Windows().empty());
    EXPECT_EQ(messages.Last().text, "Textelement in den spezifizierten\nDateien nicht gefunden!");
}

} // namespace
} // namespace tarquel
