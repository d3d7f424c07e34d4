// The text of a block, or of the whole document, line by line: for copying,
// saving a block, printing and sorting. It is a LineSource, so the save path
// can write it directly.
//
// Without a block (null or empty) the whole document is given as a stream.
// Stream block: the first line from firstColumn (up to lastColumn on a
// one-line block), the lines between whole, the last line up to lastColumn;
// columns beyond a line's end count as its end. Column block: every line
// gives exactly right - left bytes, padded with blanks; in a UTF-8 window
// (utf8TabWidth above 0, the view's tab width) every line gives its part of
// the rectangle of cells (CellBlock.h) with a blank for each cell of the
// rectangle that no whole character fills. In the search result
// window a line starting with '*', '+' or '-' has a three-byte prefix that
// never belongs to the text (block columns still count it).
#pragma once

#include "text/Block.h"
#include "text/CellBlock.h"
#include "text/LineSource.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarquel {

class LineStore;

class BlockLines final : public LineSource {
public:
    BlockLines(const LineStore& lines, const Block* block, bool resultWindow, bool column,
               int utf8TabWidth = 0);

    // Restarts at the first line. False when there is none.
    bool First(std::string_view& line);
    // The next line (a null or empty view for an empty line); false at the end.
    // A view stays valid until the next call and while the store is unchanged.
    bool Next(std::string_view& line);
    bool NextLine(std::string_view& line) override { return Next(line); }
    bool AtEnd() const { return next > lastLine; }

private:
    const LineStore& lines;
    int32_t firstLine = 0;
    int32_t lastLine = -1;
    int firstColumn = 0;
    int lastColumn = 0;
    bool column = false;
    bool cells = false; // a UTF-8 window's column block
    CellBlock rectangle;
    bool resultWindow = false;
    int32_t next = 0;
    std::string copy; // the padded or cut copy handed out last
};

} // namespace tarquel
