// The file-group dialog in its two modes: define (the open documents become
// a group under a typed name; existing groups can be deleted) and open (a
// group is chosen). It works on a copy of the group names, which deletions
// shorten and a new name lengthens (app/FileGroups.h).
#pragma once

#include "dialogs/qt/HelpDialog.h"

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarquel {

class GroupDialog : public HelpDialog {
    Q_OBJECT
public:
    enum class Mode { Define, Open };

    GroupDialog(QWidget* owner, std::vector<std::string> names, Mode mode);

    // After "Ok": the working list and the chosen entry (-1 none).
    const std::vector<std::string>& Names() const { return names; }
    int Index() const { return index; }

    void accept() override;

private:
    void SelectionChanged();
    void DeleteSelected();

    std::vector<std::string> names;
    Mode mode;
    int index = -1;
    QListWidget* list = nullptr;
    QLineEdit* nameEdit = nullptr; // define mode
    QLabel* chosenName = nullptr;  // open mode
    QPushButton* deleteButton = nullptr;
};

// Runs the dialog modally; true when closed with "Ok". names becomes the
// working list, index the chosen entry or -1.
bool RunGroupDialog(QWidget* owner, std::vector<std::string>& names, GroupDialog::Mode mode,
                    int& index);

} // namespace tarquel
