/*
 * Shows a small window during a print job and tells the job between its steps whether to go on.
 * Events are handled inside Step, so the job has to call it regularly for a click to arrive.
 * Cancelling just sets a flag; the window goes away when the object is destroyed.
 */
#include "print/qt/PrintAbortDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarquel {
namespace {
// Pending events are taken at most this often, so that a fast job is not
// slowed down by the event loop.
constexpr int EventIntervalMs = 40;
} // namespace

PrintAbortDialog::PrintAbortDialog(QWidget* owner, const std::string& caption,
                                   const std::string& documentName)
    : QDialog(owner), owner(owner) {
    setObjectName("printAbort");
    setWindowTitle(QString::fromStdString(caption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QString::fromStdString(documentName), this);
    name->setObjectName("document");
    for (QLabel* label : {new QLabel(QString::fromUtf8("Die Datei"), this), name,
                          new QLabel(QString::fromUtf8("wird gedruckt !"), this)}) {
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
    }
    auto* cancel = new QPushButton(QString::fromUtf8("Abbruch"), this);
    cancel->setObjectName("cancel");
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &PrintAbortDialog::reject);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    show();
    // Centred after show, when the layout has given the window its size.
    if (owner) move(owner->window()->frameGeometry().center() - rect().center());
    QApplication::processEvents();
    sinceEvents.start();
}

PrintAbortDialog::~PrintAbortDialog() {
    // Hidden first, so that the modal window no longer blocks the owner when it is activated.
    hide();
    if (owner) {
        owner->activateWindow();
        owner->setFocus();
    }
}

bool PrintAbortDialog::Step(int64_t, int64_t) {
    if (!userAborted && sinceEvents.elapsed() >= EventIntervalMs) {
        QApplication::processEvents();
        sinceEvents.restart();
    }
    // Read after the events, so a click handled in this very call already stops the job.
    return !userAborted;
}

void PrintAbortDialog::reject() {
    // The base class is not called: the window stays up until the job has ended.
    userAborted = true;
}

} // namespace tarquel
