// "Formatieren" (412): wrap by a number of columns or the window width, the
// marked lines or the whole file, joining lines into paragraphs.
#pragma once

#include "dialogs/qt/HelpDialog.h"
#include "text/TextRework.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace tarquel {

class FormatDialog : public HelpDialog {
    Q_OBJECT
public:
    static constexpr int DialogHelpNumber = 1034;

    FormatDialog(QWidget* owner, const FormatOptions& options);
    FormatOptions Result() const { return result; }

    // Ok: with "Anzahl Spalten" the field must hold a whole number above 0,
    // else the dialog beeps, stays open and selects the field.
    void accept() override;

private:
    FormatOptions result;
    QRadioButton* byColumns = nullptr;
    QRadioButton* byWindow = nullptr;
    QLineEdit* columns = nullptr;
    QRadioButton* marked = nullptr;
    QRadioButton* wholeFile = nullptr;
    QCheckBox* join = nullptr;
};

} // namespace tarquel
