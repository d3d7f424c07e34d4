// A document window that can write its print rows into a text file instead
// of printing them (the hex window's "in Te&xtdatei"). The print command
// looks for it on the active window.
#pragma once

#include "print/PrintRequest.h"

#include <cstdint>

namespace tarquel {

class TextFileRows {
public:
    virtual ~TextFileRows() = default;
    // Writes the rows of the range (start and end as the print dialog gave
    // them, -1 when the window computes them) to the open file fd, each
    // followed by CR LF. False when the range is empty or beyond the end of
    // the file, or a read or write failed.
    virtual bool WriteRows(PrintRange range, int32_t start, int32_t end, int fd) = 0;
};

} // namespace tarquel
