/*
 * Lets the user set range, font and output for a print run. The constructor fills the widgets from
 * the request and ends with SelectRange, which records the range and shows or hides the two bound
 * fields. OK checks the bounds first and writes the request after that, while cancelling hands
 * over the font choice alone. The page setup dialog opened from here writes straight into the
 * caller's record, so its changes stay even if this dialog is cancelled afterwards.
 */
#include "print/qt/PrintDialog.h"

#include "base/MessageService.h"
#include "base/StringTable.h"
#include "print/PrintDialogRules.h"
#include "print/qt/PageSetupDialog.h"
#include "print/qt/PrinterChoice.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarquel {
namespace {

// Matches the nine characters that ReadBound looks at, so that nothing typed is silently ignored.
constexpr int BoundLength = 9;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// Request, page setup and printers are held by reference and must outlive the dialog.
PrintDialog::PrintDialog(QWidget* owner, PrintRequest& request, PageSetup& setup,
                         PrinterChoice& printers)
    : HelpDialog(owner, PrintCaptionText, DialogHelpNumber), request(request), setup(setup),
      printers(printers) {
    setObjectName("printDialog");
    request.toTextFile = false;
    // The request may come from a run in another kind of window: an address range left by the hex
    // window opens as a line range in a text window.
    current = DialogRange(request.range, request.isHex);

    auto* printerGroup = new QGroupBox(QString::fromUtf8("Drucker:"), this);
    printerText = new QLabel(printerGroup);
    printerText->setObjectName("printerText");
    printerText->setMinimumWidth(320);
    (new QVBoxLayout(printerGroup))->addWidget(printerText);

    auto* rangeGroup = new QGroupBox(QString::fromUtf8("Druckbereich:"), this);
    const char* rangeTexts[5] = {"akt. Bi&ldschirmausschnitt", "gesa&mte Datei",
                                 "mar&kierte Zeilen",
                                 "von &Adr.:    bis Adresse:", "von &Zeile:    bis Zeile:"};
    const char* rangeNames[5] = {"rangeVisible", "rangeWhole", "rangeMarked", "rangeAddress",
                                 "rangeLines"};
    auto* rangeLayout = new QVBoxLayout(rangeGroup);
    auto* rangeChoice = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        rangeButtons[i] = new QRadioButton(QString::fromUtf8(rangeTexts[i]), rangeGroup);
        rangeButtons[i]->setObjectName(rangeNames[i]);
        // The index is the button's id and is later cast to PrintRange, so texts and names must
        // keep the order of that enumeration.
        rangeChoice->addButton(rangeButtons[i], i);
        rangeLayout->addWidget(rangeButtons[i]);
    }
    first = new QLineEdit(rangeGroup);
    first->setObjectName("from");
    last = new QLineEdit(rangeGroup);
    last->setObjectName("to");
    auto* bounds = new QHBoxLayout;
    bounds->addSpacing(20);
    bounds->addWidget(first);
    bounds->addWidget(last);
    rangeLayout->addLayout(bounds);
    // idClicked answers to clicks and not to setChecked, so the focus moves to the bounds just
    // when the user picks a range.
    connect(rangeChoice, &QButtonGroup::idClicked, this,
            [this](int id) { SelectRange(static_cast<PrintRange>(id), true); });

    auto* fontGroup = new QGroupBox(QString::fromUtf8("Schrift:"), this);
    // Both font buttons have the same parent, which makes them exclude each other without a button
    // group.
    printerFont = new QRadioButton(QString::fromUtf8("S&tandard-Druckerschrift"), fontGroup);
    printerFont->setObjectName("printerFont");
    screenFont = new QRadioButton(QString::fromUtf8("aktuelle &Bildschirmschrift"), fontGroup);
    screenFont->setObjectName("screenFont");
    auto* fontLayout = new QVBoxLayout(fontGroup);
    fontLayout->addWidget(printerFont);
    fontLayout->addWidget(screenFont);
    (request.usePrinterFont ? printerFont : screenFont)->setChecked(true);

    toTextFile = new QCheckBox(QString::fromUtf8("in Te&xtdatei"), this);
    toTextFile->setObjectName("toTextFile");

