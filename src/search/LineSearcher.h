// Walks the lines of a document from a line and column towards the end of a
// range, one line at a time and without copying it. Hits never span two
// lines. The search never wraps around: it ends at the range's end (the
// document's end or start, or the end of the marked range).
#pragma once

#include "search/BufferSearcher.h"

#include <cstdint>

namespace tarquel {

class LineStore;

class LineSearcher : public BufferSearcher {
public:
    // endLine or endColumn below 0: to the document's end, that is forwards
    // the last line and its length, backwards line 0, column 0. The store
    // must outlive the searcher.
    LineSearcher(const LineStore& lines, std::string_view pattern, int32_t endLine, int endColumn,
                 bool matchCase, bool backwards, bool oem, bool wholeWords, bool regex,
                 bool utf8 = false);

    // From (line, column): forwards a hit may start at the column, backwards
    // it must start before it (a plain hit must also end before it). On a hit
    // true with its line, column (forwards its first byte, backwards its last)
    // and length; false when there is none inside the range.
    virtual bool FindNextInLines(int32_t& line, int& column, int& hitLength);

    // A replacement on the range's end line changed the bytes before the
    // end by delta: the end moves with the text it stood at.
    void ShiftEnd(int32_t line, int delta) {
        if (!backwards && line == endLine) endColumn += delta;
    }
    int32_t EndLine() const { return endLine; }
    int EndColumn() const { return endColumn; }

private:
    // The hit on one line's text from column (see FindNextInLines); its
    // first byte and length, or false.
    bool SearchLine(std::string_view text, int column, bool wholeLine, int& start, int& length);
    // Forwards through lines first..last, the first from firstColumn on,
    // the others whole (firstColumn only for plain search): line number, first byte and
    // length of the first hit, or false (also when an expression proved too
    // costly). Lines loaded from a file lie in a chunk one after another,
    // separated by their line ends only; such a run is scanned as one
    // buffer and a candidate is mapped back to its line, where it must lie
    // wholly inside and pass the word test on the line's own bytes.
    bool ScanLinesForward(int32_t first, int firstColumn, int32_t last, int32_t& line, int& start,
                          int& length);
    // A candidate wholly inside one line at column: whether it is a hit
    // (for an expression: the line's first hit, into start and length).
    bool Accept(std::string_view text, int column, int& start, int& length);

    const LineStore& lines;
    int32_t endLine = 0;
    int endColumn = 0;
};

} // namespace tarquel
