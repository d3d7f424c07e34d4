// A column block of a UTF-8 window: a rectangle of display cells rather
// than of byte columns, as the lines' characters differ in bytes and cells.
// The block's two corners (its columns on its first and its last line, both
// between characters) give the left and the right edge; tabs expand every
// tabWidth cells as the view draws them. Each line's part is made of the
// whole characters (clusters: a character with its combining marks) lying
// wholly inside the rectangle; a wide character or a tab cut by an edge
// stays out. Marking, copying, deleting, inserting and painting all take the
// parts this way, so no edit ever cuts a character in half.
#pragma once

#include "text/Block.h"
#include "text/LineLayout.h"

#include <string_view>

namespace tarquel {

class LineStore;

struct CellBlock {
    int left = 0;  // the first cell inside
    int right = 0; // the first cell right of the rectangle
    int tabWidth = 8;

    static CellBlock Of(const LineStore& lines, const Block& block, int tabWidth);
    Utf8CellSpan SpanOf(std::string_view line) const {
        return CellSpanOfUtf8(line, left, right, tabWidth);
    }
    // The byte column where a column insertion at the left edge goes in
    // line: after a character the edge cuts, or beyond the line's end by the
    // missing cells.
    int InsertColumnOf(std::string_view line) const {
        return ByteColumnOfDisplayUtf8(line, left, tabWidth);
    }
};

} // namespace tarquel
