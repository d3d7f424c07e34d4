/*
 * Walks a range of lines and hands out each line's share as a view. The constructor settles the
 * range once, clamped to the store, and next is the cursor: First sets it back, Next and NextLine
 * advance it. Next cuts the line in one of three forms: cells, byte columns or stream. Cut or
 * padded text lies in the member copy, so a later call may overwrite the view given before.
 */
#include "text/BlockLines.h"

#include "text/LineStore.h"

#include <algorithm>

namespace tarquel {

namespace {

// Bytes of a result-window prefix at the start of text.
int PrefixLength(std::string_view text) {
    if (text.empty()) return 0;
    // The minimum keeps the prefix within a line shorter than three bytes: "+a" gives 2.
    char c = text[0];
    return c == '*' || c == '+' || c == '-' ? static_cast<int>(std::min<size_t>(3, text.size()))
                                            : 0;
}

} // namespace

BlockLines::BlockLines(const LineStore& store, const Block* block, bool inResultWindow,
                       bool columnForm, int utf8TabWidth)
    : lines(store), resultWindow(inResultWindow) {
    if (block && !block->IsEmpty()) {
        firstLine = std::max<int32_t>(0, block->firstLine);
        lastLine = std::min<int32_t>(block->lastLine, lines.LineCount() - 1);
        column = columnForm;
        cells = column && utf8TabWidth > 0;
        if (cells) rectangle = CellBlock::Of(lines, *block, utf8TabWidth);
        firstColumn = column ? block->LeftColumn() : block->firstColumn;
        lastColumn = column ? block->RightColumn() : block->lastColumn;
        // A stream block that starts beyond its line reaches into the next lines only.
        if (!column && block->firstLine < 0) firstColumn = 0;
    } else {
        firstLine = 0;
        lastLine = lines.LineCount() - 1;
        firstColumn = 0;
        // An empty store makes lastLine -1, so Next fails at once and LineTotal gives 0.
        lastColumn = lastLine >= 0 ? lines.LineLength(lastLine) : 0;
    }
    next = firstLine;
}

bool BlockLines::First(std::string_view& line) {
    next = firstLine;
    return Next(line);
}

bool BlockLines::Next(std::string_view& line) {
    if (next > lastLine) {
        line = {};
        return false;
    }
    int32_t n = next++;
    std::string_view text = lines.GetLine(n);
    int length = static_cast<int>(text.size());
    int skip = resultWindow ? PrefixLength(text) : 0;
    if (cells) {
        Utf8CellSpan span = rectangle.SpanOf(text);
        copy.assign(static_cast<size_t>(span.padBefore), ' ');
        copy.append(
            text.substr(static_cast<size_t>(span.from), static_cast<size_t>(span.to - span.from)));
        copy.append(static_cast<size_t>(span.padAfter), ' ');
        line = copy;
        return true;
    }
    if (column) {
        int from = std::max(firstColumn, skip);
        int width = std::max(0, lastColumn - from);
        // Blanks go in first and the line's bytes over them. With columns 1 to 8, a five-byte line
        // starting with '*' in the result window has from = 3 and width = 5, so two bytes and
        // three blanks come out.
        copy.assign(static_cast<size_t>(width), ' ');
        if (from < length) {
            int take = std::min(width, length - from);
            copy.replace(0, static_cast<size_t>(take),
                         text.substr(static_cast<size_t>(from), static_cast<size_t>(take)));
        }
        line = copy;
        return true;
    }
    int from = n == firstLine ? std::min(firstColumn, length) : 0;
    int to = n == lastLine ? std::min(lastColumn, length) : length;
    from = std::max(from, skip);
    // A block that ends inside the prefix would put the end before the start; raising it gives an
    // empty line, not a negative length.
    to = std::max(to, from);
    if (from == 0 && to == length) {
        line = text; // a whole line: no copy needed
        return true;
    }
    copy.assign(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
    line = copy;
    return true;
}

} // namespace tarquel
