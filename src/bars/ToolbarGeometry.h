// Sizes of the toolbar and where its buttons sit, in logical pixels.
#pragma once

#include "bars/ToolButtonDef.h"

#include <span>
#include <vector>

namespace tarquel {

inline constexpr int ToolPictureWidth = 19;
inline constexpr int ToolPictureHeight = 17;

struct ToolbarGeometry {
    int thickness = 0; // height of a horizontal bar
    int border = 2;
    int buttonWidth = 0;   // picture + 5
    int buttonHeight = 0;  // picture + 5
    int verticalWidth = 0; // width of a vertical bar

    // From the first button's picture size; a picture that cannot be had
    // counts as 24 x 24 (pass 0 x 0).
    static ToolbarGeometry ForPicture(int pictureWidth, int pictureHeight);
};

struct ButtonPosition {
    int x = 0, y = 0;
};

// Top-left corners of the buttons in table order: from (border + 1, border + 1)
// along the bar, each after its gap and (but the first) after the previous
// button; the other coordinate stays border + 1.
std::vector<ButtonPosition> PlaceButtons(std::span<const ToolButtonDef> table,
                                         const ToolbarGeometry& geometry, bool vertical, bool flat);

// The length a bar needs along its direction to show every button plus the
// border after the last one.
int ToolbarLength(std::span<const ToolButtonDef> table, const ToolbarGeometry& geometry,
                  bool vertical, bool flat);

} // namespace tarquel
