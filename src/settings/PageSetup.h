// The one page set-up record of the program (section "Page").
#pragma once

#include <cstdint>
#include <string>

namespace tarquel {

struct PageSetup {
    // Templates with the codes &N file name, &D date, &U/&T time, &S/&P page;
    // at most 60 bytes in memory, at most 39 are read from the settings.
    std::string headerTemplate;
    std::string footerTemplate;
    uint16_t marginLeft = 0; // hundredths of a centimetre, 0..5000
    uint16_t marginTop = 0;
    uint16_t marginBottom = 0;
    int16_t printLineNumbers = 0; // 1 = print line numbers
    // Set by the print command before each print; never stored. The first
    // line is numbered lineNumberBase + 1; negative = no line numbers.
    int32_t lineNumberBase = 0;

    bool operator==(const PageSetup&) const = default;
};

} // namespace tarquel
