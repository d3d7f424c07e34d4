// Where a document window hands its text lines for printing: the print
// engine implements it. Lines arrive in order, without line ends; an empty
// line arrives as an empty view.
#pragma once

#include <string_view>

namespace tarquel {

class PrintSink {
public:
    virtual ~PrintSink() = default;
    virtual void PrintLine(std::string_view line) = 0;
};

} // namespace tarquel
