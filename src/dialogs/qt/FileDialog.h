// The program's open and save dialog, drawn over a FileChooser: the name
// field, the file list, the file types, the directory list with "..", the
// recent directories (pick one or type a path) and the options the caller
// offers ("Nur le&sen", "He&x-Editor", the line-end buttons).
//
// Keys: Enter in the name field confirms it (a pattern filters the list, a
// directory is entered, a file is chosen); Enter or a double click in the
// directory list enters the directory, in the file list chooses the file.
#pragma once

#include "dialogs/FileChooser.h"
#include "dialogs/qt/HelpDialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace tarquel {

class FileDialog : public HelpDialog {
    Q_OBJECT
public:
    FileDialog(QWidget* owner, FilePickerState& state, FileChooserRequest request);

    // The chooser's accepted result after exec() returned Accepted.
    const std::optional<FileChoice>& Result() const { return chooser.Result(); }
    const FileChooser& Chooser() const { return chooser; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ConfirmNameField();
    void Confirm(const std::string& name);
    void EnterDirectory(const std::string& path);
    void RecentDirectoryChosen(int index);
    void FileTypeChosen(int index);
    void Refresh();
    void FillRecentDirectories();
    FileDialogOptions OptionStates() const;

    FileChooser chooser;
    FilePickerState& state;
    QLineEdit* nameField = nullptr;
    QListWidget* fileList = nullptr;
    QComboBox* fileTypes = nullptr;
    QLabel* directoryLabel = nullptr;
    QListWidget* directoryList = nullptr;
    QComboBox* recentDirs = nullptr;
    QCheckBox* readOnly = nullptr;
    QCheckBox* openAsHex = nullptr;
    QButtonGroup* lineEnds = nullptr;
};

} // namespace tarquel
