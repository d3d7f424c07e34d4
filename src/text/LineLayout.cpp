#include "text/LineLayout.h"

#include "base/Utf8.h"

#include <algorithm>

namespace tarquel {

namespace {

// Cells of the cluster at line[at] and where the next one starts; a cluster
// is a character with the zero-width characters after it (as in Utf8.h).
// Only a lead byte from 0xCC on can start a zero-width character (U+0300 is
// the first), which keeps ASCII and most letters on the fast path.
inline bool MayBeZeroWidth(std::string_view line, size_t at) {
    return at < line.size() && static_cast<unsigned char>(line[at]) >= 0xCC;
}

// DecodeUtf8 with the two- and three-byte forms of the BMP done in line.
inline Utf8Char Decode(std::string_view line, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(line[i]); };
    unsigned char c = byte(at);
    if (c >= 0xC2 && c < 0xE0 && at + 1 < line.size() && (byte(at + 1) & 0xC0) == 0x80)
        return {static_cast<char32_t>(((c & 0x1F) << 6) | (byte(at + 1) & 0x3F)), 2};
    if (c >= 0xE1 && c < 0xF0 && c != 0xED && at + 2 < line.size() &&
        (byte(at + 1) & 0xC0) == 0x80 && (byte(at + 2) & 0xC0) == 0x80)
        return {static_cast<char32_t>(((c & 0x0F) << 12) | ((byte(at + 1) & 0x3F) << 6) |
                                      (byte(at + 2) & 0x3F)),
                3};
    return DecodeUtf8(line, at);
}

// Where the zero-width characters from `next` on end.
inline size_t AfterMarks(std::string_view line, size_t next) {
    while (MayBeZeroWidth(line, next)) {
        Utf8Char mark = Decode(line, next);
        if (mark.codePoint == InvalidUtf8 || CharCells(mark.codePoint) != 0) break;
        next += static_cast<size_t>(mark.length);
    }
    return next;
}

int SlowClusterCells(std::string_view line, size_t at, size_t& next) {
    unsigned char c = static_cast<unsigned char>(line[at]);
    int cells = 1;
    if (c < 0x80) {
        next = at + 1;
    } else {
        Utf8Char ch = Decode(line, at);
        next = at + static_cast<size_t>(ch.length);
        cells = CharCells(ch.codePoint);
    }
    next = AfterMarks(line, next);
    return cells;
}

// ASCII and the two-byte characters below U+0300 (one cell each) are done
// in line when no mark follows them, as in LineLayout::ClusterAdvance.
inline int ClusterCells(std::string_view line, size_t at, size_t& next) {
    unsigned char c = static_cast<unsigned char>(line[at]);
    size_t after = at + 1;
    if (c >= 0x80) {
        if (c < 0xC2 || c >= 0xCC || after >= line.size() ||
            (static_cast<unsigned char>(line[after]) & 0xC0) != 0x80)
            return SlowClusterCells(line, at, next);
        ++after;
    }
    if (MayBeZeroWidth(line, after)) return SlowClusterCells(line, at, next);
    next = after;
    return 1;
}

// Cells of the character at line[at] (0 for a zero-width one, 1 for an
// invalid byte), and its length in bytes. Summed over the characters of a
// stretch this gives what the clusters of that stretch sum to, as a mark
// adds nothing to its cluster; so Extent and DisplayColumnOfUtf8 need not
// find clusters.
inline int CharCellsAt(std::string_view line, size_t at, size_t& length) {
    unsigned char c = static_cast<unsigned char>(line[at]);
    if (c >= 0xC2 && c < 0xCC && at + 1 < line.size() &&
        (static_cast<unsigned char>(line[at + 1]) & 0xC0) == 0x80) {
        length = 2; // below U+0300: one cell
        return 1;
    }
    Utf8Char ch = Decode(line, at);
    length = static_cast<size_t>(ch.length);
    return CharCells(ch.codePoint);
}

} // namespace

