/*
 * Derives the bar's sizes from the picture size and walks a button table to place each button.
 * ToolbarLength builds on PlaceButtons, so length and positions agree as long as both get the same
 * arguments.
 */
#include "bars/ToolbarGeometry.h"

namespace tarquel {

ToolbarGeometry ToolbarGeometry::ForPicture(int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) pictureWidth = pictureHeight = 24;
    ToolbarGeometry g;
    // A 19 x 17 picture gives thickness 28, buttons of 24 x 22 and a vertical width of 30.
    g.thickness = pictureHeight + 11;
    g.border = 2;
    g.buttonWidth = pictureWidth + 5;
    g.buttonHeight = pictureHeight + 5;
    g.verticalWidth = g.buttonWidth + 6;
    return g;
}

std::vector<ButtonPosition> PlaceButtons(std::span<const ToolButtonDef> table,
                                         const ToolbarGeometry& g, bool vertical, bool flat) {
    std::vector<ButtonPosition> positions;
    positions.reserve(table.size());
    const int start = g.border + 1;
    int along = start;
    for (size_t i = 0; i < table.size(); ++i) {
        along += ButtonSpace(table[i], flat);
        // With that size, flat and horizontal, the three-button table starts at 3 and puts its
        // buttons at x = 15, 39 and 63.
        if (i > 0) along += vertical ? g.buttonHeight : g.buttonWidth;
        positions.push_back(vertical ? ButtonPosition{start, along} : ButtonPosition{along, start});
    }
    return positions;
}

int ToolbarLength(std::span<const ToolButtonDef> table, const ToolbarGeometry& g, bool vertical,
                  bool flat) {
    // back() needs at least one position, so an empty table returns just the two margins.
    if (table.empty()) return 2 * (g.border + 1);
    const ButtonPosition last = PlaceButtons(table, g, vertical, flat).back();
    return (vertical ? last.y + g.buttonHeight : last.x + g.buttonWidth) + g.border + 1;
}

} // namespace tarquel
