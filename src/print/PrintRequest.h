// What the user asked to print, kept by the frame for the whole run: the
// range with its bounds, the font choice and the text-file output.
#pragma once

#include "text/PrintSink.h"

#include <cstdint>

namespace tarquel {

struct PrintRequest {
    bool isHex = false;          // set from the active window before the dialog opens
    bool usePrinterFont = false; // the printer's default font instead of the screen font
    bool toTextFile = false;     // hex window: rows into a text file; cleared per dialog
    PrintRange range = PrintRange::VisibleRows;
    int32_t fromLine = 0; // counted from 1, as typed
    int32_t toLine = 0;
    int64_t fromAddress = 0; // byte offsets from 0 (a file may pass 4 GiB)
    int64_t toAddress = 0;
};

} // namespace tarquel
