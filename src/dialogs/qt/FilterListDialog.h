// The "Dateifilter" dialog: the filter list with a line for a new entry, the
// fields of the selected or new entry and the add, replace and delete
// buttons. The rules are FilterListEditor's.
#pragma once

#include "dialogs/FilterListEditor.h"
#include "dialogs/qt/HelpDialog.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tarquel {

class FilterListDialog : public HelpDialog {
    Q_OBJECT
public:
    static constexpr int DialogHelpNumber = 1040;

    FilterListDialog(QWidget* owner, const FileFilterList& filters);

    bool Changed() const { return editor.Changed(); }
    FileFilterList Result() const { return editor.Result(); }

private:
    void FillList();
    void LineSelected();
    void Apply(FilterEditError error);

    FilterListEditor editor;
    QTreeWidget* list = nullptr;
    QLineEdit* description = nullptr;
    QLineEdit* pattern = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* replaceButton = nullptr;
    QPushButton* deleteButton = nullptr;
};

} // namespace tarquel
