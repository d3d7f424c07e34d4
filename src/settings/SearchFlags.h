// The option flags of the search commands, the part of their SearchOptions
// record that the settings keep (section "Options", key "S_FL", one bit
// each in the order of the fields from bit 0; the multiple-replace groups
// keep four of them in the same bits).
#pragma once

#include <cstdint>

namespace tarquel {

struct SearchFlags {
    bool fromCursor = false;
    bool backwards = false;
    bool matchCase = false;
    bool wholeWords = false;
    bool dosCharset = false;
    bool markedTextOnly = false;
    bool confirmReplace = false;
    bool hexInput = false;
    bool regularExpressions = false;

    bool operator==(const SearchFlags&) const = default;

    uint16_t Bits() const;
    static SearchFlags FromBits(uint32_t bits);
};

} // namespace tarquel
