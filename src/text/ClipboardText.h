// The clipboard's text form of a block and back: a block becomes its lines
// joined by CR LF (no line end after the last), and clipboard bytes become a
// collection of lines split by the same rules as a loaded file.
#pragma once

#include "base/ClipboardService.h"
#include "text/Block.h"
#include "text/HugeStringCollection.h"

#include <memory>
#include <string>
#include <string_view>

namespace tarquel {

class LineStore;

// The clipboard bytes of a block (in the column form when column is set;
// without the result-window prefixes when resultWindow is set). False when
// the block is a one-line stream block lying wholly beyond its line's end, or
// memory runs out. An empty block gives nothing to copy: false as well (the
// caller treats "no block" before calling).
// utf8TabWidth above 0: a column block of a UTF-8 window (BlockLines.h).
bool BlockToClipboardText(const LineStore& lines, const Block& block, bool column,
                          bool resultWindow, std::string& out, int utf8TabWidth = 0);

// The clipboard text of a block as the clipboard stores it: its lines
// decoded through the window's set (oem: the OEM set) and joined by CR LF,
// written in two passes over the block without a copy of the whole text.
class BlockClipboardSource final : public ClipboardSource {
public:
    BlockClipboardSource(const LineStore& lines, const Block& block, bool column, bool resultWindow,
                         bool oem);
    // In a UTF-8 window the lines are taken as they are, and a column block
    // is a rectangle of cells with tabs every tabWidth cells (BlockLines.h).
    BlockClipboardSource(const LineStore& lines, const Block& block, bool column, bool resultWindow,
                         Charset set, int tabWidth = 8);
    // False when there is nothing to copy: an empty block, or a one-line
    // stream block lying wholly beyond its line's end.
    bool HasText() const { return valid; }
    size_t Utf8Size() override;
    void WriteUtf8(char* out) override;

private:
    const LineStore& lines;
    Block block;
    bool column;
    bool resultWindow;
    bool oem;
    bool utf8 = false;
    int utf8TabWidth = 0; // above 0 for a UTF-8 window's column block
    bool valid = false;
};

// Splits clipboard bytes into lines (CR, LF and CR LF end lines unless
// crlfOnly; text after a zero byte is ignored; a text ending with a line end
// gets an empty last line). Null when the text is empty, a line would exceed
// the line limit, or memory is short.
std::unique_ptr<HugeStringCollection> ClipboardTextToLines(std::string_view bytes, bool crlfOnly);

} // namespace tarquel
