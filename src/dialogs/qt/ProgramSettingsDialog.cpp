/*
 * Shows the program settings in two columns and reads them back as a new form. The constructor
 * sets the controls from the form it is given and keeps no copy of it; Result builds a fresh form
 * from the controls alone, so a setting added to the form needs a control set in the constructor
 * and a line in Result. For the start and toolbar choices the array index is the stored value,
 * which both sides rely on. Nothing is applied here; that is left to the caller after Ok.
 */
#include "dialogs/qt/ProgramSettingsDialog.h"

#include "dialogs/qt/ReworkDialogParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarquel {

// The box starts as a child of the dialog; the layout it is added to later moves it under the
// widget that layout belongs to, so callers need not care about the parent.
QCheckBox* ProgramSettingsDialog::Check(const char* name, const char* text, bool on) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}

// The button comes back unchecked and in no group. The caller adds it to a QButtonGroup and then
// checks the one that applies.
QRadioButton* ProgramSettingsDialog::Radio(const char* name, const char* text) {
    auto* button = new QRadioButton(QString::fromUtf8(text), this);
    button->setObjectName(name);
    return button;
}

ProgramSettingsDialog::ProgramSettingsDialog(QWidget* owner, const ProgramSettingsForm& form)
    : HelpDialog(owner, 0, DialogHelpNumber) {
    setObjectName("programSettingsDialog");
    setWindowTitle(ProductCaption("Programm-Einstellungen"));

    backup = Check("backup", "Si&cherungsdatei anlegen", form.backup);
    newMaximised = Check("newMaximised", "neue Datei im Voll&bild", form.newMaximised);
    tooltips = Check("tooltips", "H&inweisfenster anzeigen", form.tooltips);
    askHex = Check("askHex", "Bestätigung vor Start des He&x-Editors", form.askHex);
    proportional =
        Check("proportionalFonts", "&Proportionalschriften zulassen", form.proportionalFonts);
    dosMode = Check("dosMode", "Öffnen im DOS-&Modus", form.newInDosMode);
    journal = Check("journal", "&Journal zur Wiederherstellung führen", form.journal);
    keyProfile =
        Check("keyProfile", "Tasten heutiger &Editoren (Strg+F, Strg+W ...)", form.keyProfile);
    reloadSilently = Check("reloadSilently",
                           "Von anderen Programmen geänderte Dateien\nohne &Rückfrage neu laden",
                           form.reloadSilently);

    auto* startGroup = new QGroupBox(QString::fromUtf8("Beim Start automatisch öffnen:"), this);
    auto* startLayout = new QVBoxLayout(startGroup);
    start[0] = Radio("startNothing", "&keine Datei");
    start[1] = Radio("startNew", "&neue (leere) Datei");
    start[2] = Radio("startLast", "zuletzt bearbeitete &Datei");
    auto* startButtons = new QButtonGroup(this);
    // The buttons are shown from the last index to the first, but each keeps its index: start[2],
    // the last edited file, stands on top and is still stored as 2.
    for (int i : {2, 1, 0}) {
        startLayout->addWidget(start[i]);
        startButtons->addButton(start[i]);
    }
    // A stored value out of range still checks a button: 5 becomes 2 and -1 becomes 0. Without the
    // clamp it would index past the array.
    start[std::clamp(form.startAction, 0, 2)]->setChecked(true);

    auto* barGroup = new QGroupBox(QString::fromUtf8("Symbolleiste (Toolbar):"), this);
    auto* barLayout = new QVBoxLayout(barGroup);
    toolbar[0] = Radio("toolbarOff", "ausge&schaltet");
    toolbar[1] = Radio("toolbarVertical", "&vertikal / links");
    toolbar[2] = Radio("toolbarHorizontal", "h&orizontal / oben");
    auto* barButtons = new QButtonGroup(this);
    for (int i : {2, 1, 0}) {
        barLayout->addWidget(toolbar[i]);
        barButtons->addButton(toolbar[i]);
    }
    // The same rule as for the start choice: 0 is off, 1 vertical, 2 horizontal, and other values
    // go to the nearer end.
    toolbar[std::clamp(form.toolbar, 0, 2)]->setChecked(true);

    auto* editGroup = new QGroupBox(QString::fromUtf8("Editieren:"), this);
    auto* editLayout = new QGridLayout(editGroup);
    tabWidth = new QComboBox(this);
    tabWidth->setObjectName("tabWidth");
    // Each entry carries its width as data, so Result reads the width itself and does not depend
    // on the entry's position or text.
    for (int w = 2; w <= 16; ++w) tabWidth->addItem(QString::fromStdString(TabWidthText(w)), w);
    // The list begins at 2, so the index is the width less 2: width 8 selects index 6, and a
    // stored 20 is first limited to 16 and selects index 14.
    tabWidth->setCurrentIndex(std::clamp(form.tabWidth, 2, 16) - 2);
    auto* tabLabel = new QLabel(QString::fromUtf8("&Tabulatorweite:"), this);
    // The letter in the label moves the focus to the list, which has no text of its own to carry
    // one.
    tabLabel->setBuddy(tabWidth);
    tabsAsBlanks =
        Check("tabsAsBlanks", "Tabulatoren durch &Leerzeichen ersetzen", form.tabsAsBlanks);
    autoIndent = Check("autoIndent", "automatischer &Zeileneinzug", form.autoIndent);
    caretPastEnd = Check("caretPastEnd", "Cursorbe&wegung über Zeilenende", form.caretPastEnd);
    autoWrap = Check("autoWrap", "autom. Zeilen&umbruch", form.autoWrap);
    wrapAtColumn = Radio("wrapAtColumn", "n&ach Spalten:");
    wrapAtWindow = Radio("wrapAtWindow", "auf &Fensterbreite");
    // The group keeps exactly one of the two checked, so Result has to ask only wrapAtWindow.
    auto* wrapButtons = new QButtonGroup(this);
    wrapButtons->addButton(wrapAtColumn);
    wrapButtons->addButton(wrapAtWindow);
    (form.wrapAtWindow ? wrapAtWindow : wrapAtColumn)->setChecked(true);
    wrapColumn = new QLineEdit(QString::fromStdString(form.wrapColumnText), this);
    wrapColumn->setObjectName("wrapColumn");
    // Three characters allow columns up to 999.
    wrapColumn->setMaxLength(3);
    wrapColumn->setMaximumWidth(50);
    // The column has no letter of its own: choosing "nach Spalten" by its
    // letter (or a click) takes the keys on into it, wholly selected.
    connect(wrapAtColumn, &QRadioButton::clicked, wrapColumn, [this] {
        wrapColumn->setFocus(Qt::ShortcutFocusReason);
        wrapColumn->selectAll();
    });
    // Made without a parent; addLayout below hands the row over to the grid, which then owns it.
    auto* tabRow = new QHBoxLayout;
    tabRow->addWidget(tabLabel);
    tabRow->addWidget(tabWidth);
    tabRow->addStretch();
    editLayout->addLayout(tabRow, 0, 0, 1, 3);
    editLayout->addWidget(tabsAsBlanks, 1, 0, 1, 3);
    editLayout->addWidget(autoIndent, 2, 0, 1, 3);
    editLayout->addWidget(caretPastEnd, 3, 0, 1, 3);
    editLayout->addWidget(autoWrap, 4, 0, 1, 3);
    editLayout->addWidget(wrapAtColumn, 5, 1);
    editLayout->addWidget(wrapColumn, 5, 2);
    editLayout->addWidget(wrapAtWindow, 6, 1, 1, 2);
    // Rows 5 and 6 leave column 0 empty, so its minimum width of 16 pixels indents the wrapping
    // choices beneath the check box they belong to.
    editLayout->setColumnMinimumWidth(0, 16);

    auto* left = new QVBoxLayout;
    left->addWidget(backup);
    left->addWidget(startGroup);
    left->addWidget(newMaximised);
    left->addWidget(barGroup);
    left->addWidget(tooltips);
    left->addWidget(askHex);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(editGroup);
    right->addWidget(proportional);
    right->addWidget(dosMode);
    right->addWidget(journal);
    auto* habitGroup = new QGroupBox(QString::fromUtf8("Wie heutige Editoren:"), this);
    auto* habitLayout = new QVBoxLayout(habitGroup);
    habitLayout->addWidget(keyProfile);
    habitLayout->addWidget(reloadSilently);
    right->addWidget(habitGroup);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    // Only this layout gets the dialog as its parent. The column layouts are joined to it through
    // addLayout, which also settles who owns them.
    auto* top = new QVBoxLayout(this);
    top->addLayout(columns);
    top->addWidget(MakeButtonBox("Ok", "Abbruch"));
}