int LineLayout::SlowCharCells(std::string_view line, size_t at, size_t& next) {
    size_t length = 1;
    int cells = CharCellsAt(line, at, length);
    next = at + length;
    return cells;
}

int LineLayout::SlowClusterAdvance(std::string_view line, size_t at, int x, size_t& next) const {
    unsigned char c = static_cast<unsigned char>(line[at]);
    int cells = SlowClusterCells(line, at, next);
    if (c == '\t') return NextTabStop(x) - x;
    return c < 0x80 ? advances[c] : cells * utf8Cell;
}

int LineLayout::Extent(std::string_view line, size_t count) const {
    count = std::min(count, line.size());
    if (utf8Cell > 0) {
        int x = 0;
        for (size_t i = 0; i < count;) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            if (c < 0x80) {
                x = c == '\t' ? NextTabStop(x) : x + advances[c];
                ++i;
            } else {
                size_t length = 1;
                x += CharCellsAt(line, i, length) * utf8Cell;
                i += length;
            }
        }
        return x;
    }
    int x = 0;
    for (size_t i = 0; i < count; ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        x = c == '\t' ? NextTabStop(x) : x + advances[c];
    }
    return x;
}

int LineLayout::Utf8ExtentAndColumn(std::string_view line, size_t count, int tabWidth,
                                    int& display) const {
    count = std::min(count, line.size());
    if (tabWidth < 1) tabWidth = 1;
    int x = 0;
    int d = 0;
    for (size_t i = 0; i < count;) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x80) {
            if (c == '\t') {
                x = NextTabStop(x);
                d = (d / tabWidth + 1) * tabWidth;
            } else {
                x += advances[c];
                ++d;
            }
            ++i;
        } else {
            size_t length = 1;
            int cells = CharCellsAt(line, i, length);
            x += cells * utf8Cell;
            d += cells;
            i += length;
        }
    }
    display = d;
    return x;
}

size_t LineLayout::CountAtPixel(std::string_view line, int x) const {
    int extent = 0;
    if (utf8Cell > 0) {
        size_t next = 0;
        for (size_t i = 0; i < line.size(); i = next) {
            if (extent >= x) return i;
            extent += ClusterAdvance(line, i, extent, next);
        }
        return line.size();
    }
    for (size_t i = 0; i < line.size(); ++i) {
        if (extent >= x) return i;
        unsigned char c = static_cast<unsigned char>(line[i]);
        extent = c == '\t' ? NextTabStop(extent) : extent + advances[c];
    }
    return line.size();
}

size_t LineLayout::NearestCount(std::string_view line, int x) const {
    int extent = 0;
    if (utf8Cell > 0) {
        size_t next = 0;
        for (size_t i = 0; i < line.size(); i = next) {
            int end = extent + ClusterAdvance(line, i, extent, next);
            if (x < end) return x - extent < end - x ? i : next;
            extent = end;
        }
        return line.size();
    }
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        int next = c == '\t' ? NextTabStop(extent) : extent + advances[c];
        if (x < next) return x - extent < next - x ? i : i + 1;
        extent = next;
    }
    return line.size();
}

int DisplayColumnOf(std::string_view line, int byteColumn, int tabWidth) {
    if (byteColumn <= 0) return 0;
    if (tabWidth < 1) tabWidth = 1;
    size_t inside = std::min(static_cast<size_t>(byteColumn), line.size());
    int d = 0;
    for (size_t i = 0; i < inside; ++i) d = line[i] == '\t' ? (d / tabWidth + 1) * tabWidth : d + 1;
    return d + (byteColumn - static_cast<int>(inside));
}

int ByteColumnOfDisplay(std::string_view line, int displayColumn, int tabWidth) {
    if (displayColumn <= 0) return 0;
    if (tabWidth < 1) tabWidth = 1;
    int d = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (d >= displayColumn) return static_cast<int>(i);
        d = line[i] == '\t' ? (d / tabWidth + 1) * tabWidth : d + 1;
    }
    if (d >= displayColumn) return static_cast<int>(line.size());
    return static_cast<int>(line.size()) + (displayColumn - d);
}

