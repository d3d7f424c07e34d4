/*
 * Shows the counters of a running search and passes the user's cancelling on to it. The dialog
 * neither starts nor awaits the search: its owner calls Refresh repeatedly and asks Cancelled. The
 * counters are held by reference and must outlive the window.
 */
#include "grep/qt/GrepProgressDialog.h"

#include "base/StringTable.h"
#include "grep/GrepMonitor.h"
#include "grep/qt/PercentBarWidget.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tarquel {

GrepProgressDialog::GrepProgressDialog(QWidget* owner, const QString& text, bool withSearchText,
                                       GrepCounters& searchCounters)
    : QDialog(owner), counters(searchCounters) {
    setWindowTitle(QString::fromStdString(Caption(GrepCaptionText)));
    // The frame takes no commands while the search runs; it still repaints
    // and serves the system's end request.
    setWindowModality(Qt::WindowModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("Suche nach:"), this));
    auto* what = new QLineEdit(text, this);
    what->setReadOnly(true);
    // None of the fields takes the focus, so the keys stay with "Abbruch".
    what->setFocusPolicy(Qt::NoFocus);
    what->setMinimumWidth(320);
    layout->addWidget(what);
    auto* form = new QFormLayout;
    files = new QLineEdit("0", this);
    found = new QLineEdit("0", this);
    for (QLineEdit* counter : {files, found}) {
        counter->setReadOnly(true);
        counter->setFocusPolicy(Qt::NoFocus);
        counter->setObjectName(counter == files ? "listed" : "found");
    }
    auto* foundLabel = new QLabel(QString::fromUtf8("Gefundene Textstellen:"), this);
    form->addRow(QString::fromUtf8("Spezifizierte Dateien:"), files);
    form->addRow(foundLabel, found);
    layout->addLayout(form);
    bar = new PercentBarWidget(this, Qt::red, true);
    bar->setObjectName("percentBar");
    layout->addWidget(bar);
    if (!withSearchText) {
        bar->hide();
        foundLabel->setEnabled(false);
        found->setEnabled(false);
    }
    abort = new QPushButton(QString::fromUtf8("Abbruch"), this);
    abort->setObjectName("abort");
    abort->setDefault(true);
    // Escape ends in reject as well, so button and key take the same path.
    connect(abort, &QPushButton::clicked, this, &GrepProgressDialog::reject);
    layout->addWidget(abort, 0, Qt::AlignHCenter);
    abort->setFocus();
}

void GrepProgressDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Escape and Space reach "Abbruch" only when the window has the keys.
    activateWindow();
    raise();
    abort->setFocus();
}

// Reads the number back from the field: it is the value of the last Refresh, not the counter's
// present one.
int GrepProgressDialog::ListedCount() const {
    return files->text().toInt();
}

int GrepProgressDialog::HitCount() const {
    return found->text().toInt();
}

void GrepProgressDialog::Refresh() {
    // After cancelling, the numbers stay as last shown even if the threads still count.
    if (cancelled) return;
    files->setText(QString::number(counters.Listed()));
    found->setText(QString::number(counters.Hits()));
    // A total of 0 leaves the bar alone and avoids dividing by zero. Searched is capped at the
    // total, and the division cuts off: 30 of 120 gives 25, 199 of 200 gives 99, so 100 appears
    // only when all are searched.
    const int64_t total = counters.Total();
    if (total > 0)
        bar->SetPercent(
            static_cast<int>(std::min<int64_t>(counters.Searched(), total) * 100 / total));
}

// The flag tells the waiting loop, the counters tell the search. The base call only hides the
// window; the object stays usable while the threads come to their end.
void GrepProgressDialog::reject() {
    cancelled = true;
    counters.Cancel();
    QDialog::reject();
}

} // namespace tarquel
