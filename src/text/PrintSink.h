// Where a document window hands its text lines for printing: the print
// engine implements it. Lines arrive in order, without line ends; an empty
// line arrives as an empty view.
#pragma once

#include <string_view>

namespace tarquel {

// Which text a document window hands over for printing (the print dialog's
// range, by the dialog's numbers).
enum class PrintRange : int {
    Document = 0,     // text windows: the whole text (so is any value not named here)
    VisibleRows = 0,  // the hex window: the rows on the screen
    WholeFile = 1,    // every window
    MarkedLines = 2,  // in column mode the block's columns, otherwise its lines, whole
    AddressRange = 3, // the hex window: the bytes first..last, in whole rows
    LineRange = 4,    // the lines first..last, whole
};

class PrintSink {
public:
    virtual ~PrintSink() = default;
    virtual void PrintLine(std::string_view line) = 0;
};

} // namespace tarquel
