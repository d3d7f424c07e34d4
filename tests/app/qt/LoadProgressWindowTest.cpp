// The window of a long load: nothing for a short one, a bar with "Abbruch"
// after half a second, and "Abbruch" stops the load.
#include "app/qt/LoadProgressWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tarquel {
namespace {

QProgressDialog* Shown(QWidget& owner) {
    for (auto* d : owner.findChildren<QProgressDialog*>())
        if (d->isVisible()) return d;
    return nullptr;
}

// Steps a long load (counting in done) until the window is due and a little
// longer; false as soon as a step says to stop.
bool StepPastTheDelay(LoadProgressWindow& progress, int64_t& done) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < LoadProgressWindow::ShowAfterMs + 200) {
        if (!progress.Step(++done, 1000000)) return false;
        QTest::qWait(5);
    }
    return true;
}

TEST(LoadProgressWindow, AppearsAfterHalfASecondAndAbbruchStopsTheLoad) {
    QWidget owner;
    owner.show();
    LoadProgressWindow progress(&owner);
    // A short load: no window.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(progress.Step(i, 10));
    EXPECT_EQ(Shown(owner), nullptr);
    QTest::qWait(400); // a gap: the next steps are another load

    int64_t done = 0;
    ASSERT_TRUE(StepPastTheDelay(progress, done));
    QProgressDialog* dialog = Shown(owner);
    ASSERT_NE(dialog, nullptr);
    QAbstractButton* abort = nullptr;
    for (auto* b : dialog->findChildren<QAbstractButton*>())
        if (b->text() == "&Abbruch") abort = b;
    ASSERT_NE(abort, nullptr);
    abort->click();
    EXPECT_FALSE(progress.Step(++done, 1000000));

    // When the steps stop (the load is over) the window goes; the next load
    // starts afresh.
    QTest::qWait(800);
    EXPECT_EQ(Shown(owner), nullptr);
    EXPECT_TRUE(progress.Step(1, 10));
}

TEST(LoadProgressWindow, ASortsWindowNamesTheSortAndGivesTheKeyboardBack) {
    QWidget owner;
    auto* document = new QLineEdit(&owner);
    owner.show();
    owner.activateWindow();
    document->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    {
        LoadProgressWindow progress(&owner, "Tarquel: Sortieren", "Die Zeilen werden sortiert ...");
        int64_t done = 0;
        ASSERT_TRUE(StepPastTheDelay(progress, done));
        QProgressDialog* dialog = Shown(owner);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Tarquel: Sortieren");
        EXPECT_EQ(dialog->labelText(), "Die Zeilen werden sortiert ...");
        dialog->activateWindow();
        dialog->setFocus();
        QTest::qWait(20);
    }
    // The sort is over: the keys go to the document again.
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), document);
}

} // namespace
} // namespace tarquel
