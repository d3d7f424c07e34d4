/*
 * Finds the anchor by comparing the old caret with First(); a caret at neither end leaves First()
 * as the anchor.
 */
#include "text/Block.h"

namespace tarquel {

Block ExtendBlock(const Block& block, TextPosition oldCaret, TextPosition newCaret, bool column) {
    TextPosition anchor = oldCaret;
    if (!block.IsEmpty()) anchor = oldCaret == block.First() ? block.Last() : block.First();
    return column ? Block::Spanned(anchor, newCaret) : Block::Between(anchor, newCaret);
}

} // namespace tarquel
