/*
 * Packs the nine search flags into one number and unpacks them again. Both directions must keep
 * the same bit order, or stored settings change their meaning. Higher bits are ignored: 0x205
 * gives fromCursor and matchCase.
 */
#include "settings/SearchFlags.h"

namespace tarquel {

uint16_t SearchFlags::Bits() const {
    return static_cast<uint16_t>(fromCursor | backwards << 1 | matchCase << 2 | wholeWords << 3 |
                                 dosCharset << 4 | markedTextOnly << 5 | confirmReplace << 6 |
                                 hexInput << 7 | regularExpressions << 8);
}

SearchFlags SearchFlags::FromBits(uint32_t bits) {
    SearchFlags f;
    f.fromCursor = bits & 1;
    f.backwards = bits & 2;
    f.matchCase = bits & 4;
    f.wholeWords = bits & 8;
    f.dosCharset = bits & 16;
    f.markedTextOnly = bits & 32;
    f.confirmReplace = bits & 64;
    f.hexInput = bits & 128;
    f.regularExpressions = bits & 256;
    return f;
}

} // namespace tarquel
