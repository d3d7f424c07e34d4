/*
 * Called again and again from inside a running replace, Step limits its own work by elapsed time,
 * opens the window late and returns false once the user has cancelled.
 */
#include "search/qt/ReplaceProgress.h"

#include "base/StringTable.h"

#include <QApplication>
#include <QProgressDialog>

namespace tarquel {

ReplaceProgress::ReplaceProgress(QWidget* o) : owner(o) {
    started.start();
}

ReplaceProgress::~ReplaceProgress() {
    delete dialog;
}

bool ReplaceProgress::Step(int64_t done, int64_t total) {
    qint64 now = started.elapsed();
    // Calls that come too soon do no work but still report an earlier cancel.
    if (now - lastEvents < 50) return !cancelled;
    lastEvents = now;
    if (!dialog && now >= 500) {
        dialog = new QProgressDialog(QString::fromUtf8("Ersetzen ..."),
                                     QString::fromUtf8("Abbruch"), 0, 1000, owner);
        dialog->setObjectName("replaceProgress");
        dialog->setWindowTitle(QString::fromStdString(Caption("Ersetzen")));
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setMinimumDuration(0);
        dialog->show();
    }
    if (dialog) {
        // The bar runs from 0 to 1000: 250 of 2000 gives 125. A total of 0 shows 0.
        dialog->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
        if (dialog->wasCanceled()) cancelled = true;
    }
    QApplication::processEvents();
    if (dialog && dialog->wasCanceled()) cancelled = true;
    return !cancelled;
}

} // namespace tarquel
