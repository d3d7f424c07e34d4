/*
 * Packs the seven grep options into bits 0 to 6 and back, so both functions must keep one order:
 * matchCase with wholeWords gives 1 + 4 = 5.
 */
#include "settings/GrepSettings.h"

namespace tarquel {

uint16_t GrepSettings::FlagBits() const {
    return static_cast<uint16_t>(matchCase | dosCharset << 1 | wholeWords << 2 | namesOnly << 3 |
                                 subdirectories << 4 | regularExpressions << 5 |
                                 extraFileInfo << 6);
}

void GrepSettings::SetFlagBits(uint32_t bits) {
    matchCase = bits & 1;
    dosCharset = bits & 2;
    wholeWords = bits & 4;
    namesOnly = bits & 8;
    subdirectories = bits & 16;
    regularExpressions = bits & 32;
    extraFileInfo = bits & 64;
}

} // namespace tarquel
