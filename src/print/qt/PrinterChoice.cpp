/*
 * Resolves which QPrinter a print job draws on and words the matching text for the dialog.
 * PrinterText and DeviceForJob walk the same order (environment override, kept printer, system
 * default), so a change to one has to be made in the other, or the text names a device the job
 * does not use. ChooseWithDialog fills the kept printer, and JobDone resets its per-job settings.
 * Only the kept printer outlives a job; the other devices are built afresh and handed over to the
 * caller.
 */
#include "print/qt/PrinterChoice.h"
#include "base/StringTable.h"

#include "dialogs/qt/FilePickers.h"
#include "dialogs/qt/HelpDialog.h"
#include "print/PageSetupRules.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace tarquel {
namespace {

constexpr int PrinterSetupTopic = 1036; // "Drucker einrichten"
constexpr size_t PrinterTextLimit = 60;
constexpr qreal PdfBorderMm = 5;

// The limit applies to the joined text, so a long device name takes room from the port. An empty
// device gives an empty text and not a bare " an ".
std::string DeviceText(const QString& device, const QString& port) {
    if (device.isEmpty()) return {};
    return FirstCharacters((device + QString::fromUtf8(" an ") + port).toStdString(),
                           PrinterTextLimit);
}

std::string TextOf(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return DeviceText(QString::fromUtf8("PDF-Datei"), printer.outputFileName());
    QPrinterInfo info(printer);
    QString port = info.location().isEmpty() ? QString::fromUtf8("CUPS") : info.location();
    return DeviceText(printer.printerName(), port);
}

} // namespace

// Constructor and destructor are defined here because destroying the unique_ptr needs the full
// QPrinter type, which the header only forward-declares.
PrinterChoice::PrinterChoice() = default;
PrinterChoice::~PrinterChoice() = default;

QString PrinterChoice::PdfOverride() {
    return qEnvironmentVariable("TARQUL_PRINT_PDF");
}

std::unique_ptr<QPrinter> PrinterChoice::PdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // A file has no unprintable border; give it the few millimetres a
    // printer has, so that no text touches the paper's edge.
    printer->setPageMargins(QMarginsF(PdfBorderMm, PdfBorderMm, PdfBorderMm, PdfBorderMm),
                            QPageLayout::Millimeter);
    return printer;
}

bool PrinterChoice::ChooseWithDialog(QWidget* owner) {
    // The dialog works on a copy, so that cancelling keeps the kept printer.
    auto candidate = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (kept) {
        // Printer name, output file and page layout carry over; page range and copy count are not
        // copied and start at the new printer's defaults.
        candidate->setPrinterName(kept->printerName());
        candidate->setOutputFileName(kept->outputFileName());
        candidate->setPageLayout(kept->pageLayout());
    } else {
        candidate->setPageMargins(QMarginsF(PdfBorderMm, PdfBorderMm, PdfBorderMm, PdfBorderMm),
                                  QPageLayout::Millimeter);
    }
    QPrintDialog dialog(candidate.get(), owner);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog only chooses the printer; nothing is printed when it closes.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QString::fromUtf8("OK"));
    AddHelpKey(&dialog, HelpSource::FileDialog, PrinterSetupTopic);
    if (dialog.exec() != QDialog::Accepted) return false;
    // This destroys the previously kept QPrinter, so a pointer obtained earlier from Kept() or
    // DeviceForJob() must not be used afterwards.
    kept = std::move(candidate);
    return true;
}

void PrinterChoice::JobDone() {
    if (!kept) return;
    kept->setPrintRange(QPrinter::AllPages);
    kept->setFromTo(0, 0);
    kept->setCopyCount(1);
}

std::string PrinterChoice::PrinterText() const {
    QString pdf = PdfOverride();
    if (!pdf.isEmpty()) return DeviceText(QString::fromUtf8("PDF-Datei"), pdf);
    if (kept) return TextOf(*kept);
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return {};
    QString port = info.location().isEmpty() ? QString::fromUtf8("CUPS") : info.location();
    return DeviceText(info.printerName(), port);
}

// The caller has to test printer, not noPrinter: noPrinter stays true even when the user then
// picks a PDF file. For the kept printer owned is empty and the pointer is only borrowed;
// otherwise the Device must live as long as the job.
PrinterChoice::Device PrinterChoice::DeviceForJob(QWidget* owner, bool silent,
                                                  const std::string& documentName) {
    Device device;
    QString pdf = PdfOverride();
    if (!pdf.isEmpty()) {
        device.owned = PdfPrinter(pdf);
    } else if (kept) {
        device.printer = kept.get();
        return device;
    } else if (QPrinterInfo info = QPrinterInfo::defaultPrinter(); !info.isNull()) {
        device.owned = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        device.noPrinter = true;
        if (silent) return device;
        SaveFileOptions options;
        options.titleId = PrintToPdfCaptionText;
        // Only the last suffix is replaced and the directory is dropped: "/a/brief.alt.txt" is
        // offered as "brief.alt.pdf".
        options.initialName = (QFileInfo(QString::fromStdString(documentName)).completeBaseName() +
                               QString::fromUtf8(".pdf"))
                                  .toStdString();
        auto chosen = ChooseSaveFile(owner, options);
        if (!chosen) return device;
        device.owned = PdfPrinter(QString::fromStdString(chosen->path));
    }
    device.printer = device.owned.get();
    return device;
}

} // namespace tarquel
