// Where a document window hands its text lines for printing: the print
// engine implements it. Lines arrive in order, without line ends; an empty
// line arrives as an empty view.
#pragma once

#include <string_view>

namespace tarquel {

// Which text a document window hands over for printing (the print dialog's
// range).
enum class PrintRange : int {
    Document = 0,    // the whole text (so is any value not named here)
    MarkedLines = 2, // in column mode the block's columns, otherwise its lines, whole
    LineRange = 4,   // the lines first..last, whole
};

class PrintSink {
public:
    virtual ~PrintSink() = default;
    virtual void PrintLine(std::string_view line) = 0;
};

} // namespace tarquel
