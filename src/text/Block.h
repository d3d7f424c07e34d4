// The marked range of a text view. A block is empty when both ends coincide
// (firstLine == lastLine and firstColumn == lastColumn); firstLine <= lastLine
// always holds.
//
// Stream block: the text from (firstLine, firstColumn) up to, not including,
// (lastLine, lastColumn), line ends inside it included.
// Column block: lines firstLine..lastLine, in each the bytes from the smaller
// to the larger of the two columns; the columns belong to the first and the
// last line (they are the two corners the block was spanned by). In a UTF-8
// window the corners span a rectangle of display cells instead, whose part
// in each line starts at a byte column of its own (CellBlock.h).
#pragma once

#include "text/TextPosition.h"

#include <algorithm>
#include <cstdint>

namespace tarquel {

struct Block {
    int32_t firstLine = 0;
    int32_t lastLine = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    bool IsEmpty() const { return firstLine == lastLine && firstColumn == lastColumn; }
    TextPosition First() const { return {firstLine, firstColumn}; }
    TextPosition Last() const { return {lastLine, lastColumn}; }
    int LeftColumn() const { return std::min(firstColumn, lastColumn); }
    int RightColumn() const { return std::max(firstColumn, lastColumn); }
    bool operator==(const Block&) const = default;

    // An empty block at position.
    static Block At(TextPosition position) {
        return {position.line, position.line, position.column, position.column};
    }
    // The stream block between two positions in either order.
    static Block Between(TextPosition a, TextPosition b) {
        if (b < a) std::swap(a, b);
        return {a.line, b.line, a.column, b.column};
    }
    // The column block spanned by two corners: ordered by line, each column
    // staying with its corner.
    static Block Spanned(TextPosition a, TextPosition b) {
        if (b.line < a.line) std::swap(a, b);
        return {a.line, b.line, a.column, b.column};
    }
};

// The block after the caret moved from oldCaret to newCaret with the block's
// other end held: the end lying at oldCaret follows the caret, the other end
// (the anchor) stays; without a block the anchor is oldCaret. Column blocks
// are kept as the rectangle spanned by anchor and caret.
Block ExtendBlock(const Block& block, TextPosition oldCaret, TextPosition newCaret, bool column);

} // namespace tarquel
