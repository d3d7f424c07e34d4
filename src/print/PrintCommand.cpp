/*
 * Settles what a print run covers in two steps: the request is first fitted to the active window,
 * then, once it is final, turned into a start and end for the printer. Both steps also write the
 * line-number base into the page setup.
 */
#include "print/PrintCommand.h"

namespace tarquel {

void PreparePrint(PrintRequest& request, PageSetup& setup, const PrintTarget& target, bool silent) {
    request.isHex = target.kind == KindHex;
    if (request.isHex) {
        setup.lineNumberBase = -1;
    } else {
        setup.lineNumberBase = 0;
        setup.printLineNumbers = target.kind == KindText && target.showsLineNumbers ? 1 : 0;
    }
    if (target.hasBlock)
        request.range = PrintRange::MarkedLines;
    else if (request.range == PrintRange::MarkedLines)
        request.range = request.isHex ? PrintRange::VisibleRows : PrintRange::WholeFile;
    // Comes last so that a silent run overrides a marked block.
    if (silent) {
        request.range = PrintRange::WholeFile;
        request.toTextFile = false;
    }
}

PrintSpan SpanForPrinter(const PrintRequest& request, PageSetup& setup, const PrintTarget& target) {
    PrintSpan span;
    if (request.isHex && request.range == PrintRange::AddressRange) {
        span.start = request.fromAddress;
        span.end = request.toAddress;
    } else if (!request.isHex && request.range == PrintRange::LineRange) {
        span.start = request.fromLine - 1;
        span.end = request.toLine - 1;
        setup.lineNumberBase = request.fromLine - 1;
    } else if (request.range == PrintRange::MarkedLines && !request.isHex) {
        setup.lineNumberBase = target.blockFirstLine;
    }
    return span;
}

} // namespace tarquel
