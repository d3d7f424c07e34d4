/*
 * Shows the sort choices as two groups of controls and turns them back into a SortOptions. The
 * constructor fills the controls from the options passed in and keeps a copy; Result starts from
 * that copy and overwrites what the user could choose. The caller should use Result only after the
 * dialog was accepted.
 */
#include "dialogs/qt/SortDialog.h"

#include "dialogs/qt/ReworkDialogParts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarquel {

SortDialog::SortDialog(QWidget* owner, const SortOptions& options, bool columnBlockMode)
    : HelpDialog(owner, 0, DialogHelpNumber), stored(options), columnMode(columnBlockMode) {
    setObjectName("sortDialog");
    setWindowTitle(ProductCaption("Sortieren"));

    // Radio buttons with the same parent exclude each other, so each pair needs its own group box;
    // otherwise choosing a range would clear the order.
    auto* orderGroup = new QGroupBox(QString::fromUtf8("Sortierordnung:"), this);
    ascending = new QRadioButton(QString::fromUtf8("alphabetisch au&fsteigend"), orderGroup);
    ascending->setObjectName("ascending");
    // No member is kept for this button: exactly one of the pair is checked, so Result reads only
    // the other.
    auto* descending = new QRadioButton(QString::fromUtf8("alphabetisch a&bsteigend"), orderGroup);
    descending->setObjectName("descending");
    (options.ascending ? ascending : descending)->setChecked(true);
    matchCase = new QCheckBox(QString::fromUtf8("&Groß-/Kleinschreibung beachten"), orderGroup);
    matchCase->setObjectName("matchCase");
    matchCase->setChecked(options.matchCase);
    auto* orderLayout = new QVBoxLayout(orderGroup);
    orderLayout->addWidget(ascending);
    orderLayout->addWidget(descending);
    orderLayout->addWidget(matchCase);

    auto* rangeGroup = new QGroupBox(QString::fromUtf8("Zu sortierender Bereich:"), this);
    wholeLines = new QRadioButton(QString::fromUtf8("ganze &Zeilen"), rangeGroup);
    wholeLines->setObjectName("wholeLines");
    auto* columns = new QRadioButton(QString::fromUtf8("markierte &Spalten"), rangeGroup);
    columns->setObjectName("markedColumns");
    (options.wholeLines || !columnBlockMode ? wholeLines : columns)->setChecked(true);
    columns->setEnabled(columnBlockMode);
    auto* rangeLayout = new QVBoxLayout(rangeGroup);
    rangeLayout->addWidget(wholeLines);
    rangeLayout->addWidget(columns);

    auto* top = new QVBoxLayout(this);
    top->addWidget(orderGroup);
    top->addWidget(rangeGroup);
    // Sorting is one undo step; only when memory runs short is the history
    // dropped, as with reformatting.
    top->addWidget(WarningLabel(
        this, "ACHTUNG:\nOperation kann nicht in jedem Fall rückgängig gemacht werden!"));
    top->addWidget(MakeButtonBox("Ok", "Abbruch"));
}

SortOptions SortDialog::Result() const {
    SortOptions result = stored;
    result.ascending = ascending->isChecked();
    result.matchCase = matchCase->isChecked();
    // Without column mode the checked button is forced and says nothing about the user's wish. If
    // the stored value is false, the dialog shows whole lines but Result still returns false, and
    // the next opening in column mode selects the marked columns again.
    if (columnMode) result.wholeLines = wholeLines->isChecked();
    return result;
}

} // namespace tarquel
