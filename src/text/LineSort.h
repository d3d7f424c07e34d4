// Sorting lines: the whole lines of a range of a collection by their bytes
// (or by the bytes of a column range of each line), ascending or descending,
// with or without regard to case. Equal lines keep their order (the sort is
// stable). The comparison runs on cached key prefixes: the first bytes of
// every key are packed big-endian into an integer once, so that most
// comparisons never touch the lines themselves.
//
// SortBlockLines is the editor's "Sortieren" on the marked lines or columns.
#pragma once

#include "text/CellBlock.h"
#include "text/HugeStringCollection.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarquel {

class EditingView;
class TextEditing;

struct LineOrder {
    bool descending = false;
    // Off: letters compare by their capital form in the character set below.
    bool matchCase = false;
    bool oem = false;
    // A UTF-8 window: without matchCase, letters compare by the capital form
    // of their character (the code-page tables would part the bytes of one).
    bool utf8 = false;
    // The key of each line: its bytes from keyColumn, at most keyLength of
    // them (-1: to the line's end). A line whose key starts at or beyond its
    // end, or an empty line, has an empty key, which sorts before any other.
    int keyColumn = 0;
    int keyLength = -1;
    // A UTF-8 window's column block (not owned): the key of each line is its
    // part of the rectangle of cells instead (keyColumn and keyLength unused).
    const CellBlock* cells = nullptr;
};

// Compares two keys as the sort does (negative, 0, positive), the order's
// direction included.
int CompareLines(std::string_view a, std::string_view b, const LineOrder& order);

// Sorts the items first..last of items in place. False, with nothing
// changed, when the range is invalid or the memory for the keys cannot be had.
// sortedFrom, when given, receives where each item came from: item first + i
// had been item first + (*sortedFrom)[i].
bool SortItems(HugeStringCollection& items, int32_t first, int32_t last, const LineOrder& order,
               std::vector<uint32_t>* sortedFrom = nullptr);

// The options of the "Sortieren" dialog.
struct SortOptions {
    bool ascending = true;
    bool matchCase = false;
    bool wholeLines = true; // else the marked columns of a column block
};

enum class SortOutcome {
    Sorted,
    NoLines,  // no block, or a single line: nothing to sort
    TooLong,  // a line would grow beyond the line length limit
    NoMemory, // refused before anything changed
    Failed,   // an editing step failed (beeped); the text is as it was
};

// Sorts the lines of the block of view. In column mode the key is the block's
// columns; with wholeLines off only the columns move, otherwise whole lines
// move; either way the sort is one undo step. Outside column mode a block
// ending at column 0 leaves its last line out.
[[nodiscard]] SortOutcome SortBlockLines(TextEditing& editing, EditingView& view,
                                         const SortOptions& options);

} // namespace tarquel
