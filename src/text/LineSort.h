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
class Progress;
class WorkerPool;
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

enum class SortOutcome {
    Sorted,
    NoLines,   // no block, or a single line: nothing to sort
    TooLong,   // a line would grow beyond the line length limit
    NoMemory,  // refused before anything changed
    Failed,    // an editing step failed (beeped); the text is as it was
    Cancelled, // "Abbruch" in the progress window; nothing changed
};

// Sorts the items first..last of items in place, split over the threads of
// pool; the calling thread asks progress as it goes, and "Abbruch" there
// ends the sort with Cancelled before any item has moved. NoLines for an
// invalid range, NoMemory (nothing changed) when the memory for the keys
// cannot be had. The order is the same for any number of threads.
// sortedFrom, when given, receives where each item came from: item first + i
// had been item first + (*sortedFrom)[i].
SortOutcome SortItems(HugeStringCollection& items, int32_t first, int32_t last,
                      const LineOrder& order, WorkerPool& pool, Progress& progress,
                      std::vector<uint32_t>* sortedFrom = nullptr);
// The same on the calling thread alone; false unless sorted.
bool SortItems(HugeStringCollection& items, int32_t first, int32_t last, const LineOrder& order,
               std::vector<uint32_t>* sortedFrom = nullptr);
// Bytes SortItems may take for lines lines on threads threads: 34 a line
// for the cached keys and their buckets, and a fixed amount per thread for splitting the range
// (its table of bucket sizes; with the sample of keys under 1 MiB a
// thread). Lines without regard to case in a UTF-8 window take a capital
// copy of each key besides.
int64_t SortItemsMemory(int64_t lines, unsigned threads);

// The options of the "Sortieren" dialog.
struct SortOptions {
    bool ascending = true;
    bool matchCase = false;
    bool wholeLines = true; // else the marked columns of a column block
};

// Sorts the lines of the block of view. In column mode the key is the block's
// columns; with wholeLines off only the columns move, otherwise whole lines
// move; either way the sort is one undo step. Outside column mode a block
// ending at column 0 leaves its last line out.
// Whole lines are sorted on the threads of pool behind progress (see
// SortItems).
[[nodiscard]] SortOutcome SortBlockLines(TextEditing& editing, EditingView& view,
                                         const SortOptions& options, WorkerPool& pool,
                                         Progress& progress);
// The same on the calling thread alone, never cancelled.
[[nodiscard]] SortOutcome SortBlockLines(TextEditing& editing, EditingView& view,
                                         const SortOptions& options);

} // namespace tarquel
