// For the offscreen Qt tests: runs a step on the next modal dialog (or
// message box) as soon as it is shown, inside the dialog's own event loop,
// so that a test can drive a dialog that a command opens and waits for.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tarquel {

namespace detail {

// The waiters of the running test. A waiter whose dialog never opened (the
// test failed first) ends with its test, so that it cannot act on a dialog
// of the next one.
class DialogWaiters final : public testing::EmptyTestEventListener {
public:
    static void Add(QTimer* timer) {
        static DialogWaiters* waiters = [] {
            auto* listener = new DialogWaiters; // the listener list owns it
            testing::UnitTest::GetInstance()->listeners().Append(listener);
            return listener;
        }();
        waiters->pending.emplace_back(timer);
    }

    void OnTestEnd(const testing::TestInfo&) override {
        for (QPointer<QTimer>& timer : pending) delete timer.data();
        pending.clear();
    }

private:
    std::vector<QPointer<QTimer>> pending;
};

} // namespace detail

// fill runs once, on the first visible modal dialog whose object name is
// name (any dialog when name is null), within the test that asked for it.
inline void WhenDialogOpens(const char* name, std::function<void(QDialog*)> fill) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    const QString wanted = name ? QString::fromUtf8(name) : QString();
    QObject::connect(timer, &QTimer::timeout, [timer, fill, wanted] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (!wanted.isNull() && dialog->objectName() != wanted) return;
        timer->stop();
        timer->deleteLater();
        fill(dialog);
    });
    detail::DialogWaiters::Add(timer);
    timer->start();
}

inline void WhenDialogOpens(std::function<void(QDialog*)> fill) {
    WhenDialogOpens(nullptr, std::move(fill));
}

} // namespace tarquel
