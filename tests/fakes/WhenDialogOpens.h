// For the offscreen Qt tests: runs a step on the next modal dialog (or
// message box) as soon as it is shown, inside the dialog's own event loop,
// so that a test can drive a dialog that a command opens and waits for.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>

#include <functional>

namespace tarquel {

// fill runs once, on the first visible modal dialog whose object name is
// name (any dialog when name is null).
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
    timer->start();
}

inline void WhenDialogOpens(std::function<void(QDialog*)> fill) {
    WhenDialogOpens(nullptr, std::move(fill));
}

} // namespace tarquel
