// Where to put the caret of a window just opened: a text line and column
// from 0, or a hex byte address and the number of bytes to mark there.
#pragma once

#include <cstdint>

namespace tarquel {

struct PositionRecord {
    int32_t position = 0; // text: line from 0; hex: byte address
    int16_t column = 0;   // text: column from 0; hex: bytes to mark (0 = none)
    // text: column counts what the status line counts (characters and cells
    // in a UTF-8 window, the command line's /C) rather than bytes of the line.
    bool shownColumn = false;
};

} // namespace tarquel
