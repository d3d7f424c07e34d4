// "Mehrfaches Ersetzen": the run dialog (choose a group, see its pairs, set
// the options of this run) and the set-up dialog that edits a copy of the
// group list (groups, their pairs and stored options).
#pragma once

#include "dialogs/qt/HelpDialog.h"
#include "search/ReplaceGroups.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarquel {

class MultiReplaceDialog : public HelpDialog {
    Q_OBJECT
public:
    // list: the group list (replaced by the set-up dialog's copy on "Ok"
    // with changes); chosen: the group chosen last (in and out); options:
    // the multiple replace's own options (filled on "Ok").
    MultiReplaceDialog(QWidget* owner, ReplaceGroupList& list, int& chosen, SearchOptions& options);

    QComboBox* Groups() const { return groups; }
    QListWidget* Entries() const { return entries; }
    QCheckBox* Box(int id) const;
    QPushButton* SetUpButton() const { return setUp; }
    void accept() override;
    // Opens the set-up dialog on a copy of the list (also a double click).
    void OpenSetUp();

private:
    void FillGroups(int select);
    void GroupChosen(int index);

    ReplaceGroupList& list;
    int& chosen;
    SearchOptions& options;
    QComboBox* groups = nullptr;
    QListWidget* entries = nullptr;
    QPushButton* setUp = nullptr;
    QPushButton* ok = nullptr;
    QCheckBox* boxes[9] = {};
    class GroupSetupDialog* setupDialog = nullptr;
};

class GroupSetupDialog : public HelpDialog {
    Q_OBJECT
public:
    // Edits copy; chosen group in and out.
    GroupSetupDialog(QWidget* owner, ReplaceGroupList& copy, int chosenGroup);
    int ChosenGroup() const { return group; }

    QListWidget* EntryList() const { return entryList; }
    QLineEdit* NameEdit() const { return name; }
    QLineEdit* SearchEdit() const { return search; }
    QLineEdit* ReplacementEdit() const { return replacement; }
    QCheckBox* Box(int id) const;
    QPushButton* Button(int id) const; // 105 to 108

private:
    void FillGroups();
    void FillEntries();
    void ShowGroup();
    void ShowEntry();
    bool HaveGroup() const { return group >= 0 && group < static_cast<int>(copy.Count()); }
    bool HaveEntry() const;

    ReplaceGroupList& copy;
    int group = -1;
    int entry = -1;
    bool filling = false;
    QListWidget* groupList = nullptr;
    QListWidget* entryList = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* search = nullptr;
    QLineEdit* replacement = nullptr;
    QCheckBox* boxes[4] = {};
    QPushButton* buttons[4] = {};
};

// The line of an entry in the lists: the search term, a tab, the replacement.
QString EntryLine(const ReplaceEntry& entry);

} // namespace tarquel
