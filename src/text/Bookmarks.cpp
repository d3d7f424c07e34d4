/*
 * Holds positions in a fixed array and shifts them after edits. Both Adjust methods leave marks
 * before the edit alone, move those behind it, and on removal pull those inside it to its start.
 */
#include "text/Bookmarks.h"

namespace tarquel {

void Bookmarks::Set(int n, TextPosition position) {
    if (n >= 0 && n < Count) marks[static_cast<size_t>(n)] = position;
}

TextPosition Bookmarks::Get(int n) const {
    return n >= 0 && n < Count ? marks[static_cast<size_t>(n)] : NoPosition;
}

void Bookmarks::AdjustStream(bool insertion, TextPosition start, TextPosition end) {
    int32_t lineDelta = end.line - start.line;
    for (TextPosition& mark : marks) {
        // A mark exactly at start moves with an insertion; unset marks are skipped by their
        // negative line.
        if (mark.line < 0 || mark < start) continue;
        if (insertion) {
            if (mark.line == start.line) mark.column += end.column - start.column;
            mark.line += lineDelta;
        } else if (mark < end) {
            mark = start; // inside the removed text
        } else {
            if (mark.line == end.line) mark.column = start.column + (mark.column - end.column);
            mark.line -= lineDelta;
        }
    }
}

void Bookmarks::AdjustColumn(bool insertion, int32_t firstLine, int32_t lineCount, int column,
                             std::span<const uint16_t> columns, std::span<const uint16_t> pads,
                             std::span<const uint16_t> lengths, int uniformLength) {
    for (TextPosition& mark : marks) {
        if (mark.line < firstLine || mark.line >= firstLine + lineCount) continue;
        size_t i = static_cast<size_t>(mark.line - firstLine);
        int pad = i < pads.size() ? pads[i] : 0;
        int length = lengths.empty() ? uniformLength : (i < lengths.size() ? lengths[i] : 0);
        // With column 10, pad 2 and length 4 the edit covers bytes 8 to 13: removal takes a mark
        // at 14 to 8, insertion one at 8 to 14.
        int start = (i < columns.size() ? columns[i] : column) - pad;
        int width = pad + length;
        if (width <= 0 || mark.column < start) continue;
        if (insertion)
            mark.column += width;
        else if (mark.column >= start + width)
            mark.column -= width;
        else
            mark.column = start;
    }
}

} // namespace tarquel
