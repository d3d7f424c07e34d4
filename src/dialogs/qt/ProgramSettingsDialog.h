// "Programm-Einstellungen" (410): start-up, toolbar and editing options. The
// rules of what the controls show and give back are ProgramSettingsForm's.
#pragma once

#include "dialogs/ProgramSettingsForm.h"
#include "dialogs/qt/HelpDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tarquel {

class ProgramSettingsDialog : public HelpDialog {
    Q_OBJECT
public:
    static constexpr int DialogHelpNumber = 1041;

    ProgramSettingsDialog(QWidget* owner, const ProgramSettingsForm& form);
    // The controls as the dialog was left.
    ProgramSettingsForm Result() const;

private:
    QCheckBox* Check(const char* name, const char* text, bool on);
    QRadioButton* Radio(const char* name, const char* text);

    QCheckBox* backup = nullptr;
    QRadioButton* start[3] = {};   // no file, new file, last file
    QRadioButton* toolbar[3] = {}; // off, vertical, horizontal
    QCheckBox* newMaximised = nullptr;
    QCheckBox* tooltips = nullptr;
    QCheckBox* askHex = nullptr;
    QComboBox* tabWidth = nullptr;
    QCheckBox* tabsAsBlanks = nullptr;
    QCheckBox* autoIndent = nullptr;
    QCheckBox* caretPastEnd = nullptr;
    QCheckBox* autoWrap = nullptr;
    QRadioButton* wrapAtColumn = nullptr;
    QRadioButton* wrapAtWindow = nullptr;
    QLineEdit* wrapColumn = nullptr;
    QCheckBox* proportional = nullptr;
    QCheckBox* dosMode = nullptr;
    QCheckBox* journal = nullptr;
    QCheckBox* keyProfile = nullptr;
    QCheckBox* reloadSilently = nullptr;
};

} // namespace tarquel
