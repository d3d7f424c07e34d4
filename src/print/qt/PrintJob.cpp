#include "print/qt/PrintJob.h"

#include "base/Clock.h"
#include "base/StringTable.h"
#include "fs/FileSystem.h"
#include "fs/ReplacingFileWriter.h"
#include "print/PageLayout.h"
#include "print/qt/PrintAbortDialog.h"
#include "print/qt/QtPageSurface.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include <malloc.h>

#include <cmath>
#include <memory>

namespace tarquel {
namespace {

constexpr int StandardPointSize = 10;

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
    JobAllocatorPadding() { mallopt(M_TOP_PAD, Padding); }
    ~JobAllocatorPadding() {
        mallopt(M_TOP_PAD, DefaultPadding);
        malloc_trim(0);
    }
    JobAllocatorPadding(const JobAllocatorPadding&) = delete;
    JobAllocatorPadding& operator=(const JobAllocatorPadding&) = delete;

private:
    static constexpr int Padding = 16 << 20;
    static constexpr int DefaultPadding = 128 << 10;
};

// A PDF file is drawn into a temporary file and written over the chosen one
// only when the job is complete, the way documents are saved: an aborted or
// failed job leaves an existing file as it was.
class PdfOutput {
public:
    explicit PdfOutput(QPrinter& printer) : printer(printer) {
        if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
            return;
        target = printer.outputFileName();
        temporary = std::make_unique<QTemporaryFile>();
        if (!temporary->open()) {
            temporary.reset(); // drawn straight into the file, as a printer would
            return;
        }
        temporary->close();
        printer.setOutputFileName(temporary->fileName());
    }
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;

    // After the painter has ended: the finished file goes over the target.
    // False when it could not be written (the target is then untouched).
    bool Finish(bool complete) {
        if (!temporary) return true;
        printer.setOutputFileName(target);
        return !complete || CopyOver(temporary->fileName().toStdString(), target.toStdString());
    }

private:
    static bool CopyOver(const std::string& from, const std::string& to) {
        int fd = Files().Open(from, OpenRead);
        if (fd < 0) return false;
        ReplacingFileWriter writer;
        bool ok = writer.Begin(to);
        std::string buffer(1 << 20, '\0');
        while (ok) {
            int64_t n = Files().Read(fd, buffer.data(), buffer.size());
            if (n < 0) ok = false;
            if (n <= 0) break;
            ok = writer.Write(buffer.data(), static_cast<size_t>(n));
        }
        Files().Close(fd);
        return ok && writer.Commit();
    }

    QPrinter& printer;
    QString target;
    std::unique_ptr<QTemporaryFile> temporary;
};

} // namespace

QFont PrinterStandardFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(StandardPointSize);
    return font;
}

PrintJobResult RunPrintJob(QPrinter& printer, const PrintJobSettings& settings,
                           const std::function<bool(PagePrinter&)>& emitLines, QWidget* owner) {
    PrintJobResult result;
    JobAllocatorPadding padding;
    printer.setDocName(QString::fromStdString(SpoolerName(settings.documentName)));
    PdfOutput pdf(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        pdf.Finish(false);
        return result;
    }
    result.started = true;
    QtPageSurface surface(painter, printer, PrintingFont(settings, printer),
                          settings.utf8  ? Charset::Utf8
                          : settings.oem ? Charset::Oem
                                         : Charset::Ansi);
    DeviceMetrics device{printer.width(), printer.height(), static_cast<double>(printer.widthMM()),
                         static_cast<double>(printer.heightMM())};
    PageLayout layout = ComputePageLayout(device, surface.CharWidth(), surface.LineHeight(),
                                          settings.setup, settings.tabSize);
    std::unique_ptr<PrintAbortDialog> cancel;
    if (owner)
        cancel = std::make_unique<PrintAbortDialog>(owner, std::string(String(PrintCaptionText)),
                                                    settings.documentName);
    PagePrinter pages(surface, layout, settings.setup, cancel.get());
    pages.ExpectLines(settings.expectedLines);
    pages.StartDoc(settings.documentName, CurrentClock().Now());
    result.printed = emitLines(pages);
    pages.EndDoc();
    result.aborted = pages.Aborted();
    result.pages = pages.PagesPrinted();
    if (result.aborted) printer.abort();
    bool ended = painter.end();
    result.failed = !result.aborted && (!ended || printer.printerState() == QPrinter::Error);
    cancel.reset();
    result.written = pdf.Finish(ended && !result.aborted);
    return result;
}

} // namespace tarquel