int DisplayColumnOfUtf8(std::string_view line, int byteColumn, int tabWidth) {
    if (byteColumn <= 0) return 0;
    if (tabWidth < 1) tabWidth = 1;
    size_t inside = std::min(static_cast<size_t>(byteColumn), line.size());
    int d = 0;
    // Marks after a tab belong to it, as in the clusters of Utf8.h; summed
    // character by character they add nothing either way.
    for (size_t i = 0; i < inside;) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x80) {
            d = c == '\t' ? (d / tabWidth + 1) * tabWidth : d + 1;
            ++i;
        } else {
            size_t length = 1;
            d += CharCellsAt(line, i, length);
            i += length;
        }
    }
    int length = static_cast<int>(line.size());
    return byteColumn > length ? d + (byteColumn - length) : d;
}

int ByteColumnOfDisplayUtf8(std::string_view line, int displayColumn, int tabWidth) {
    if (displayColumn <= 0) return 0;
    if (tabWidth < 1) tabWidth = 1;
    int d = 0;
    size_t i = 0;
    const size_t size = line.size();
    while (i < size) {
        if (d >= displayColumn) return static_cast<int>(i);
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '\t') {
            // Marks after a tab belong to it, as in the clusters of Utf8.h.
            d = (d / tabWidth + 1) * tabWidth;
            i = AfterMarks(line, i + 1);
        } else if (c < 0x80 && (i + 1 == size || static_cast<unsigned char>(line[i + 1]) < 0xCC)) {
            ++d;
            ++i;
        } else {
            d += ClusterCells(line, i, i);
        }
    }
    if (d >= displayColumn) return static_cast<int>(line.size());
    return static_cast<int>(line.size()) + (displayColumn - d);
}

namespace {

// The cells of the cluster (or tab) at line[at] when it starts at display
// column d, and where the next one starts.
inline int CellsAt(std::string_view line, size_t& at, int d, int tabWidth) {
    if (line[at] == '\t') {
        at = AfterMarks(line, at + 1);
        return (d / tabWidth + 1) * tabWidth - d;
    }
    return ClusterCells(line, at, at);
}

} // namespace

int ByteColumnBeforeDisplayUtf8(std::string_view line, int displayColumn, int tabWidth) {
    if (displayColumn <= 0) return 0;
    if (tabWidth < 1) tabWidth = 1;
    int d = 0;
    size_t i = 0;
    while (i < line.size()) {
        size_t next = i;
        int cells = CellsAt(line, next, d, tabWidth);
        if (d + cells > displayColumn) return static_cast<int>(i);
        d += cells;
        i = next;
    }
    return static_cast<int>(line.size()) + (displayColumn - d);
}

Utf8CellSpan CellSpanOfUtf8(std::string_view line, int leftCell, int rightCell, int tabWidth) {
    if (tabWidth < 1) tabWidth = 1;
    leftCell = std::max(0, leftCell);
    rightCell = std::max(leftCell, rightCell);
    Utf8CellSpan span;
    int d = 0;
    size_t i = 0;
    // The first cluster starting at or right of the left edge.
    while (i < line.size() && d < leftCell) d += CellsAt(line, i, d, tabWidth);
    span.from = static_cast<int>(i);
    if (d < leftCell) d = leftCell; // the line ends left of the block
    span.padBefore = std::min(d, rightCell) - leftCell;
    // The clusters that end at or left of the right edge (a zero-width one
    // only while it stands left of it).
    while (i < line.size() && d < rightCell) {
        size_t next = i;
        int cells = CellsAt(line, next, d, tabWidth);
        if (d + cells > rightCell) break;
        d += cells;
        i = next;
    }
    span.to = static_cast<int>(i);
    span.padAfter = rightCell - std::max(std::min(d, rightCell), leftCell + span.padBefore);
    return span;
}

} // namespace tarquel
