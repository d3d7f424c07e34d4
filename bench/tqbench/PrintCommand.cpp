// tqbench print: a text file printed into a PDF file as the editor prints a
// text window's whole file with the default page setup (the default screen
// font scaled for the printer), offscreen.
#include "BenchCommand.h"

#include "print/qt/PrintJob.h"
#include "print/qt/PrinterChoice.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"
#include "text/qt/ScreenFont.h"

#include <QApplication>
#include <QPrinter>

#include <cstdio>

namespace tarquel::bench {

namespace {

int Print(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tqbench print FILE OUT.pdf\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    double start = Now();
    LineStore store(argv[1]);
    if (CurrentLoadStatus() != LoadStatus::Ok) {
        std::printf("status=%d pages=0 seconds=0\n", static_cast<int>(CurrentLoadStatus()));
        return 1;
    }
    auto printer = PrinterChoice::PdfPrinter(QString::fromLocal8Bit(argv[2]));
    PrintJobSettings job;
    job.documentName = argv[1];
    job.screenFont = ScreenFont::FromDescription(FontDescription::SystemFixed())->Font();
    job.expectedLines = store.LineCount();
    PrintJobResult result = RunPrintJob(
        *printer, job,
        [&](PagePrinter& pages) {
            for (int32_t n = 0; n < store.LineCount(); ++n) pages.PrintLine(store.GetLine(n));
            return true;
        },
        nullptr);
    double seconds = Now() - start;
    std::printf("pages=%d seconds=%.3f\n", result.pages, seconds);
    return result.started && result.printed ? 0 : 1;
}

BenchCommandRegistration printCommand("print", "FILE OUT.pdf", Print);

} // namespace

} // namespace tarquel::bench
