// Display options of one kind of document window, shared by all windows of
// that kind (the frame owns the records). The text editor's record also
// carries its wrap settings.
#pragma once

#include <cstdint>

namespace tarquel {

struct DisplayOptions {
    bool showNonPrintable = false; // marks for blanks, tabs and line ends (F11)
    bool bulkUpdate = false;       // text editor: caret moves only update the caret fields
    bool wrapInProgress = false;   // text editor: guard against a nested automatic wrap
    uint8_t wrapMode = 0;          // text editor: 0 none, 1 at wrapColumn, 2 at the window width
    int wrapColumn = 72;           // text editor
};

} // namespace tarquel
