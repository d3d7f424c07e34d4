// The install dialog: the target directory with its folder list, the three
// program-item choices, "&Installieren !", "&Deinstallieren" (removes the
// installation in the target directory), "Abbruch" and "&Hilfe". Ends with
// OK when everything was installed; Enter never leaves it.
#pragma once

#include "install/Installation.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

namespace tarquel {

class CopyProgressDialog;

class InstallDialog : public QDialog {
    Q_OBJECT
public:
    InstallDialog(Installation& installation, QWidget* owner);
    // Closing a shown dialog moves the focus out of the target field, whose
    // end of editing must not reach the half-destroyed dialog.
    ~InstallDialog() override;

    // Lists the folders of the directory in the target field.
    void ListFolders();
    // Runs "&Installieren !" as the button does.
    void Install();
    // Runs "&Deinstallieren" for the folder in the target field.
    void Uninstall();

    QLineEdit* TargetField() const { return target; }
    QListWidget* FolderList() const { return folders; }
    // The progress dialog of the running copy, or nullptr (for tests).
    CopyProgressDialog* RunningCopy() const { return progress; }

Q_SIGNALS:
    void CopyStarted(); // the progress dialog is shown

protected:
    void keyPressEvent(class QKeyEvent* event) override;

private:
    void EnterFolder(QListWidgetItem* item);
    void UpdateChoices();
    InstallMode ChosenMode() const;
    void Refused(InstallRefusal refusal);
    void ShowReady();

    Installation& installation;
    QLineEdit* target = nullptr;
    QListWidget* folders = nullptr;
    QRadioButton* newGroup = nullptr;
    QRadioButton* existingGroup = nullptr;
    QRadioButton* noItem = nullptr;
    QLineEdit* groupName = nullptr;
    QComboBox* groups = nullptr;
    CopyProgressDialog* progress = nullptr;
};

} // namespace tarquel
