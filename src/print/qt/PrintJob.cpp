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

#include <cmath>
#include <memory>

namespace tarquel {
namespace {

constexpr int kPrintCaption = 415; // "Drucken"
constexpr int kStandardPointSize = 10;

QFont PrintingFont(const PrintJobSettings& settings, QPrinter& printer) {
    if (!settings.screenFont || settings.usePrinterFont) return PrinterStandardFont();
    QFont font = *settings.screenFont;
    int pixels = font.pixelSize();
    if (pixels <= 0)
        pixels = static_cast<int>(std::lround(font.pointSizeF() * settings.screenDpi / 72.0));
    font.setPixelSize(
        std::max(1, ScaledFontPixelHeight(pixels, settings.screenDpi, printer.logicalDpiY())));
    return font;
}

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
