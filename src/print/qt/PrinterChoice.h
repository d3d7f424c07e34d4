// The printer of the run: the one chosen with "&Drucker ..." (a CUPS printer
// or a PDF file, through the system's print dialog), kept until the program
// ends; else the system's default printer; else, when none is installed, a
// PDF file whose name the user picks. The environment variable
// TARQUL_PRINT_PDF=FILE sends every job to that PDF file instead (so that
// unattended printing can be checked without a printer).
#pragma once

#include <QString>

#include <memory>
#include <string>

class QPrinter;
class QWidget;

namespace tarquel {

class PrinterChoice {
public:
    PrinterChoice();
    ~PrinterChoice();

    // "&Drucker ...": the system's printer dialog over owner; true when the
    // user chose a printer (which is then kept). Cancel keeps the previous one.
    bool ChooseWithDialog(QWidget* owner);
    // The print dialog's printer text: device, " an " and port (at most 60
    // characters); empty when there is no printer.
    std::string PrinterText() const;

    // The device for one job. Without a printer, an interactive job asks for
    // a PDF file name, offering the document's name with ".pdf" (nullptr when
    // the user cancels); a silent one gets nullptr at once. noPrinter tells
    // the two cases apart.
    struct Device {
        QPrinter* printer = nullptr;
        std::unique_ptr<QPrinter> owned;
        bool noPrinter = false;
    };
    Device DeviceForJob(QWidget* owner, bool silent, const std::string& documentName);
    // After a job on the kept printer: the page range and the copies chosen
    // in "&Drucker ..." belonged to that job; the next one prints all pages
    // once (another file may have fewer pages than the range names).
    void JobDone();

    // The PDF file of TARQUL_PRINT_PDF; empty when it is not set.
    static QString PdfOverride();
    // A printer writing an A4 PDF file with a border of 5 mm.
    static std::unique_ptr<QPrinter> PdfPrinter(const QString& path);

    QPrinter* Kept() const { return kept.get(); }

private:
    std::unique_ptr<QPrinter> kept;
};

} // namespace tarquel
