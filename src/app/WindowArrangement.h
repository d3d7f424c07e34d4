// Where "&Untereinander", "&Nebeneinander" and "&Überlappend" put the
// document windows inside the document area (pixels, origin at the area's
// top left). Minimised windows take no part; the caller passes only the
// others, in the order they are to be placed.
#pragma once

#include <vector>

namespace tarquel {

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

// Tiling. stacked: one above the other, each the full width (190);
// otherwise side by side, each the full height (24336). When the windows
// would get thinner than minThickness, further columns (stacked) or rows
// (side by side) are used, as the platform's tiling does.
std::vector<WindowRect> TileWindows(int count, int width, int height, bool stacked,
                                    int minThickness);

// Cascade: every window nearly as large as the area, each one step (a
// title bar) lower and further right than the one before; when the steps
// would take more than a third of the area, they start again at the top.
std::vector<WindowRect> CascadeWindows(int count, int width, int height, int step);

} // namespace tarquel
