// One print job on a QPrinter: the printing font (the printer's standard
// font, or the window's screen font scaled for the printer), the page layout
// from the device and the page setup, the cancel window, and the pages the
// window's print operation fills.
#pragma once

#include "print/PagePrinter.h"
#include "settings/PageSetup.h"

#include <QFont>

#include <functional>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

namespace tarquel {

struct PrintJobSettings {
    std::string documentName;        // the window's file name (full path)
    std::optional<QFont> screenFont; // none: the printer's standard font is used
    int screenDpi = 96;              // of the screen the font was made for
    bool usePrinterFont = false;     // "S&tandard-Druckerschrift"
    int tabSize = 8;                 // characters
    bool oem = false;                // the document's bytes are OEM (DOS mode)
    bool utf8 = false;               // the document's bytes are UTF-8 (a UTF-8 window)
    PageSetup setup;
    int64_t expectedLines = 0; // for the progress; 0 unknown
};

struct PrintJobResult {
    bool started = false; // the device could be opened
    bool printed = false; // the window's print operation succeeded
    bool aborted = false; // "Abbruch"
    bool written = true;  // a PDF file could be put in place
    bool failed = false;  // the device or the print system reported a failure at the end
    int pages = 0;
};

// The standard font of the printer: the system's fixed-pitch font at 10 pt.
QFont PrinterStandardFont();

// Runs the job: emitLines hands the window's lines to the page printer and says
// whether the range was printed. With an owner the cancel window is shown
// over it. An aborted job is cancelled on the device; a PDF file replaces the
// chosen one only when it is complete.
PrintJobResult RunPrintJob(QPrinter& printer, const PrintJobSettings& settings,
                           const std::function<bool(PagePrinter&)>& emitLines, QWidget* owner);

} // namespace tarquel
