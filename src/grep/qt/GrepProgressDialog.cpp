/*
 * Keeps the counts of a running search and shows them in a modeless window. The callbacks mostly
 * just change counters; Pump writes these into the fields and runs the event loop, and there a
 * click on the button gets delivered too. Once cancelled is set it stays set: the counting
 * callbacks return at once and KeepGoing answers false.
 */
#include "grep/qt/GrepProgressDialog.h"

#include "base/StringTable.h"
#include "grep/qt/PercentBarWidget.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarquel {
namespace {
constexpr int EventIntervalMs = 15;
}

GrepProgressDialog::GrepProgressDialog(QWidget* owner, const QString& text, bool withSearchText)
    : QDialog(owner) {
    setWindowTitle(QString::fromStdString(Caption(26)));
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("Suche nach:"), this));
    auto* what = new QLineEdit(text, this);
    what->setReadOnly(true);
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
    auto* cancel = new QPushButton(QString::fromUtf8("Abbruch"), this);
    cancel->setObjectName("abort");
    connect(cancel, &QPushButton::clicked, this, &GrepProgressDialog::reject);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    cancel->setFocus();
    // Started here because the first Pump already reads the elapsed time, which needs a running
    // timer.
    sinceEvents.start();
}

void GrepProgressDialog::FileListed() {
    if (cancelled) return;
    ++listed;
    Pump(false);
}

// Does not pump: the new number appears with the next Pump that FileListed or KeepGoing sets off.
void GrepProgressDialog::HitFound() {
    if (cancelled) return;
    ++hits;
}

void GrepProgressDialog::FilesSearched(int64_t searched, int64_t total) {
    // A total of 0 would divide by zero. Multiplying first keeps the fraction: 50 of 200 gives
    // 5000 / 200 = 25.
    if (cancelled || total <= 0) return;
    bar->SetPercent(static_cast<int>(searched * 100 / total));
}

void GrepProgressDialog::Pump(bool force) {
    if (!force && sinceEvents.elapsed() < EventIntervalMs) return;
    files->setText(QString::number(listed));
    found->setText(QString::number(hits));
    QApplication::processEvents();
    // Restarted after the events have run, so the time they took does not count towards the
    // interval.
    sinceEvents.restart();
}

bool GrepProgressDialog::KeepGoing() {
    if (!cancelled) Pump(false);
    // Read again after Pump, since the events it ran may have called reject.
    return !cancelled;
}

void GrepProgressDialog::reject() {
    cancelled = true;
    QDialog::reject();
}

} // namespace tarquel