    auto* printerButton = new QPushButton(QString::fromUtf8("&Drucker ..."), this);
    printerButton->setObjectName("printer");
    auto* pageButton = new QPushButton(QString::fromUtf8("&Seite ..."), this);
    pageButton->setObjectName("page");
    // Otherwise these buttons would take over the default role from "Ok" when they get the focus,
    // and Enter would open a dialog instead of printing.
    for (QPushButton* b : {printerButton, pageButton}) b->setAutoDefault(false);
    connect(printerButton, &QPushButton::clicked, this, [this] {
        // The constructor parameter has the same name and is not captured, so the member has to be
        // named through this.
        if (this->printers.ChooseWithDialog(this)) RefreshPrinterText();
        activateWindow();
    });
    connect(pageButton, &QPushButton::clicked, this, [this] {
        PageSetupDialog dialog(this, this->setup);
        dialog.exec();
    });

    QDialogButtonBox* buttons = MakeButtonBox("Ok", "Abbruch");
    if (auto* ok = buttons->findChild<QPushButton*>("ok")) ok->setDefault(true);
    buttons->addButton(printerButton, QDialogButtonBox::ActionRole);
    buttons->addButton(pageButton, QDialogButtonBox::ActionRole);

    auto* grid = new QGridLayout(this);
    grid->addWidget(printerGroup, 0, 0, 1, 2);
    grid->addWidget(rangeGroup, 1, 0, 2, 1);
    grid->addWidget(fontGroup, 1, 1);
    grid->addWidget(toTextFile, 2, 1, Qt::AlignTop);
    grid->addWidget(buttons, 3, 0, 1, 2);

    if (request.isHex) {
        // DialogRange has already replaced the ranges hidden here and below, so the current range
        // does not belong to a hidden button.
        rangeButtons[static_cast<int>(PrintRange::LineRange)]->hide();
        first->setText(Q(BoundText(request.fromAddress, true)));
        last->setText(Q(BoundText(request.toAddress, true)));
    } else {
        rangeButtons[static_cast<int>(PrintRange::AddressRange)]->hide();
        rangeButtons[static_cast<int>(PrintRange::VisibleRows)]->hide();
        toTextFile->hide();
        // Line bounds still at 0 were not entered yet, and the fields stay empty.
        if (ShowLineBounds(request)) {
            first->setText(Q(BoundText(request.fromLine, false)));
            last->setText(Q(BoundText(request.toLine, false)));
        }
    }
    for (QLineEdit* edit : {first, last}) edit->setMaxLength(BoundLength);
    RefreshPrinterText();
    rangeButtons[static_cast<int>(current)]->setChecked(true);
    // setChecked does not reach the click handler, so the fields are shown or hidden by this call;
    // false leaves the focus alone at opening.
    SelectRange(current, false);
}

// Addresses and lines share the two fields. Hiding them keeps their text, which is there again
// when a bounded range is picked once more.
void PrintDialog::SelectRange(PrintRange range, bool focusBounds) {
    current = range;
    bool bounded = range == PrintRange::AddressRange || range == PrintRange::LineRange;
    first->setVisible(bounded);
    last->setVisible(bounded);
    if (bounded && focusBounds) {
        first->setFocus();
        first->selectAll();
    }
}

void PrintDialog::RefreshPrinterText() {
    printerText->setText(Q(printers.PrinterText()));
}

void PrintDialog::reject() {
    // The caller saves the font choice even after a cancel, so it is handed over here; range and
    // bounds stay as they were.
    request.usePrinterFont = printerFont->isChecked();
    HelpDialog::reject();
}

void PrintDialog::accept() {
    // Text in the hidden fields is not checked, so leftovers there cannot block a whole-file
    // print.
    if (current == PrintRange::AddressRange || current == PrintRange::LineRange) {
        BoundsCheck check =
            CheckBounds(first->text().toStdString(), last->text().toStdString(), request.isHex);
        if (check.badField != 0) {
            Messages().Beep();
            QLineEdit* bad = check.badField == 1 ? first : last;
            bad->setFocus();
            bad->selectAll();
            return;
        }
        // Just the pair for this kind of window is written, so the other pair survives for a later
        // run.
        if (request.isHex) {
            request.fromAddress = check.first;
            request.toAddress = check.last;
        } else {
            // Lines were checked against the 32-bit line numbers.
            request.fromLine = static_cast<int32_t>(check.first);
            request.toLine = static_cast<int32_t>(check.last);
        }
    }
    request.usePrinterFont = printerFont->isChecked();
    request.range = current;
    // The box is hidden for text windows, and the test on isHex keeps the switch off for them
    // whatever its state.
    request.toTextFile = request.isHex && toTextFile->isChecked();
    HelpDialog::accept();
}

} // namespace tarquel
