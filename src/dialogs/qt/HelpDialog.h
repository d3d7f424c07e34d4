// A dialog with a "&Hilfe" button: pressing it (or F1) asks the frame for the
// help of the dialog (its help number) and leaves the dialog open.
#pragma once

#include "dialogs/HelpRequest.h"
#include "dialogs/qt/AppDialog.h"

class QDialogButtonBox;
class QPushButton;

namespace tarquel {

// F1 anywhere in dialog asks for its help, as its "&Hilfe" button would: a
// dialog's help number (HelpSource::Dialog) or a topic (HelpSource::FileDialog,
// also for the system's font, colour and printer dialogs, which have no
// button of the program's).
void AddHelpKey(QWidget* dialog, HelpSource source, int number);

class HelpDialog : public AppDialog {
    Q_OBJECT
public:
    // helpNumber 0: the dialog has no help button.
    HelpDialog(QWidget* owner, int captionId, int helpNumber,
               HelpSource source = HelpSource::Dialog);

    // The "&Hilfe" button (nullptr without help number), for the layout.
    QPushButton* HelpButton() const { return helpButton; }

protected:
    // A button box with OK and cancel buttons with the given texts and, when
    // the dialog has help, the help button; accept and reject are connected.
    QDialogButtonBox* MakeButtonBox(const QString& okText, const QString& cancelText);

private:
    int helpNumber;
    HelpSource source;
    QPushButton* helpButton = nullptr;
};

} // namespace tarquel
