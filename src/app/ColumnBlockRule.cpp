/*
 * Tests one condition; fixedPitch and utf8 count only when switching on with a window.
 */
#include "app/ColumnBlockRule.h"

namespace tarquel {

bool ColumnBlockMaySwitch(bool columnBlockOn, bool haveWindow, bool fixedPitch, bool utf8) {
    return !haveWindow || columnBlockOn || (fixedPitch && !utf8);
}

} // namespace tarquel
