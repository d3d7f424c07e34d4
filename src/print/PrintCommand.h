// The decisions of the print command that need no window: how the request
// and the page setup are prepared from the active window, and which span and
// line-number base a print job gets.
#pragma once

#include "base/WindowKind.h"
#include "print/PrintRequest.h"
#include "settings/PageSetup.h"

#include <cstdint>

namespace tarquel {

// What the print command asks of the active document window.
struct PrintTarget {
    int kind = KindText; // a WindowKind
    bool hasBlock = false;
    int32_t blockFirstLine = 0; // from 0; text windows
    bool showsLineNumbers = false;
};

// Before the dialog (or instead of it, silent): isHex, the line-number base
// and switch, and the range. A block selects marked lines; a marked-lines
// choice left from an earlier run without a block falls back to visible rows
// (hex) or the whole file. The silent run prints the whole file, no text file.
void PreparePrint(PrintRequest& request, PageSetup& setup, const PrintTarget& target, bool silent);

// The range handed to the window's print operation: start and end (-1 when
// the window computes them), in lines from 0 or byte addresses.
struct PrintSpan { // lines (text) or byte addresses (hex)
    int64_t start = -1;
    int64_t end = -1;
};
// For the printer: a line range counts from its first line (the base becomes
// fromLine - 1), marked lines in a text window from the block's first line.
PrintSpan SpanForPrinter(const PrintRequest& request, PageSetup& setup, const PrintTarget& target);

} // namespace tarquel
