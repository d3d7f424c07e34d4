/*
 * Runs a modal dialog that either names a file group to define or picks one to open. The
 * constructor builds the widgets of the given mode and leaves the other mode's pointers null,
 * which SelectionChanged tests. The dialog keeps its own vector of names in the same order as the
 * list rows, so that a row number is also an index into it. Deletions change only this copy, and
 * RunGroupDialog hands it to the caller when the dialog was accepted, so that cancelling drops
 * them.
 */
#include "app/qt/GroupDialog.h"

#include "app/FileGroups.h"
#include "base/StringTable.h"
#include "dialogs/MessageBoxes.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarquel {
namespace {

constexpr int DefineHelpNumber = 1044;
constexpr int OpenHelpNumber = 1045;
constexpr int ShownNameLength = 40;

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

GroupDialog::GroupDialog(QWidget* owner, std::vector<std::string> groupNames, Mode mode)
    : HelpDialog(owner, 0, mode == Mode::Define ? DefineHelpNumber : OpenHelpNumber),
      names(std::move(groupNames)), mode(mode) {
    bool define = mode == Mode::Define;
    setWindowTitle(Q(Caption(define ? "Dateigruppe festlegen" : "Dateigruppe öffnen")));
    auto* layout = new QVBoxLayout(this);
    if (define) {
        auto* explanation = new QLabel(
            QString::fromUtf8("Alle geöffneten Dateien als Gruppe zusammenfassen"), this);
        layout->addWidget(explanation);
        auto* label = new QLabel(QString::fromUtf8("&Bezeichnung für neue Dateigruppe:"), this);
        nameEdit = new QLineEdit(this);
        nameEdit->setObjectName("name");
        nameEdit->setMaxLength(static_cast<int>(MaxGroupNameLength));
        label->setBuddy(nameEdit);
        layout->addWidget(label);
        layout->addWidget(nameEdit);
    } else {
        layout->addWidget(new QLabel(QString::fromUtf8("Zu öffnende Dateigruppe:"), this));
        chosenName = new QLabel(this);
        chosenName->setObjectName("chosen");
        layout->addWidget(chosenName);
    }
    auto* listLabel = new QLabel(QString::fromUtf8("&Vorhandene Dateigruppen:"), this);
    list = new QListWidget(this);
    list->setObjectName("groups");
    listLabel->setBuddy(list);
    for (const std::string& n : names) list->addItem(Q(n));
    layout->addWidget(listLabel);
    layout->addWidget(list, 1);
    if (define) {
        // The resource text has no access key; "l" keeps it reachable.
        deleteButton = new QPushButton(QString::fromUtf8("selektierten Eintrag &löschen"), this);
        deleteButton->setObjectName("delete");
        // An auto-default button can become the one that Enter presses; with this off, Enter in
        // the name field does not delete a group.
        deleteButton->setAutoDefault(false);
        deleteButton->setEnabled(false);
        connect(deleteButton, &QPushButton::clicked, this, [this] { DeleteSelected(); });
        layout->addWidget(deleteButton);
    }
    layout->addWidget(MakeButtonBox("OK", "Abbrechen"));

    // Connected after the list is filled and before the first row is chosen below, so that
    // setCurrentRow(0) already runs SelectionChanged and fills the label in open mode.
    connect(list, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    if (define) {
        nameEdit->setFocus();
    } else if (list->count() > 0) {
        list->setCurrentRow(0);
        list->setFocus();
    }
}

void GroupDialog::SelectionChanged() {
    QListWidgetItem* item = list->currentItem();
    if (!item) return;
    QString text = item->text().left(ShownNameLength);
    if (nameEdit) nameEdit->setText(text.left(static_cast<int>(MaxGroupNameLength)));
    if (chosenName) chosenName->setText(text);
    if (deleteButton) deleteButton->setEnabled(true);
}

// Only the define mode creates the button that leads here, so nameEdit and deleteButton are not
// null.
void GroupDialog::DeleteSelected() {
    int row = list->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= names.size()) return;
    names.erase(names.begin() + row);
    // Taking the item moves the current row; the fields are emptied after.
    delete list->takeItem(row);
    // With no current item SelectionChanged returns early, so it does not fill the name in again.
    list->setCurrentRow(-1);
    list->clearSelection();
    nameEdit->clear();
    deleteButton->setEnabled(false);
    nameEdit->setFocus();
}

// In open mode the current row is the result, -1 when there is none. In define mode
// ChooseGroupName decides on the typed name; without a result the dialog stays open with the focus
// back in the name field.
void GroupDialog::accept() {
    if (mode == Mode::Open) {
        index = list->currentRow();
        HelpDialog::accept();
        return;
    }
    std::optional<int> chosen = ChooseGroupName(names, nameEdit->text().toStdString());
    if (!chosen) {
        nameEdit->setFocus();
        return;
    }
    index = *chosen;
    HelpDialog::accept();
}

bool RunGroupDialog(QWidget* owner, std::vector<std::string>& names, GroupDialog::Mode mode,
                    int& index) {
    GroupDialog dialog(owner, names, mode);
    index = -1;
    if (dialog.exec() != QDialog::Accepted) return false;
    names = dialog.Names();
    index = dialog.Index();
    return true;
}

} // namespace tarquel
