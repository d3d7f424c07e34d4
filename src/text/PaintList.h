// What one paint of a document window produced, in drawing order per list:
// the widget fills the background, draws the lines and texts and finally
// inverts the block rectangles. Colours are 0x00BBGGRR values; NoColour asks
// for the matching system colour of the palette.
#pragma once

#include "base/Colour.h"
#include "text/ViewGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarquel {

struct TextRun {
    int x = 0; // left edge of the first character
    int y = 0; // top of the row (the widget adds the font's ascent)
    std::u16string text;
    uint32_t colour = NoColour;
    // Which system colour stands in for NoColour: the window text colour, or
    // the background colour (rare; for marks drawn in the background colour).
    bool backgroundRole = false;
    // One character with its combining marks (a UTF-8 window): drawn shaped,
    // as one piece, at x.
    bool cluster = false;
    // Above 0 (a UTF-8 window): every character from U+0080 advances its
    // cells (CharCells) times this many pixels, as the layout measured it.
    int utf8Cell = 0;
};

struct LineSegment {
    Point from;
    Point to; // drawn inclusive of both ends, one pixel wide
    uint32_t colour = NoColour;
};

// A cell area filled with its own background colour (changed bytes of a
// hex window), drawn over the texts and under the overTexts.
struct CellFill {
    Rect rect;
    uint32_t colour = NoColour;
};

struct PaintList {
    Rect clip;                        // the update rectangle that was painted
    int clipLeft = 0;                 // text, segments and inversions stay right of this x
    std::vector<TextRun> marginTexts; // the line-number column (not clipped at clipLeft)
    std::vector<LineSegment> marginLines;
    std::vector<TextRun> texts;
    std::vector<LineSegment> segments;
    std::vector<CellFill> fills;    // opaque cells over the texts
    std::vector<TextRun> overTexts; // the texts of those cells
    std::vector<Rect> inversions;   // block areas, inverted after the text

    void Clear() { *this = PaintList{}; }
};

} // namespace tarquel
