// The page setup dialog ("Tarquel: Seite einrichten"): header and footer text
// with a check box for each code, the three margins in centimetres and "print
// line numbers". The record changes only on OK; bad margins are refused with
// a beep and the focus on the field.
#pragma once

#include "dialogs/qt/HelpDialog.h"
#include "settings/PageSetup.h"

class QCheckBox;
class QLineEdit;

namespace tarquel {

class PageSetupDialog final : public HelpDialog {
    Q_OBJECT
public:
    static constexpr int DialogHelpNumber = 1035;

    PageSetupDialog(QWidget* owner, PageSetup& setup);

public Q_SLOTS:
    void accept() override;

private:
    struct TemplateGroup {
        QLineEdit* text = nullptr;
        QCheckBox* codes[4] = {};
    };
    // boxTexts: the four check boxes' texts with their access keys.
    QWidget* MakeTemplateGroup(TemplateGroup& group, const QString& title, const char* name,
                               const std::string& tmpl, const char* const boxTexts[4]);
    void SyncBoxes(TemplateGroup& group);

    PageSetup& setup;
    TemplateGroup header;
    TemplateGroup footer;
    QLineEdit* margins[3];
    QCheckBox* lineNumbers;
    bool syncing = false; // boxes are being set from the text
};

} // namespace tarquel
