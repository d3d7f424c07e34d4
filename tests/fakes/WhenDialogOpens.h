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

// fill runs once, on the first visible modal dialog that wanted accepts,
// within the test that asked for it.
inline void WhenDialogOpensThat(std::function<bool(const QDialog*)> wanted,
                                std::function<void(QDialog*)> fill) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, wanted, fill] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !wanted(dialog)) return;
        timer->stop();
        timer->deleteLater();
        fill(dialog);
    });
    detail::DialogWaiters::Add(timer);
    timer->start();
}

// The same for the first dialog whose object name is name (any dialog when
// name is null).
inline void WhenDialogOpens(const char* name, std::function<void(QDialog*)> fill) {
    const QString named = name ? QString::fromUtf8(name) : QString();
    WhenDialogOpensThat(
        [named](const QDialog* dialog) { return named.isNull() || dialog->objectName() == named; },
        std::move(fill));
}

inline void WhenDialogOpens(std::function<void(QDialog*)> fill) {
    WhenDialogOpens(nullptr, std::move(fill));
}

} // namespace tarquel