// Reads the controls, not a stored copy, so it must be called while the dialog object still
// exists; being closed does not matter, and ProgramSettings calls it after exec has returned.
ProgramSettingsForm ProgramSettingsDialog::Result() const {
    ProgramSettingsForm f;
    f.backup = backup->isChecked();
    f.journal = journal->isChecked();
    // One loop serves both choices, as each has three buttons with the index as value.
    for (int i = 0; i < 3; ++i) {
        if (start[i]->isChecked()) f.startAction = i;
        if (toolbar[i]->isChecked()) f.toolbar = i;
    }
    f.newMaximised = newMaximised->isChecked();
    f.tooltips = tooltips->isChecked();
    f.askHex = askHex->isChecked();
    f.tabWidth = tabWidth->currentData().toInt();
    f.tabsAsBlanks = tabsAsBlanks->isChecked();
    f.autoIndent = autoIndent->isChecked();
    f.caretPastEnd = caretPastEnd->isChecked();
    f.autoWrap = autoWrap->isChecked();
    f.wrapAtWindow = wrapAtWindow->isChecked();
    // Passed on as typed, without a check: an empty field gives an empty text, and Ok is not held
    // back because of it.
    f.wrapColumnText = wrapColumn->text().toStdString();
    f.proportionalFonts = proportional->isChecked();
    f.newInDosMode = dosMode->isChecked();
    f.keyProfile = keyProfile->isChecked();
    f.reloadSilently = reloadSilently->isChecked();
    return f;
}

} // namespace tarquel
