// The habits of today's editors in the frame: the tab view of "&Fenster" /
// "&Registerkarten" and the key profile of "Programm-Einstellungen", driven
// by the keys, the mouse and the menus, checked on the windows and in the
// settings file.
#include "app/qt/FrameFixture.h"

#include "app/qt/DocumentTabs.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QTabBar>

namespace tarquel {
namespace {

class DocumentTabsTest : public FrameTest {
protected:
    std::vector<DocumentWindow*> OpenThree() {
        for (const char* name : {"t1.txt", "t2.txt", "t3.txt"})
            EXPECT_NE(Open(File(name, "x\n")), 0);
        QCoreApplication::processEvents();
        return frame->Windows();
    }
    QTabBar* Bar() const { return frame->Tabs().Bar(); }
    std::vector<std::string> TabTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; Bar() && i < Bar()->count(); ++i)
            texts.push_back(Bar()->tabText(i).toStdString());
        return texts;
    }
    QString MenuText(int command) const {
        QAction* action = frame->MenuAction(command);
        return action ? action->text() : QString();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers) {
        QWidget* target = frame->ActiveWindow() ? frame->ActiveWindow()->Editor() : nullptr;
        if (target) target->setFocus();
        // Backtab has no character: the events are sent with an empty text.
        QWidget* to = target ? target : frame.get();
        QTest::sendKeyEvent(QTest::Press, to, static_cast<Qt::Key>(key), QString(), modifiers);
        QTest::sendKeyEvent(QTest::Release, to, static_cast<Qt::Key>(key), QString(), modifiers);
        QCoreApplication::processEvents();
    }
};

TEST_F(DocumentTabsTest, TabsShowTheNamesCloseByMiddleClickAndSwitchInTabOrder) {
    std::vector<DocumentWindow*> w = OpenThree();
    EXPECT_EQ(Bar(), nullptr);
    frame->RunCommand(CmdTabbedWindows);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_TRUE(frame->MenuAction(CmdTabbedWindows)->isChecked());
    EXPECT_FALSE(frame->MenuAction(CmdCascade)->isEnabled());
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"t1.txt", "t2.txt", "t3.txt"}));
    EXPECT_EQ(Bar()->tabToolTip(0).toStdString(), Path("t1.txt"));
    EXPECT_TRUE(Bar()->tabsClosable());

    // Typing marks the tab; the arrangement commands leave the tabs alone.
    ASSERT_EQ(frame->ActiveWindow(), w[2]);
    QTest::keyClicks(w[2]->Editor(), "neu");
    EXPECT_EQ(TabTexts()[2], "t3.txt (geändert)");
    frame->RunCommand(CmdTileAbove);
    EXPECT_TRUE(w[2]->isMaximized());

    // A tab dragged to the front: the next document follows the tabs.
    Bar()->moveTab(2, 0);
    EXPECT_EQ(TabTexts()[0], "t3.txt (geändert)");
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(frame->ActiveWindow(), w[0]);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frame->ActiveWindow(), w[2]);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frame->ActiveWindow(), w[1]); // round the start to the last tab

    // The middle button on the modified tab asks first; "Abbrechen" keeps it.
    const QPoint first = Bar()->tabRect(0).center();
    messages.Answer({MessageAnswer::Cancel});
    QTest::mouseClick(Bar(), Qt::MiddleButton, {}, first);
    QTest::qWait(20);
    EXPECT_EQ(frame->Windows().size(), 3u);
    EXPECT_EQ(messages.shown.size(), 1u);
    messages.Answer({MessageAnswer::No});
    QTest::mouseClick(Bar(), Qt::MiddleButton, {}, first);
    QTest::qWait(20);
    EXPECT_EQ(frame->Windows().size(), 2u);
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"t1.txt", "t2.txt"}));

    ASSERT_TRUE(CloseFrame());
    EXPECT_NE(Settings().find("TABS=1\n"), std::string::npos) << Settings();
}

TEST_F(DocumentTabsTest, StoredTabsComeBackAndTheWindowViewArrangesAgain) {
    QDir().mkpath(QString::fromStdString(Path("config/tarqul")));
    WriteFile(Path("config/tarqul/TARQUL.INI"), "[Options]\nTABS=1\n");
    frame.reset();
    StartFrame();
    std::vector<DocumentWindow*> w = OpenThree();
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->count(), 3);
    frame->RunCommand(CmdTabbedWindows);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_TRUE(frame->MenuAction(CmdCascade)->isEnabled());
    frame->RunCommand(CmdTileSideBySide);
    for (DocumentWindow* d : w) EXPECT_LT(d->width(), frame->Area()->viewport()->width());
    ASSERT_TRUE(CloseFrame());
    EXPECT_NE(Settings().find("TABS=0\n"), std::string::npos) << Settings();
}

TEST_F(DocumentTabsTest, KeyProfileAddsTheKnownKeysAndTheMenusNameThem) {
    std::vector<DocumentWindow*> w = OpenThree();
    EXPECT_EQ(MenuText(CmdFind).toStdString(), "&Suchen ...\tUmsch+F3");
    WhenModalOpens([](QWidget* d) {
        auto* box = d->findChild<QCheckBox*>("keyProfile");
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked());
        box->click();
        qobject_cast<QDialog*>(d)->accept();
    });
    frame->RunCommand(CmdProgramSettings);
    QApplication::setActiveWindow(frame.get()); // the keys go to the frame again
    EXPECT_EQ(MenuText(CmdFind).toStdString(), "&Suchen ...\tStrg+F");
    EXPECT_EQ(MenuText(CmdFormFeed).toStdString(), "Seiten&vorschub");

    // Strg+F no longer types a form feed: it searches (and Strg+H replaces,
    // Strg+G goes to a line, Strg+Umsch+S saves under a new name).
    TextEditor* text = dynamic_cast<TextEditor*>(w[2]->Core());
    std::vector<int> ran;
    for (int command : {CmdFind, CmdReplace, CmdGotoLine, CmdSaveAs})
        frame->Commands().Add(command, [&ran](int id) { ran.push_back(id); });
    Key(Qt::Key_F, Qt::ControlModifier);
    Key(Qt::Key_H, Qt::ControlModifier);
    Key(Qt::Key_G, Qt::ControlModifier);
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ran, (std::vector<int>{CmdFind, CmdReplace, CmdGotoLine, CmdSaveAs}));
    EXPECT_EQ(text->LineText(0), "x");
    // The form feed stays in its menu item.
    frame->MenuAction(CmdFormFeed)->trigger();
    EXPECT_EQ(text->LineText(0), "\fx");
    // Strg+A marks everything, Strg+Tab goes on, Strg+W closes.
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(text->HasBlock());
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(frame->ActiveWindow(), w[0]);
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(frame->Windows().size(), 2u);

    messages.Answer({MessageAnswer::No});
    ASSERT_TRUE(CloseFrame());
    EXPECT_NE(Settings().find("KEYS=1\n"), std::string::npos) << Settings();
}

} // namespace
} // namespace tarquel
