// The toolbar driven with the mouse as a user would: clicks, drags off a
// button, disabled buttons, switches, tooltips and the two orientations.
#include "bars/qt/ToolBar.h"
#include "bars/qt/ToolIcons.h"
#include "bars/qt/ToolTipWindow.h"
#include "base/CommandIds.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// Mouse events straight to a button, as Qt delivers them to the widget that
// holds the implicit grab while a button is down.
void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held,
          Qt::MouseButton button = Qt::NoButton) {
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
void Press(QWidget* w) {
    Send(w, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
}
void Release(QWidget* w, QPoint at = {5, 5}) {
    Send(w, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::LeftButton);
}
void DragTo(QWidget* w, QPoint at) {
    Send(w, QEvent::MouseMove, at, Qt::LeftButton);
}
void Hover(QWidget* w) {
    Send(w, QEvent::MouseMove, {6, 6}, Qt::NoButton);
}

struct ToolBarFixture : ::testing::Test {
    QWidget frame;
    ToolBar* bar = new ToolBar(&frame);
    QSignalSpy run{bar, &ToolBar::CommandTriggered};
    QSignalSpy help{bar, &ToolBar::HelpRequested};
    QSignalSpy helpOff{bar, &ToolBar::HelpEnded};

    ToolBarFixture() {
        frame.resize(640, 300);
        bar->setGeometry(-1, -1, 642, bar->Thickness() + 2);
        frame.show();
    }
    QWidget* Button(int command) {
        QWidget* b = bar->ButtonFor(command);
        EXPECT_NE(b, nullptr) << command;
        return b;
    }
    void Click(int command) {
        QWidget* b = Button(command);
        Press(b);
        Release(b);
        QApplication::processEvents(); // the command is posted
    }
    std::vector<int> Ran() {
        std::vector<int> ids;
        for (const auto& args : run) ids.push_back(args.at(0).toInt());
        return ids;
    }
};

TEST_F(ToolBarFixture, ClickShowsHelpThenRunsTheCommand) {
    QWidget* open = Button(CmdOpen);
    Press(open);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toInt(), CmdOpen);
    Release(open);
    EXPECT_EQ(helpOff.count(), 1);
    EXPECT_TRUE(run.isEmpty()); // not inside the release handler
    QApplication::processEvents();
    EXPECT_EQ(Ran(), std::vector<int>{CmdOpen});
}

TEST_F(ToolBarFixture, DraggingOffAndReleasingRunsNothing) {
    QWidget* open = Button(CmdOpen);
    Press(open);
    DragTo(open, {60, 5});
    EXPECT_EQ(helpOff.count(), 1); // status line restored when the pointer left
    DragTo(open, {5, 5});
    EXPECT_EQ(help.count(), 2); // back on it: help again
    DragTo(open, {5, 80});
    Release(open, {5, 80});
    QApplication::processEvents();
    EXPECT_TRUE(run.isEmpty());
    EXPECT_EQ(helpOff.count(), 2);
    EXPECT_FALSE(bar->Model().Button(1).DrawnDown());
}

TEST_F(ToolBarFixture, FirstDocumentReplacesTheButtonsFromTheCommand) {
    // The frame answers "new" by opening a document, which replaces the set
    // while the click is still being delivered: nothing may break.
    QObject::connect(bar, &ToolBar::CommandTriggered, bar, [this] { bar->SetDocumentsOpen(true); });
    Click(CmdNew);
    EXPECT_EQ(bar->Model().Count(), 16u);
    QApplication::processEvents();
    Click(CmdSave);
    EXPECT_EQ(Ran(), (std::vector<int>{CmdNew, CmdSave}));

    // A replaced button that still gets events (until it is deleted) must not
    // act for the button now at its place ("global search" after "save").
    QPointer<QWidget> oldSave = Button(CmdSave);
    bar->SetDocumentsOpen(false);
    EXPECT_EQ(bar->ButtonFor(CmdSave), nullptr);
    help.clear();
    Press(oldSave);
    Release(oldSave);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(oldSave, &leave);
    QApplication::processEvents();
    EXPECT_TRUE(help.isEmpty());
    EXPECT_EQ(run.count(), 2);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldSave.isNull());
}

TEST_F(ToolBarFixture, DisabledAndSwitchButtonsFollowTheActiveWindow) {
    bar->SetDocumentsOpen(true);
    ButtonStateInput hex{KindHex, false, true, true, true, false, false};
    bar->SetStates(hex);
    Click(CmdColumnBlock); // in a hex window it does nothing
    Click(CmdCut);
    EXPECT_TRUE(run.isEmpty());
    EXPECT_EQ(help.count(), 2); // but still shows what the buttons would do

    ButtonStateInput text = hex;
    text.kind = KindText;
    bar->SetStates(text);
    const ToolButton& column = bar->Model().Button(bar->Model().IndexOfCommand(CmdColumnBlock));
    EXPECT_TRUE(column.Enabled());
    EXPECT_TRUE(column.DrawnDown()); // column-block mode is on
    Click(CmdCut);
    EXPECT_EQ(Ran(), std::vector<int>{CmdCut});

    const QImage enabledLook = Button(CmdCut)->grab().toImage();
    text.blockMarked = false;
    bar->SetStates(text);
    EXPECT_NE(Button(CmdCut)->grab().toImage(), enabledLook); // drawn disabled
}

