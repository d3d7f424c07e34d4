/*
 * Shows the reformatting choices and hands them back as a changed copy. The constructor copies the
 * caller's options into result and sets the controls from them; accept checks the column field and
 * then writes the controls back into result. Nothing else changes result, so after a cancel or a
 * refused Ok, Result still gives the options passed in.
 */
#include "dialogs/qt/FormatDialog.h"

#include "base/MessageService.h"
#include "dialogs/ProgramSettingsForm.h"
#include "dialogs/qt/ReworkDialogParts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarquel {

FormatDialog::FormatDialog(QWidget* owner, const FormatOptions& options)
    : HelpDialog(owner, 0, DialogHelpNumber), result(options) {
    setObjectName("formatDialog");
    setWindowTitle(ProductCaption("Formatieren"));

    auto* wrapGroup = new QGroupBox(QString::fromUtf8("Zeilen umbrechen nach:"), this);
    byColumns = new QRadioButton(QString::fromUtf8("&Anzahl Spalten:"), wrapGroup);
    byColumns->setObjectName("byColumns");
    byWindow = new QRadioButton(QString::fromUtf8("aktueller &Fensterbreite"), wrapGroup);
    byWindow->setObjectName("byWindow");
    columns = new QLineEdit(QString::number(options.wrapColumns), wrapGroup);
    columns->setObjectName("columns");
    // Four characters reach up to 9999; a longer stored number is cut to its first four digits.
    columns->setMaxLength(4);
    columns->setMaximumWidth(60);
    auto* wrapLayout = new QGridLayout(wrapGroup);
    wrapLayout->addWidget(byColumns, 0, 0);
    wrapLayout->addWidget(columns, 0, 1);
    wrapLayout->addWidget(byWindow, 1, 0, 1, 2);
    (options.wrapBy == 1 ? byColumns : byWindow)->setChecked(true);
    connect(byColumns, &QRadioButton::toggled, columns, &QLineEdit::setEnabled);
    // toggled reports changes only, and the button was set before the connection existed, so the
    // first state has to be set by hand.
    columns->setEnabled(byColumns->isChecked());
    // The number field has no letter of its own: choosing "Anzahl Spalten"
    // by its letter (or a click) takes the keys on into the field, wholly
    // selected, so that typing replaces the number.
    connect(byColumns, &QRadioButton::clicked, columns, [this] {
        columns->setFocus(Qt::ShortcutFocusReason);
        columns->selectAll();
    });

    // Qt makes radio buttons with the same parent exclusive. With a group box of its own, this
    // pair switches independently of the wrapping pair.
    auto* rangeGroup = new QGroupBox(QString::fromUtf8("Bereich:"), this);
    marked = new QRadioButton(QString::fromUtf8("&markierte Zeilen"), rangeGroup);
    marked->setObjectName("markedLines");
    wholeFile = new QRadioButton(QString::fromUtf8("gesamte &Datei"), rangeGroup);
    wholeFile->setObjectName("wholeFile");
    auto* rangeLayout = new QVBoxLayout(rangeGroup);
    rangeLayout->addWidget(marked);
    rangeLayout->addWidget(wholeFile);
    (options.markedLines ? marked : wholeFile)->setChecked(true);

    join = new QCheckBox(QString::fromUtf8("untereinander liegende &Zeilen zusammenfügen"), this);
    join->setObjectName("joinLines");
    join->setChecked(options.joinLines);

    auto* top = new QVBoxLayout(this);
    top->addWidget(wrapGroup);
    top->addWidget(rangeGroup);
    top->addWidget(join);
    top->addWidget(WarningLabel(
        this, "ACHTUNG:\nOperation kann nicht in jedem Fall rückgängig gemacht werden!"));
    top->addWidget(MakeButtonBox("Ok", "Abbruch"));
}

void FormatDialog::accept() {
    std::optional<int> count = FormatColumnsOf(columns->text().toStdString());
    // With the window width chosen, an unusable number in the disabled field must not hold the
    // dialog open.
    if (byColumns->isChecked() && !count) {
        Messages().Beep();
        columns->setFocus();
        columns->selectAll();
        return;
    }
    // 1 stands for the number of columns and 3 for the window width; the constructor shows any
    // value but 1 as the window width.
    result.wrapBy = byColumns->isChecked() ? 1 : 3;
    // 72 can come in only with the window width, since a missing count has already returned above
    // when columns are chosen.
    result.wrapColumns = count.value_or(72);
    result.markedLines = marked->isChecked();
    result.joinLines = join->isChecked();
    HelpDialog::accept();
}

} // namespace tarquel
