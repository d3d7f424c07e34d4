// "Anwendungen installieren": the dialog that adds, changes, removes and
// orders the external programs of the "&Anwendung" menu. A thin view of
// ProgramListEditor, which holds the copy of the list and its rules.
#pragma once

#include "app/ProgramListEditor.h"
#include "dialogs/qt/HelpDialog.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarquel {

class ProgramSetupDialog : public HelpDialog {
    Q_OBJECT
public:
    ProgramSetupDialog(QWidget* owner, std::vector<ExternalProgram> programs);

    const ProgramListEditor& Editor() const { return editor; }

private:
    ExternalProgram Fields() const;
    void ShowSelected();
    void Refill();
    void UpdateButtons();
    void Browse();
    void Act(bool done);
    // A ";" in a field the settings file separates by it: the message says
    // why, the field gets the focus; true when refused.
    bool SeparatorRefused();

    ProgramListEditor editor;
    QListWidget* list = nullptr;
    QLineEdit* menuText = nullptr;
    QLineEdit* program = nullptr;
    QLineEdit* arguments = nullptr;
    QLineEdit* directory = nullptr;
    QCheckBox* ask = nullptr;
    QPushButton* add = nullptr;
    QPushButton* replace = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* up = nullptr;
    QPushButton* down = nullptr;
    bool filling = false;
};

// Runs the dialog over the list; true when it was closed with "Ok" and the
// list was changed (programs then holds the new list).
bool RunInstallDialog(QWidget* owner, std::vector<ExternalProgram>& programs);

} // namespace tarquel
