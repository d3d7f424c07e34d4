/*
 * Shows the current file pair and the percentage while files are copied, and takes the user's wish
 * to stop. The dialog runs no loop of its own: the copying code calls ShowFiles and Step, and Step
 * lets Qt handle waiting events and returns false once reject has set the flag.
 */
#include "install/qt/CopyProgressDialog.h"

#include "grep/qt/PercentBarWidget.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tarquel {

CopyProgressDialog::CopyProgressDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QString::fromUtf8("Installation: Kopieren der Dateien ..."));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* current = new QGroupBox(QString::fromUtf8("aktuelle Datei:"), this);
    auto* form = new QFormLayout(current);
    from = new QLineEdit(current);
    to = new QLineEdit(current);
    for (QLineEdit* field : {from, to}) {
        field->setReadOnly(true);
        // The paths cannot take the focus, which leaves the keyboard on the abort button.
        field->setFocusPolicy(Qt::NoFocus);
        field->setMinimumWidth(420);
    }
    form->addRow(QString::fromUtf8("Von:"), from);
    form->addRow(QString::fromUtf8("Nach:"), to);
    layout->addWidget(current);
    auto* done = new QGroupBox(QString::fromUtf8("bereits installiert:"), this);
    auto* doneLayout = new QVBoxLayout(done);
    bar = new PercentBarWidget(done, Qt::red, true, 1);
    bar->setObjectName("percentBar");
    bar->ResetPercent();
    doneLayout->addWidget(bar);
    layout->addWidget(done);
    auto* cancel = new QPushButton(QString::fromUtf8("Abbruch"), this);
    cancel->setObjectName("abort");
    // Escape also ends in reject, so button and key stop the copy in the same way.
    connect(cancel, &QPushButton::clicked, this, &CopyProgressDialog::reject);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    cancel->setFocus();
}

void CopyProgressDialog::ShowFiles(const std::string& source, const std::string& target) {
    from->setText(QString::fromStdString(source));
    to->setText(QString::fromStdString(target));
}

bool CopyProgressDialog::Step(int64_t done, int64_t total) {
    // With a total of 0 the bar stays as it is. The cap holds it at 100 if more bytes are counted
    // than planned.
    if (total > 0) bar->SetPercent(static_cast<int>(std::min<int64_t>(done * 100 / total, 100)));
    // Without this a click would wait until the copy is over. The flag is read afterwards, so a
    // click handled here already stops this step.
    QApplication::processEvents();
    return !aborted;
}

void CopyProgressDialog::reject() {
    // Nothing here clears the flag again, so each run needs a new dialog.
    aborted = true;
    QDialog::reject();
}

} // namespace tarquel
