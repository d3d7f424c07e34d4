// The print dialog ("Tarquel: Drucken"): the range (whole file, marked lines,
// a line range; for the hex window visible rows and an address range), the
// font, the printer text with "&Drucker ...", "&Seite ..." for the page setup
// and, for the hex window, "in Te&xtdatei". It works on the frame's
// PrintRequest: OK stores range, bounds, font and text-file choice; cancel
// stores only the font choice.
#pragma once

#include "dialogs/qt/HelpDialog.h"
#include "print/PrintRequest.h"
#include "settings/PageSetup.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tarquel {

class PrinterChoice;

class PrintDialog final : public HelpDialog {
    Q_OBJECT
public:
    static constexpr int DialogHelpNumber = 1037;

    // request.isHex must be set; setup is the program's page setup, edited by
    // "&Seite ...".
    PrintDialog(QWidget* owner, PrintRequest& request, PageSetup& setup, PrinterChoice& printers);

public Q_SLOTS:
    void accept() override;
    void reject() override;

private:
    void SelectRange(PrintRange range, bool focusBounds);
    void RefreshPrinterText();

    PrintRequest& request;
    PageSetup& setup;
    PrinterChoice& printers;
    PrintRange current;
    QLabel* printerText;
    QRadioButton* rangeButtons[5];
    QLineEdit* first;
    QLineEdit* last;
    QRadioButton* printerFont;
    QRadioButton* screenFont;
    QCheckBox* toTextFile;
};

} // namespace tarquel
