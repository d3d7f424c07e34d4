/*
 * Looks up a command's tooltip text and fits the tooltip's box into the frame's client area.
 */
#include "bars/Tooltip.h"

#include "bars/MenuHelp.h"
#include "base/StringTable.h"

#include <algorithm>

namespace tarquel {

std::string TooltipText(int command) {
    return CutToCharacters(std::string(String(command + TooltipStringOffset)), MaxTooltipLength);
}

TooltipBox PlaceTooltip(int buttonLeft, int buttonBottom, bool horizontalBar, int width, int height,
                        int clientWidth, int clientHeight) {
    TooltipBox box{buttonLeft - (horizontalBar ? 10 : 0), buttonBottom + 4, width, height};
    // With client width 300, x = 280 and width 50, the box sticks out by 30 and moves to 250.
    if (box.x + width > clientWidth) box.x -= box.x + width - clientWidth;
    if (box.y + height > clientHeight) box.y -= box.y + height - clientHeight;
    // Comes last, so an oversized box keeps its top-left corner visible.
    box.x = std::max(box.x, 0);
    box.y = std::max(box.y, 0);
    return box;
}

} // namespace tarquel
