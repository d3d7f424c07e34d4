// "Globale Suche": the search text and file specifications with their
// histories, a folder tree from which search directories are added, the
// list of search directories and the options. Ends only through the start
// button (the settings then hold the new search) or "Abbrechen".
#pragma once

#include "dialogs/qt/HelpDialog.h"
#include "grep/GrepDialogState.h"
#include "settings/GrepSettings.h"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace tarquel {

class GrepDialog : public HelpDialog {
    Q_OBJECT
public:
    // sessionTexts: the typed texts with characters the ANSI set lacks, newest
    // first (UTF-8), which the settings file cannot hold: kept by the frame's
    // global-search command for the session.
    GrepDialog(QWidget* owner, GrepSettings& settings, std::vector<std::string>& sessionTexts);

    // Runs the dialog; true when the user started a search.
    static bool Run(QWidget* owner, GrepSettings& settings, std::vector<std::string>& sessionTexts);

    // For tests and the keys: the controls.
    QComboBox* TextField() const { return text; }
    QTreeView* Tree() const { return tree; }
    QListWidget* DirectoryList() const { return directories; }
    // Selects folder in the tree (it becomes the entry "Hinzufügen" takes).
    void SelectFolder(const QString& folder);
    void AddSelected();
    void Start();

protected:
    void done(int result) override;

private:
    // Opens the tree down to folder and scrolls it into the middle.
    void ShowFolder(const QString& folder);
    // The folder selected in the tree; empty when none is.
    QString ChosenFolder() const;
    void UpdateButtons();
    void UpdateStartCaption();
    GrepSettings Flags() const;

    GrepSettings& settings;
    std::vector<std::string>& sessionTexts;
    GrepDialogState state;
    QString startFolder; // the folder the tree opened at
    QComboBox* text = nullptr;
    QComboBox* specs = nullptr;
    QComboBox* places = nullptr;
    QTreeView* tree = nullptr;
    QFileSystemModel* model = nullptr;
    QListWidget* directories = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* removeAll = nullptr;
    QPushButton* start = nullptr;
    QCheckBox* matchCase = nullptr;
    QCheckBox* wholeWords = nullptr;
    QCheckBox* dosCharset = nullptr;
    QCheckBox* regex = nullptr;
    QCheckBox* subdirectories = nullptr;
    QRadioButton* namesOnly = nullptr;
    QRadioButton* namesAndText = nullptr;
    QCheckBox* extraInfo = nullptr;
};

} // namespace tarquel