TEST_F(ToolBarFixture, TooltipBelowTheButtonAfterResting) {
    QWidget* open = Button(CmdOpen);
    Hover(open);
    QTRY_VERIFY_WITH_TIMEOUT(bar->Tooltip() != nullptr, 2000);
    ToolTipWindow* tip = bar->Tooltip();
    EXPECT_EQ(tip->Text(), QString::fromUtf8("Datei öffnen"));
    EXPECT_EQ(tip->parentWidget(), &frame);
    const QPoint button = open->mapTo(&frame, QPoint(0, 0));
    EXPECT_EQ(tip->x(), button.x() - 10);
    EXPECT_EQ(tip->y(), button.y() + open->height() + 4);
    EXPECT_TRUE(tip->isVisible());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(open, &leave);
    EXPECT_EQ(bar->Tooltip(), nullptr);
}

TEST_F(ToolBarFixture, TooltipNearTheRightEdgeStaysInside) {
    bar->SetDocumentsOpen(true);
    frame.resize(bar->sizeHint().width() + 2, 200);
    QWidget* last = Button(CmdNonPrintable);
    Hover(last);
    QTRY_VERIFY_WITH_TIMEOUT(bar->Tooltip() != nullptr, 2000);
    EXPECT_EQ(bar->Tooltip()->geometry().right(), frame.width() - 1);
    EXPECT_LT(bar->Tooltip()->x(), last->mapTo(&frame, QPoint(0, 0)).x() - 10);
}

TEST_F(ToolBarFixture, NoTooltipWhenSwitchedOffButHelpStillShows) {
    bar->SetTooltipsEnabled(false);
    QWidget* open = Button(CmdOpen);
    Hover(open);
    QTest::qWait(700);
    EXPECT_EQ(bar->Tooltip(), nullptr);
    Press(open);
    EXPECT_EQ(help.count(), 1);
    Release(open);
}

TEST_F(ToolBarFixture, VerticalBarStacksTheButtons) {
    bar->SetDocumentsOpen(true);
    QSignalSpy relayout(bar, &ToolBar::LayoutChanged);
    bar->setFixedHeight(bar->Thickness()); // as a frame fixes the horizontal bar
    bar->SetVertical(true);
    EXPECT_EQ(relayout.count(), 1);
    EXPECT_EQ(bar->maximumHeight(), QWIDGETSIZE_MAX); // free to grow down the frame
    EXPECT_EQ(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(bar->Thickness(), 30);
    EXPECT_EQ(bar->sizeHint().width(), 30);
    EXPECT_EQ(Button(CmdOpen)->pos(), QPoint(3, 15 + 22));
    EXPECT_EQ(Button(CmdSave)->pos(), QPoint(3, 15 + 44));
    bar->SetVertical(true);
    EXPECT_EQ(relayout.count(), 1); // unchanged: no new layout
}

// On the dark buttons of a dark theme the pictures keep their lines: few of
// their painted pixels are nearly as dark as the ground (black outlines would
// vanish into it), and the toolbar draws them so once its palette is dark.
TEST(ToolBarLook, PicturesStayReadableOnADarkGround) {
    auto darkShare = [](const QPixmap& picture) {
        const QImage p = picture.toImage();
        int painted = 0, dark = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                const QColor c = p.pixelColor(x, y);
                if (c.alpha() < 128) continue;
                ++painted;
                dark += c.lightness() < 60;
            }
        return painted ? static_cast<double>(dark) / painted : 1.0;
    };
    QWidget frame;
    ToolBar bar(&frame);
    bar.SetDocumentsOpen(true);
    for (const ToolButtonDef& def : bar.Model().Table()) {
        EXPECT_LT(darkShare(ToolPicture(def.notifyId, 2.0, true)), 0.12) << def.notifyId;
    }
    EXPECT_GT(darkShare(ToolPicture(501, 2.0, false)), 0.12); // the light ground's black lines
    EXPECT_TRUE(IsDarkGround(QColor(53, 53, 53)));
    EXPECT_FALSE(IsDarkGround(QColor(239, 239, 239)));
}

// Renders both bars; with TQ_SHOT_DIR set they are written there as PNG for
// a person to look at.
TEST(ToolBarLook, RendersEveryPictureAtEveryScale) {
    QWidget frame;
    ToolBar bar(&frame);
    bar.SetDocumentsOpen(true);
    bar.SetStates({KindText, false, false, true, true, true, false});
    bar.resize(bar.sizeHint());
    frame.resize(bar.sizeHint());
    const QImage image = bar.grab().toImage();
    EXPECT_EQ(image.size(), bar.sizeHint() * image.devicePixelRatio());
    // Every picture draws something besides the button face.
    for (size_t i = 0; i < bar.Model().Count(); ++i) {
        const ToolButtonDef& def = bar.Model().Table()[i];
        const QPixmap picture = ToolPicture(def.notifyId, 2.0);
        ASSERT_FALSE(picture.isNull()) << def.notifyId;
        EXPECT_EQ(picture.size(), QSize(38, 34));
        const QImage p = picture.toImage();
        int painted = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) painted += qAlpha(p.pixel(x, y)) > 0;
        EXPECT_GT(painted, 100) << def.notifyId;
    }
    EXPECT_TRUE(ToolPicture(999, 1.0).isNull());
    const QString dir = qEnvironmentVariable("TQ_SHOT_DIR");
    if (!dir.isEmpty()) {
        image.save(dir + "/toolbar.png");
        image.copy(0, 0, 150, image.height())
            .scaled(900, image.height() * 6)
            .save(dir + "/toolbar-zoom.png");
        QPixmap wide(bar.size() * 3);
        wide.setDevicePixelRatio(3);
        wide.fill(Qt::transparent);
        bar.render(&wide);
        wide.save(dir + "/toolbar@3x.png");
        bar.SetVertical(true);
        bar.resize(bar.sizeHint());
        bar.grab().save(dir + "/toolbar-vertical.png");
        QPixmap big(bar.size() * 2);
        big.setDevicePixelRatio(2);
        bar.render(&big);
        big.save(dir + "/toolbar-vertical@2x.png");
    }
}

} // namespace
} // namespace tarquel
