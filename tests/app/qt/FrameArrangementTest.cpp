// The document windows as the "&Fenster" menu and its keys arrange and list
// them, their titles when minimised, the menu help of the status line, and
// where the frame stands on a first start.
#include "app/qt/FrameFixture.h"

#include "bars/StatusModel.h"
#include "settings/Profile.h"

#include <QMdiSubWindow>
#include <QScreen>

namespace tarquel {
namespace {

// Drives a running frame through menu commands, key presses and menu signals emitted by hand, then
// reads the outcome from window geometry, titles, menu actions and the status line's model. The
// tests index Windows() in opening order and take the last opened document as the active one. A
// window item of the menu has the id CmdWindowFirst plus that window's index. The menu tests emit
// aboutToShow before they look at the window items, in place of really opening the menu.
class FrameWindowsTest : public FrameTest {
protected:
    void OpenThree() {
        for (const char* name : {"w1.txt", "w2.txt", "w3.txt"})
            ASSERT_NE(Open(File(name, "x\n")), 0);
        QCoreApplication::processEvents();
    }
    QSize Room() const { return frame->Area()->viewport()->size(); }
    std::string Help() const { return frame->Status()->Model().Message().text; }
    bool HelpShown() const { return frame->Status()->Model().Message().shown; }
    // Found by position, the sixth entry of the menu bar, so a menu added or moved before it
    // changes what this returns.
    QMenu* WindowMenu() const { return frame->menuBar()->actions()[5]->menu(); }
};

TEST_F(FrameWindowsTest, TilingStacksOrPutsSideBySideAndCascadeKeepsTheSize) {
    OpenThree();
    const QSize room = Room();
    std::vector<DocumentWindow*> w = frame->Windows();

    frame->RunCommand(CmdTileAbove); // "&Untereinander"
    for (size_t i = 0; i < w.size(); ++i) {
        EXPECT_EQ(w[i]->geometry().x(), 0);
        EXPECT_EQ(w[i]->width(), room.width());
        // With a room 601 high the tops are expected at 0, 200 and 400; the tolerance of 1 allows
        // for another way of rounding the thirds.
        EXPECT_NEAR(w[i]->geometry().y(), static_cast<int>(i) * room.height() / 3, 1);
    }
    frame->RunCommand(CmdTileSideBySide); // "&Nebeneinander"
    for (size_t i = 0; i < w.size(); ++i) {
        EXPECT_EQ(w[i]->geometry().y(), 0);
        EXPECT_EQ(w[i]->height(), room.height());
        EXPECT_NEAR(w[i]->geometry().x(), static_cast<int>(i) * room.width() / 3, 1);
    }
    // "&Überlappend": each window nearly as large as the area, one step
    // further; the active window lies on top.
    DocumentWindow* active = frame->ActiveWindow();
    frame->RunCommand(CmdCascade);
    // Starts below zero so that a first window at x = 0 passes; after that each window must lie
    // strictly further right than the one beneath it.
    int previous = -1;
    for (QMdiSubWindow* d : frame->Area()->subWindowList(QMdiArea::StackingOrder)) {
        auto* doc = qobject_cast<DocumentWindow*>(d);
        EXPECT_GT(doc->width(), room.width() * 4 / 5);
        EXPECT_GT(doc->height(), room.height() * 4 / 5);
        EXPECT_GT(doc->geometry().x(), previous);
        previous = doc->geometry().x();
    }
    // StackingOrder lists the lowest window first, so back() is the topmost.
    EXPECT_EQ(frame->Area()->subWindowList(QMdiArea::StackingOrder).back(), active);
}

TEST_F(FrameWindowsTest, AMinimisedWindowShowsOnlyItsFileName) {
    std::string path = File("minimal.txt", "x\n");
    ASSERT_NE(Open(path), 0);
    DocumentWindow* w = frame->Windows()[0];
    EXPECT_EQ(w->windowTitle().toStdString(), path);
    w->showMinimized();
    // Read without running the event loop first, so the title has to change together with the
    // window state.
    EXPECT_EQ(w->windowTitle().toStdString(), "minimal.txt");
    w->showNormal();
    EXPECT_EQ(w->windowTitle().toStdString(), path);
}

TEST_F(FrameWindowsTest, CtrlF6GoesToTheNextDocumentAndCtrlF4ClosesIt) {
    OpenThree();
    std::vector<DocumentWindow*> w = frame->Windows();
    ASSERT_EQ(frame->ActiveWindow(), w[2]);
    // From the last window the step wraps round to the first: w[2], w[0], then w[1].
    QTest::keyClick(frame.get(), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(frame->ActiveWindow(), w[0]);
    QTest::keyClick(frame.get(), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(frame->ActiveWindow(), w[1]);
    QTest::keyClick(frame.get(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->Windows().size(), 2u);
    // Closing w[1] leaves the others in their order, so w[2] moves up to index 1.
    EXPECT_EQ(frame->Windows()[0], w[0]);
    EXPECT_EQ(frame->Windows()[1], w[2]);
}

TEST_F(FrameWindowsTest, OnlyCheckedItemsHaveACheckBox) {
    OpenThree();
    QMenu* menu = WindowMenu();
    Q_EMIT menu->aboutToShow();
    int listed = 0;
    for (QAction* a : menu->actions()) {
        int id = a->data().toInt();
        if (id < CmdWindowFirst || id > CmdWindowLast) continue;
        ++listed;
        // The third window was opened last and is therefore the active one.
        bool active = id == CmdWindowFirst + 2;
        EXPECT_EQ(a->isCheckable(), active) << id;
        EXPECT_EQ(a->isChecked(), active) << id;
    }
    EXPECT_EQ(listed, 3);
    // "&Einzelfenster-Modus" on and off again: no empty box is left.
    frame->RunCommand(CmdSingleWindow);
    frame->RunCommand(CmdSingleWindow);
    Q_EMIT menu->aboutToShow();
    QAction* single = frame->MenuAction(CmdSingleWindow);
    ASSERT_NE(single, nullptr);
    EXPECT_FALSE(single->isCheckable());
}

TEST_F(FrameWindowsTest, MenuHelpForWindowItemsGreyedItemsAndTheContextMenu) {
    OpenThree();
    QMenu* menu = WindowMenu();
    Q_EMIT menu->aboutToShow();
    for (QAction* a : menu->actions()) {
        if (a->data().toInt() == CmdWindowFirst + 1) Q_EMIT a->hovered();
    }
    EXPECT_EQ(Help(), "Dieses Fenster aktivieren");

    // A greyed item under the pointer shows its own text: "&Wiederherstellen"
    // with nothing to redo.
    QMenu* edit = frame->menuBar()->actions()[1]->menu();
    // popup() returns at once, unlike exec(), so the test itself can move the pointer while the
    // menu is open.
    edit->popup(frame->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    QAction* redo = frame->MenuAction(CmdRedo);
    ASSERT_NE(redo, nullptr);
    ASSERT_FALSE(redo->isEnabled());
    QTest::mouseMove(edit, edit->actionGeometry(redo).center());
    QMouseEvent move(QEvent::MouseMove, edit->actionGeometry(redo).center(),
                     edit->mapToGlobal(edit->actionGeometry(redo).center()), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move before it returns, so the help text can be checked on the next
    // line.
    QCoreApplication::sendEvent(edit, &move);
    EXPECT_EQ(Help(), "Letzte Rückgängig-Operation widerrufen");
    edit->close();

    // The context menu: its help ends with it, and typing shows the caret
    // position again.
    DocumentWindow* w = frame->ActiveWindow();
    // Must be set up before the click: the context menu runs its own event loop, and the click
    // returns only once the menu is closed.
    WhenModalOpens([](QWidget* popup) {
        auto* context = qobject_cast<QMenu*>(popup);
        ASSERT_NE(context, nullptr);
        // Hovering first puts up a help text, so the final check has something that must vanish.
        Q_EMIT context->actions().front()->hovered();
        context->close();
    });
    QTest::mouseClick(w->Editor()->viewport(), Qt::RightButton, {}, QPoint(20, 5));
    QCoreApplication::processEvents();
    EXPECT_FALSE(HelpShown()) << Help();
}

TEST_F(FrameWindowsTest, AFirstStartCentresTheFrameOverFourFifthsOfTheScreen) {
    QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QRect g = frame->geometry();
    // On a free area of 1920 by 1080 this expects 1536 by 864.
    EXPECT_EQ(g.width(), free.width() * 4 / 5);
    EXPECT_EQ(g.height(), free.height() * 4 / 5);
    EXPECT_NEAR(g.center().x(), free.center().x(), 2);
    EXPECT_NEAR(g.center().y(), free.center().y(), 2);

    // A stored placement is used as it stands.
    frame.reset();
    std::string ini = Path("config/tarqul/TARQUL.INI");
    QDir().mkpath(QString::fromStdString(Path("config/tarqul")));
    // Written after the old frame is gone and before StartFrame(), so the new frame finds it. The
    // first four numbers are x, y, width and height.
    WriteFile(ini, "[Options]\r\nSIZE=30,40,500,300,0\r\n");
    StartFrame();
    EXPECT_EQ(frame->geometry(), QRect(30, 40, 500, 300));
}

} // namespace
} // namespace tarquel
