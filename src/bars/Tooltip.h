// The toolbar's tooltip: its text and where it goes.
#pragma once

#include <string>

namespace tarquel {

inline constexpr int TooltipStringOffset = 1000; // tooltip of command n = string n + 1000
inline constexpr int MaxTooltipLength = 40;      // characters

// String command + 1000 cut to 40 characters; empty = no tooltip.
std::string TooltipText(int command);

struct TooltipBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// A tooltip of width x height for the button whose left edge and bottom edge
// (exclusive) are given in the frame's client coordinates: below the button,
// 10 pixels further left on a horizontal bar, 4 pixels down; moved left or up
// by what would stick out of the client area, but never past its top-left.
TooltipBox PlaceTooltip(int buttonLeft, int buttonBottom, bool horizontalBar, int width, int height,
                        int clientWidth, int clientHeight);

} // namespace tarquel
