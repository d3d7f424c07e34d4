// The program's open and save dialog: Qt's file dialog in its widget form
// (places, back and forward, "Neuer Ordner", list and detail view with
// size and date columns, sorting, type-ahead) over a FileChooser, which
// keeps the program's rules: the name field confirms a name, a pattern
// ("*.txt;*.ini") filters the list, a folder is entered, a file is checked
// (overwrite and create questions, refusals) and accepted. Added to Qt's
// controls: the file types of the user's filter list ("Datei&format:",
// matched by the program's Windows-style patterns through FileTypeProxy)
// with their editor ("&Dateifilter ..."), "&Versteckte Dateien" (also
// Strg+H), the options the caller offers ("Nur &lesen", "He&x-Editor",
// the line-end buttons), and the names Qt cannot decode ("Dateien mit
// fremder Kodie&rung:"), chosen by their own bytes.
//
// Keys: Return in the name field, in a list or on a control confirms the
// name field once (a file in a list is confirmed by Return or a double
// click); Escape cancels; the focus starts in the name field.
#pragma once

#include "dialogs/FileChooser.h"

#include <QFileDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace tarquel {

class FileTypeProxy;

class FileDialog : public QFileDialog {
    Q_OBJECT
public:
    FileDialog(QWidget* owner, FilePickerState& state, FileChooserRequest request);

    // The chooser's accepted result after exec() returned Accepted.
    const std::optional<FileChoice>& Result() const { return chooser.Result(); }
    const FileChooser& Chooser() const { return chooser; }

    // Every way of confirming (Return in the name field, the accept button,
    // a file activated in Qt's list) ends here.
    void accept() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetLabels();
    void AddOwnControls();
    void AddHelpButton();
    void FillPlaces();
    void WidenPlaces();
    void FillFileTypes();
    void Confirm(const std::string& name);
    void ShowChooserDirectory();
    void FollowView(const QString& shown);
    void ApplyPattern();
    void FileTypeChosen(int index);
    void EditFilters();
    void SetHiddenShown(bool shown);
    void RefreshForeignNames();
    void FitNameColumn();
    FileDialogOptions OptionStates() const;

    FileChooser chooser;
    FilePickerState& state;
    FileTypeProxy* proxy = nullptr;
    QFileSystemModel* files = nullptr; // Qt's model under the proxy
    QLineEdit* nameField = nullptr;    // Qt's name field
    QTreeView* detailView = nullptr;
    QComboBox* fileTypes = nullptr;
    QPushButton* filterButton = nullptr;
    QCheckBox* hiddenFiles = nullptr;
    QCheckBox* readOnly = nullptr;
    QCheckBox* openAsHex = nullptr;
    QButtonGroup* lineEnds = nullptr;
    QLabel* foreignLabel = nullptr;
    QListWidget* foreignNames = nullptr;
    bool hiddenShown = false;
    // The folder, pattern and hidden state the foreign names were read for.
    std::string foreignKey;
    // Set while the dialog moves Qt's view itself, so that the view's
    // change is not taken for the user's.
    bool movingView = false;
    bool centred = false;
};

} // namespace tarquel
