/*
 * Measures each corner in display cells on its own line, then sorts the two, as the lower corner
 * may lie further left.
 */
#include "text/CellBlock.h"

#include "text/LineStore.h"

#include <algorithm>

namespace tarquel {

CellBlock CellBlock::Of(const LineStore& lines, const Block& block, int tabWidth) {
    int first = DisplayColumnOfUtf8(lines.GetLine(block.firstLine), block.firstColumn, tabWidth);
    int last = DisplayColumnOfUtf8(lines.GetLine(block.lastLine), block.lastColumn, tabWidth);
    return {std::min(first, last), std::max(first, last), tabWidth};
}

} // namespace tarquel
