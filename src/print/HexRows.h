// The rows of the hex window as they are printed or written to a text file:
// the row format of the window, the span a print range covers (rounded out to
// whole rows, cut at the end of the file), and the walk over that span.
#pragma once

#include "print/PrintRequest.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tarquel {

class PrintSink;

struct HexRowFormat {
    int bytesPerLine = 16;      // 16, or 64 in the text-block mode
    bool allCharacters = false; // every non-zero byte shows as itself
    // Rows for a text file: with allCharacters, carriage returns and line
    // feeds show as "." so that every row stays one line.
    bool forTextFile = false;
};

// One row: "%08X:", then for 16 bytes " %02X" ("-%02X" for the ninth), two
// blanks and the characters; in the text-block mode "%08X:", a blank and 64
// characters. Bytes past count show as blanks. Characters 32..127 show as
// themselves (with allCharacters every non-zero byte), others as ".".
std::string FormatHexRow(int64_t offset, const uint8_t* bytes, int count,
                         const HexRowFormat& format);

// What the hex window knows when a print starts.
struct HexPrintWindow {
    int64_t fileSize = 0;
    int64_t topRow = 0;  // first visible row
    int visibleRows = 0; // full rows on the screen
    int64_t blockStart = 0;
    int64_t blockEnd = 0; // exclusive; equal to blockStart = no block
    int bytesPerLine = 16;
};

struct HexSpan {
    int64_t first = 0; // first byte, at the start of a row
    int64_t last = 0;  // last byte, inclusive
};

// The bytes a range covers: visible rows from the top row to one row past
// the bottom; the whole file; the block or the addresses start..end
// (inclusive), rounded out to whole rows. The end is cut to the last byte;
// nothing when the start lies beyond it, the file is empty or there is no
// block.
std::optional<HexSpan> HexPrintSpan(PrintRange range, int64_t start, int64_t end,
                                    const HexPrintWindow& window);

// Reads count bytes at offset (the window's changes applied) into buffer;
// the number read, fewer only at the end of the file, -1 on a read error.
using HexByteReader = std::function<int64_t(int64_t offset, uint8_t* buffer, int64_t count)>;

// Hands every row of span to printer, or, without a printer, writes each row
// followed by CR LF to the open file fd (through Files()). False when a read
// or a write failed.
bool EmitHexRows(const HexByteReader& read, const HexSpan& span, const HexRowFormat& format,
                 PrintSink* printer, int fd);

} // namespace tarquel
