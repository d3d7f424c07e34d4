// Scroll state of a document window. Positions and ranges are in characters
// (x) and lines (y); units are pixels per character and per line. A range is
// the largest position, so a range of 1 allows the positions 0 and 1.
#pragma once

#include <cstdint>

namespace tarquel {

struct EditorScroller {
    int32_t xPos = 0;
    int64_t yPos = 0; // lines are 64-bit: a hex window shows files of any size
    int32_t xRange = 1;
    int64_t yRange = 1;
    int xUnit = 8;
    int yUnit = 16;
    int xLine = 1;
    int yLine = 1;
    int xPage = 1; // whole characters per client width, at least 1
    int yPage = 1; // whole lines per client height, at least 1
    bool autoMode = true;
    bool trackMode = true;
    bool autoOrigin = false;
    bool hasHorizontalBar = true;
    bool hasVerticalBar = true;

    // Page sizes for a client area of this size in pixels.
    void SetPages(int clientWidth, int clientHeight) {
        xPage = xUnit > 0 && clientWidth / xUnit > 0 ? clientWidth / xUnit : 1;
        yPage = yUnit > 0 && clientHeight / yUnit > 0 ? clientHeight / yUnit : 1;
    }
};

} // namespace tarquel
