// The hex window in the frame, driven as a user would: keys, typing, the go-to
// and search dialogs, replace and save, checked on the file on disk.
#include "text/LineStore.h"

#include "app/OpenRequest.h"
#include "app/qt/FrameUnderTest.h"
#include "app/qt/FrameWindow.h"
#include "base/CommandIds.h"
#include "fakes/ForwardingFileSystem.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/WhenDialogOpens.h"
#include "frame/qt/DocumentWindow.h"
#include "fs/FaultInjectingFileSystem.h"
#include "hex/HexEditor.h"
#include "search/qt/SearchDialog.h"
#include "settings/SettingsStore.h"
#include "text/qt/EditorWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace tarquel {
namespace {

// The program's search dialog (the hex-string box is 252, case 249, confirm 253).
SearchDialog* Search(QWidget* dialog) {
    auto* search = qobject_cast<SearchDialog*>(dialog);
    EXPECT_NE(search, nullptr);
    return search;
}

class HexWindowTest : public FrameUnderTest {
protected:
    HexEditor* OpenHex(const std::string& path) {
        if (frame->Opener().OpenDocument(path, true, nullptr) == 0) return nullptr;
        DocumentWindow* w = frame->ActiveWindow();
        return w && w->Editor() ? w->Editor()->WindowAs<HexEditor>() : nullptr;
    }
    // The frame is the active window again (a closed dialog may leave none),
    // so that the keys of its shortcuts arrive.
    QWidget* Editor() {
        QApplication::setActiveWindow(frame.get());
        return frame->ActiveWindow()->Editor();
    }
    void Keys(const char* text) { QTest::keyClicks(Editor(), text); }
};

TEST_F(HexWindowTest, EditJumpAndSaveInPlace) {
    std::string path = Path("data.bin");
    std::string bytes(64 * 1024, '\x01');
    WriteFile(path, bytes);
    HexEditor* hex = OpenHex(path);
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(frame->MenuAction(CmdGotoLine), nullptr); // the hex item stands there
    ASSERT_NE(frame->MenuAction(CmdGotoAddress), nullptr);

    // F5, the address in hexadecimal, Return.
    WhenDialogOpens([](QWidget* dialog) {
        auto* box = dialog->findChild<QComboBox*>("address");
        ASSERT_NE(box, nullptr);
        box->setEditText("10000"); // past the end: a beep, nothing moves
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(Editor(), Qt::Key_F5);
    EXPECT_EQ(messages.beeps, 1);
    WhenDialogOpens([](QWidget* dialog) {
        auto* box = dialog->findChild<QComboBox*>("address");
        box->setEditText("FF");
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(Editor(), Qt::Key_F5);
    EXPECT_EQ(hex->TopLine(), 0xFF / 16);

    QTest::keyClick(Editor(), Qt::Key_Insert);
    ASSERT_TRUE(hex->EditMode());
    hex->GotoPosition(0xFF, 0);
    Keys("4142");
    QTest::keyClick(Editor(), Qt::Key_Tab);
    Keys("Z");
    EXPECT_TRUE(frame->ActiveWindow()->IsModified());
    QTest::keyClick(Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(hex->IsModified());
    bytes[0xFF] = 'A';
    bytes[0x100] = 'B';
    bytes[0x101] = 'Z';
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(messages.unexpected, 0);
}

TEST_F(HexWindowTest, SearchContinueAndReplace) {
    std::string path = Path("text.txt");
    WriteFile(path, "eins\r\nzwei\r\ndrei\r\n");
    HexEditor* hex = OpenHex(path);
    ASSERT_NE(hex, nullptr);
    // Shift+F3: the hex string 0D0A.
    WhenDialogOpens([](QWidget* dialog) {
        Search(dialog)->SearchCombo()->setEditText("0D0A");
        Search(dialog)->Box(252)->setChecked(true);
        EXPECT_FALSE(Search(dialog)->Box(249)->isEnabled());
        QTest::keyClick(Search(dialog)->SearchCombo(), Qt::Key_Return);
    });
    QTest::keyClick(Editor(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(hex->BlockFirst(), 4);
    QTest::keyClick(Editor(), Qt::Key_F3);
    EXPECT_EQ(hex->BlockFirst(), 10);
    QTest::keyClick(Editor(), Qt::Key_F3);
    EXPECT_EQ(hex->BlockFirst(), 16);
    QTest::keyClick(Editor(), Qt::Key_F3); // no further hit: the message
    EXPECT_EQ(messages.Last().text, "Keine (weitere) Textstelle\ngefunden!");

    // Replace works in edit mode only; the lengths must agree.
    QTest::keyClick(Editor(), Qt::Key_Insert);
    WhenDialogOpens([](QWidget* dialog) {
        Search(dialog)->SearchCombo()->setEditText("ei");
        Search(dialog)->ReplaceCombo()->setEditText("EI");
        Search(dialog)->Box(252)->setChecked(false);
        Search(dialog)->Box(253)->setChecked(false);
        QTest::keyClick(Search(dialog)->SearchCombo(), Qt::Key_Return);
    });
    QTest::keyClick(Editor(), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(hex->Changes().Count(), 6u);
    QTest::keyClick(Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadFile(path), "EIns\r\nzwEI\r\ndrEI\r\n");
    // The texts go into the program's histories, kept in the settings.
    ASSERT_TRUE(frame->close());
    std::string settings = ReadFile(Path("config/tarqul/TARQUL.INI"));
    EXPECT_NE(settings.find("=0D0A"), std::string::npos);
    EXPECT_NE(settings.find("=EI"), std::string::npos);
}

TEST_F(HexWindowTest, TheOptionsOfTheLastSearchAreStoredWhateverWindowItRanIn) {
    std::string path = Path("bytes.bin");
    WriteFile(path, "ab\r\ncd\r\n");
    ASSERT_NE(OpenHex(path), nullptr);
    WhenDialogOpens([](QWidget* dialog) {
        Search(dialog)->SearchCombo()->setEditText("0D0A");
        Search(dialog)->Box(252)->setChecked(true);
        QTest::keyClick(Search(dialog)->SearchCombo(), Qt::Key_Return);
    });
    QTest::keyClick(Editor(), Qt::Key_F3, Qt::ShiftModifier);
    // The text search, never used in this run, must not put back its own.
    ASSERT_TRUE(frame->close());
    std::string settings = ReadFile(Path("config/tarqul/TARQUL.INI"));
    size_t key = settings.find("S_FL=");
    ASSERT_NE(key, std::string::npos);
    EXPECT_NE(std::stoul(settings.substr(key + 5, 4), nullptr, 16) & 0x80, 0u); // hex input
}

// Presses the button with this text in the next box, then runs next.
void AnswerBox(const QString& button, std::function<void()> next = {}) {
    WhenDialogOpens([button, next](QWidget* box) {
        if (next) next();
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
            if (b->text() == button) {
                b->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << button.toStdString();
    });
}

// Fills the next search dialog for replacing "ei" by "EI" with a question
// per hit; answers arms the answers to the question boxes.
void ReplaceEiAsking(std::function<void()> answers) {
    WhenDialogOpens([answers](QWidget* dialog) {
        Search(dialog)->SearchCombo()->setEditText("ei");
        Search(dialog)->ReplaceCombo()->setEditText("EI");
        Search(dialog)->Box(253)->setChecked(true);
        answers();
        QTest::keyClick(Search(dialog)->SearchCombo(), Qt::Key_Return);
    });
}

TEST_F(HexWindowTest, ReplaceWithConfirmation) {
    std::string path = Path("text.txt");
    WriteFile(path, "eins zwei drei vier");
    HexEditor* hex = OpenHex(path);
    ASSERT_NE(hex, nullptr);
    QTest::keyClick(Editor(), Qt::Key_Insert);
    // Yes to the first hit, no to the second, all for the rest.
    ReplaceEiAsking(
        [] { AnswerBox("&Ja", [] { AnswerBox("&Nein", [] { AnswerBox("A&lle ersetzen"); }); }); });
    QTest::keyClick(Editor(), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(messages.Last().text, "Keine (weitere) Textstelle\ngefunden!");
    QTest::keyClick(Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadFile(path), "EIns zwei drEI vier");
}

// The question box leaves the frame active, also where no window manager
// hands the activation back: the shortcuts work at once.
TEST_F(HexWindowTest, TheShortcutsWorkRightAfterTheReplaceQuestion) {
    std::string path = Path("text.txt");
    WriteFile(path, "eins zwei");
    HexEditor* hex = OpenHex(path);
    ASSERT_NE(hex, nullptr);
    QTest::keyClick(Editor(), Qt::Key_Insert);
    ReplaceEiAsking([] { AnswerBox("&Ja", [] { AnswerBox("Abbruch"); }); });
    QTest::keyClick(Editor(), Qt::Key_F3, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), frame.get());
    // Ctrl+S straight to the window, without making the frame active first.
    QTest::keyClick(frame->ActiveWindow()->Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadFile(path), "EIns zwei");
}

TEST_F(HexWindowTest, AFileChangedByAnotherProgramIsOverwrittenOnlyAfterAsking) {
    std::string path = Path("shared.bin");
    WriteFile(path, std::string(64, 'a'));
    HexEditor* hex = OpenHex(path);
    ASSERT_NE(hex, nullptr);
    QTest::keyClick(Editor(), Qt::Key_Insert);
    Keys("42");
    // Another program writes the file (same size, a later time).
    QTest::qWait(20);
    WriteFile(path, std::string(64, 'o'));
    messages.Answer({MessageAnswer::No});
    QTest::keyClick(Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(messages.Last().text.find("von einem anderen"), std::string::npos);
    EXPECT_TRUE(hex->IsModified());
    EXPECT_EQ(ReadFile(path), std::string(64, 'o'));
    messages.Answer({MessageAnswer::Yes});
    QTest::keyClick(Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(hex->IsModified());
    EXPECT_EQ(ReadFile(path), "B" + std::string(63, 'o'));
    EXPECT_EQ(messages.unexpected, 0);
}

TEST_F(HexWindowTest, TheScrollBarReachesBothEndsOfAHugeFile) {
    std::string path = Path("huge.bin");
    { std::ofstream create(path, std::ios::binary); }
    QFile::resize(QString::fromStdString(path), qint64{64} << 30); // sparse: 2^32 lines
    HexEditor* hex = OpenHex(path);
    ASSERT_NE(hex, nullptr);
    auto* widget = static_cast<EditorWidget*>(Editor());
    QScrollBar* bar = widget->verticalScrollBar();
    ASSERT_GT(hex->Scroller().yRange, int64_t{INT_MAX});
    EXPECT_EQ(bar->maximum(), INT_MAX);
    bar->setValue(bar->maximum());
    EXPECT_EQ(hex->TopLine(), hex->Scroller().yRange);
    bar->setValue(bar->maximum() / 2);
    EXPECT_NEAR(static_cast<double>(hex->TopLine()), hex->Scroller().yRange / 2.0, 4.0);
    bar->setValue(0);
    EXPECT_EQ(hex->TopLine(), 0);
    // The keys move line by line, also where one step of the bar is two lines.
    hex->GotoPosition(int64_t{40} << 30, 0);
    int64_t top = hex->TopLine();
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(hex->TopLine(), top + 1);
}

TEST_F(HexWindowTest, SwitchesMarkingAndTheAddressOfTheCommandLine) {
    std::string path = Path("data.bin");
    WriteFile(path, std::string(1000, 'q'));
    // /H10 opens the hex editor with the byte at 0x10 marked.
    OpenRequest request;
    request.fileName = path;
    request.hexMode = true;
    request.position = 0x10;
    request.column = 1;
    ASSERT_TRUE(frame->OpenRequested(request));
    HexEditor* hex = frame->ActiveWindow()->Editor()->WindowAs<HexEditor>();
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(hex->BlockFirst(), 0x10);
    EXPECT_EQ(hex->BlockEnd(), 0x11);

    // "Nur Textblock" and "Alle Zeichen anzeigen": checked in the menu and
    // remembered for the next hex window.
    frame->RunCommand(CmdHexTextOnly);
    frame->RunCommand(CmdHexAllChars);
    EXPECT_TRUE(hex->TextBlockOnly());
    EXPECT_TRUE(hex->AllCharacters());
    QAction* textOnly = frame->MenuAction(CmdHexTextOnly);
    ASSERT_NE(textOnly, nullptr);
    EXPECT_TRUE(textOnly->isChecked());

    // "Markierung ...": two addresses, both ends included.
    WhenDialogOpens([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("from")->setText("20");
        dialog->findChild<QLineEdit*>("to")->setText("2F");
        QTest::keyClick(dialog->findChild<QLineEdit*>("to"), Qt::Key_Return);
    });
    QTest::keyClick(Editor(), Qt::Key_Insert);
    frame->RunCommand(CmdMarkRange);
    EXPECT_EQ(hex->BlockFirst(), 0x20);
    EXPECT_EQ(hex->BlockEnd(), 0x30);

    ASSERT_TRUE(frame->close());
    // Text block first, all characters third.
    EXPECT_NE(ReadFile(Path("config/tarqul/TARQUL.INI")).find("HEX=1,0,1"), std::string::npos);
}

TEST_F(HexWindowTest, AReadOnlyFileIsNotWrittenAndTheChangesStay) {
    std::string path = Path("ro.bin");
    WriteFile(path, std::string(100, 'r'));
    // The file system says the file may not be written, for any user (root too).
    struct NotWritable final : test::ForwardingFileSystem {
        std::string path;
        bool IsWritable(const std::string& p) override {
            return p != path && ForwardingFileSystem::IsWritable(p);
        }
    } files;
    files.path = path;
    ScopedFiles scope(files);
    HexEditor* hex = OpenHex(path);
    ASSERT_NE(hex, nullptr);
    QTest::keyClick(Editor(), Qt::Key_Insert);
    Keys("41");
    // Ctrl+S: the read-only message, then "Speichern unter", cancelled.
    WhenDialogOpens([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    QTest::keyClick(Editor(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_NE(messages.shown.front().text.find("schreibgeschützt"), std::string::npos);
    EXPECT_TRUE(hex->IsModified());
    EXPECT_EQ(ReadFile(path), std::string(100, 'r'));
}

} // namespace
} // namespace tarquel
