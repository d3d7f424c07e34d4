/*
 * Gives dialogs a help button and an F1 key that both end in RequestHelp with the same source and
 * number. The constructor creates the button but does not place it; a derived class calls
 * MakeButtonBox while it builds its layout, and the box takes the button in.
 */
#include "dialogs/qt/HelpDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>

namespace tarquel {

void AddHelpKey(QWidget* dialog, HelpSource source, int number) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    // The key works while the dialog's window is active, whichever of its fields has the focus.
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, dialog,
                     [source, number] { RequestHelp(source, number); });
}

HelpDialog::HelpDialog(QWidget* owner, int captionId, int helpNumber, HelpSource source)
    : AppDialog(owner, captionId), helpNumber(helpNumber), source(source) {
    // helpButton stays nullptr here, which is what MakeButtonBox tests before adding it.
    if (helpNumber == 0) return;
    AddHelpKey(this, source, helpNumber);
    helpButton = new QPushButton(QString::fromUtf8("&Hilfe"), this);
    helpButton->setObjectName("help");
    // Buttons in a dialog are auto-default in Qt, so with the focus on this one Return would
    // otherwise open the help instead of pressing Ok.
    helpButton->setAutoDefault(false);
    connect(helpButton, &QPushButton::clicked, this,
            [this] { RequestHelp(this->source, this->helpNumber); });
}

QDialogButtonBox* HelpDialog::MakeButtonBox(const QString& okText, const QString& cancelText) {
    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(okText, QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    // Return presses "Ok" wherever the focus is (the fields leave it to the
    // dialog), not the first button after the focus.
    ok->setDefault(true);
    QPushButton* cancel = box->addButton(cancelText, QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancel");
    if (helpButton) box->addButton(helpButton, QDialogButtonBox::HelpRole);
    // accept is virtual: a derived class that overrides it, as FormatDialog does, gets its own
    // check run by this connection.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return box;
}

} // namespace tarquel
