// Tab expansion of one line of bytes: pixel extents with tab stops every
// tabPixels from the line's start, and the mapping between byte columns and
// display columns (tabs expanded to tabWidth characters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarquel {

class LineLayout {
public:
    // advances: the pixel advance of each of the 256 bytes (not owned; it
    // must outlive the layout). A tab distance below 1 pixel counts as 1.
    // utf8Cell above 0 reads the line as UTF-8: the counts stop only
    // between clusters (see Utf8.h), ASCII takes its advance and any other
    // character its cells (CharCells) times utf8Cell pixels.
    LineLayout(const int* advances, int tabPixels, int utf8Cell = 0)
        : advances(advances), tabPixels(tabPixels > 0 ? tabPixels : 1), utf8Cell(utf8Cell) {}

    // The x a tab at pixel x advances to: the next stop strictly right of x.
    int NextTabStop(int x) const { return (x / tabPixels + 1) * tabPixels; }
    // Pixel width of the first count bytes of line (count beyond the end = the whole line).
    int Extent(std::string_view line, size_t count) const;
    int Extent(std::string_view line) const { return Extent(line, line.size()); }
    // UTF-8: Extent(line, count) and, in display, DisplayColumnOfUtf8(line,
    // count, tabWidth), measured in one pass (count within the line).
    int Utf8ExtentAndColumn(std::string_view line, size_t count, int tabWidth, int& display) const;
    // The smallest count of bytes whose extent reaches x (at most the length).
    size_t CountAtPixel(std::string_view line, int x) const;
    // The character boundary nearest to x: the count of bytes before the
    // character that x lies in, or after it when x lies in its right half
    // (a tab counts as one character). The length when x lies beyond the end.
    size_t NearestCount(std::string_view line, int x) const;

    // UTF-8: the pixel advance of the cluster at line[at] (tabs included,
    // from pixel x), and where the next cluster starts.
    // ASCII and the two-byte characters below U+0300 (Latin letters with
    // umlauts and accents: one cell, never zero-width) are done in line
    // when no combining mark follows; a mark needs a lead byte from 0xCC on.
    int ClusterAdvance(std::string_view line, size_t at, int x, size_t& next) const {
        auto byte = [&](size_t i) { return static_cast<unsigned char>(line[i]); };
        unsigned char c = byte(at);
        if (c < 0x80) {
            if (at + 1 >= line.size() || byte(at + 1) < 0xCC) {
                next = at + 1;
                return c == '\t' ? NextTabStop(x) - x : advances[c];
            }
        } else if (c >= 0xC2 && c < 0xCC && at + 1 < line.size() && (byte(at + 1) & 0xC0) == 0x80 &&
                   (at + 2 >= line.size() || byte(at + 2) < 0xCC)) {
            next = at + 2;
            return utf8Cell;
        }
        return SlowClusterAdvance(line, at, x, next);
    }

    // UTF-8: the pixel advance of the character at line[at] other than a tab
    // (0 for a zero-width one), and where the next character starts. Summed
    // over the characters of a stretch it gives what ClusterAdvance sums to
    // over its clusters, as a mark adds nothing to its cluster.
    int CharAdvance(std::string_view line, size_t at, size_t& next) const {
        unsigned char c = static_cast<unsigned char>(line[at]);
        if (c < 0x80) {
            next = at + 1;
            return advances[c];
        }
        return SlowCharCells(line, at, next) * utf8Cell;
    }

private:
    static int SlowCharCells(std::string_view line, size_t at, size_t& next);
    int SlowClusterAdvance(std::string_view line, size_t at, int x, size_t& next) const;

    const int* advances;
    int tabPixels;
    int utf8Cell;
};

// Display column of byte column k (fixed-pitch fonts): a tab advances to the
// next multiple of tabWidth, every other byte counts 1, and columns beyond the
// line's end count 1 each.
int DisplayColumnOf(std::string_view line, int byteColumn, int tabWidth);
// The smallest byte column whose display column is at least displayColumn.
int ByteColumnOfDisplay(std::string_view line, int displayColumn, int tabWidth);
// The same for a UTF-8 line: a cluster counts its cells (a wide character
// 2), and the byte column found is always a cluster's start.
int DisplayColumnOfUtf8(std::string_view line, int byteColumn, int tabWidth);
int ByteColumnOfDisplayUtf8(std::string_view line, int displayColumn, int tabWidth);
// The largest byte column whose display column is at most displayColumn
// (a cluster's start, or the line's end): the counterpart of
// ByteColumnOfDisplayUtf8 that never takes a character reaching past it.
// Beyond the line's end it counts 1 per column, as the other does.
int ByteColumnBeforeDisplayUtf8(std::string_view line, int displayColumn, int tabWidth);

// A UTF-8 line's part of a column block, the rectangle of display cells
// [leftCell, rightCell): the clusters lying wholly inside it. A cluster cut
// by an edge (a wide character, a tab) stays out, so the part's bytes start
// at ByteColumnOfDisplayUtf8(leftCell) and end at
// ByteColumnBeforeDisplayUtf8(rightCell), both within the line. padBefore
// and padAfter count the cells of the rectangle on either side of the part
// that no whole cluster fills (a cut character's cells, the cells beyond
// the line's end), so that padBefore + the part's cells + padAfter is always
// rightCell - leftCell.
struct Utf8CellSpan {
    int from = 0;
    int to = 0;
    int padBefore = 0;
    int padAfter = 0;
    bool operator==(const Utf8CellSpan&) const = default;
};
Utf8CellSpan CellSpanOfUtf8(std::string_view line, int leftCell, int rightCell, int tabWidth);

} // namespace tarquel
