// When "Spaltenblock" may switch: off always; on only without a window or
// in an active window with a fixed-pitch font that is not in UTF-8 mode
// (columns of a proportional font or of multi-byte characters do not line
// up). The frame refuses with message 74 otherwise.
#pragma once

namespace tarquel {

// fixedPitch and utf8: of the active window's core (false without one).
bool ColumnBlockMaySwitch(bool columnBlockOn, bool haveWindow, bool fixedPitch, bool utf8);

} // namespace tarquel
