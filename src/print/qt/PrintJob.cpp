#include "print/qt/PrintJob.h"

#include "base/Clock.h"
#include "base/StringTable.h"
#include "print/PageLayout.h"
#include "print/qt/PrintAbortDialog.h"
#include "print/qt/QtPageSurface.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>

#include <malloc.h>

#include <cmath>
#include <memory>

namespace tarquel {
namespace {

constexpr int kPrintCaption = 415; // "Drucken"
constexpr int kStandardPointSize = 10;

// The font with its size in the printer's pixels, so that glyph runs drawn in
// it have the size the layout measured.
QFont PrintingFont(const PrintJobSettings& settings, QPrinter& printer) {
    if (!settings.screenFont || settings.usePrinterFont) {
        QFont font = PrinterStandardFont();
        font.setPixelSize(static_cast<int>(
            std::lround(font.pointSizeF() * std::max(1, printer.logicalDpiY()) / 72.0)));
        return font;
    }
    QFont font = *settings.screenFont;
    int pixels = font.pixelSize();
    if (pixels <= 0)
        pixels = static_cast<int>(std::lround(font.pointSizeF() * settings.screenDpi / 72.0));
    font.setPixelSize(
        std::max(1, ScaledFontPixelHeight(pixels, settings.screenDpi, printer.logicalDpiY())));
    return font;
}

// The PDF engine grows a content buffer of some hundred KB for every page and
// frees it when the page is done; with the allocator's small default padding
// each page then takes its memory from the system afresh. A larger padding
// for the length of the job keeps it in the heap, and the end gives it back.
class JobAllocatorPadding {
public:
    JobAllocatorPadding() { mallopt(M_TOP_PAD, kPadding); }
    ~JobAllocatorPadding() {
        mallopt(M_TOP_PAD, kDefaultPadding);
        malloc_trim(0);
    }
    JobAllocatorPadding(const JobAllocatorPadding&) = delete;
    JobAllocatorPadding& operator=(const JobAllocatorPadding&) = delete;

private:
    static constexpr int kPadding = 16 << 20;
    static constexpr int kDefaultPadding = 128 << 10;
};

} // namespace

QFont PrinterStandardFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(kStandardPointSize);
    return font;
}

PrintJobResult RunPrintJob(QPrinter& printer, const PrintJobSettings& settings,
                           const std::function<bool(PagePrinter&)>& emitLines, QWidget* owner) {
    PrintJobResult result;
    JobAllocatorPadding padding;
    printer.setDocName(QString::fromStdString(SpoolerName(settings.documentName)));
    QPainter painter;
    if (!painter.begin(&printer)) return result;
    result.started = true;
    QtPageSurface surface(painter, printer, PrintingFont(settings, printer), settings.oem);
    DeviceMetrics device{printer.width(), printer.height(), static_cast<double>(printer.widthMM()),
                         static_cast<double>(printer.heightMM())};
    PageLayout layout = ComputePageLayout(device, surface.CharWidth(), surface.LineHeight(),
                                          settings.setup, settings.tabSize);
    std::unique_ptr<PrintAbortDialog> cancel;
    if (owner)
        cancel = std::make_unique<PrintAbortDialog>(owner, std::string(String(kPrintCaption)),
                                                    settings.documentName);
    PagePrinter pages(surface, layout, settings.setup, cancel.get());
    pages.ExpectLines(settings.expectedLines);
    pages.StartDoc(settings.documentName, CurrentClock().Now());
    result.printed = emitLines(pages);
    pages.EndDoc();
    result.aborted = pages.Aborted();
    result.pages = pages.PagesPrinted();
    if (result.aborted) printer.abort();
    painter.end();
    cancel.reset();
    if (result.aborted && printer.outputFormat() == QPrinter::PdfFormat &&
        !printer.outputFileName().isEmpty())
        QFile::remove(printer.outputFileName());
    return result;
}

} // namespace tarquel
