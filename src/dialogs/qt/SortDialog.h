// "Sortieren" (418): ascending or descending, with or without case, whole
// lines or the marked columns of a column block.
#pragma once

#include "dialogs/qt/HelpDialog.h"
#include "text/LineSort.h"

class QCheckBox;
class QRadioButton;

namespace tarquel {

class SortDialog : public HelpDialog {
    Q_OBJECT
public:
    static constexpr int DialogHelpNumber = 1046;

    // Without column-block mode "ganze Zeilen" is forced and "markierte
    // Spalten" disabled (the stored choice is not changed by that).
    SortDialog(QWidget* owner, const SortOptions& options, bool columnBlockMode);
    // The choices; wholeLines keeps the stored value when it was forced.
    SortOptions Result() const;

private:
    SortOptions stored;
    bool columnMode;
    QRadioButton* ascending = nullptr;
    QCheckBox* matchCase = nullptr;
    QRadioButton* wholeLines = nullptr;
};

} // namespace tarquel
