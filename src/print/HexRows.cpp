#include "print/HexRows.h"

#include "print/TextFileSink.h"
#include "text/PrintSink.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

namespace tarquel {
namespace {

char RowCharacter(uint8_t byte, const HexRowFormat& format) {
    if (format.allCharacters) {
        if (byte == 0) return '.';
        if (format.forTextFile && (byte == '\r' || byte == '\n')) return '.';
        return static_cast<char>(byte);
    }
    return byte >= 32 && byte <= 127 ? static_cast<char>(byte) : '.';
}

} // namespace

std::string FormatHexRow(int64_t offset, const uint8_t* bytes, int count,
                         const HexRowFormat& format) {
    static const char Digits[] = "0123456789ABCDEF";
    char address[24];
    std::snprintf(address, sizeof address, "%08" PRIX64 ":", static_cast<uint64_t>(offset));
    std::string row(address);
    const int perLine = format.bytesPerLine;
    count = std::clamp(count, 0, perLine);
    if (perLine == 16) {
        for (int i = 0; i < 16; ++i) {
            if (i < count) {
                row += i == 8 ? '-' : ' ';
                row += Digits[bytes[i] >> 4];
                row += Digits[bytes[i] & 15];
            } else {
                row += "   ";
            }
        }
        row += "  ";
    } else {
        row += ' ';
    }
    for (int i = 0; i < perLine; ++i) row += i < count ? RowCharacter(bytes[i], format) : ' ';
    return row;
}

std::optional<HexSpan> HexPrintSpan(PrintRange range, int64_t start, int64_t end,
                                    const HexPrintWindow& window) {
    const int64_t perLine = std::max(1, window.bytesPerLine);
    if (window.fileSize <= 0) return std::nullopt;
    int64_t first = 0;
    int64_t last = window.fileSize - 1;
    switch (range) {
    case PrintRange::VisibleRows:
        first = window.topRow * perLine;
        // With topRow 2, visibleRows 10 and 16 bytes per line, the range is 32..(2 + 10 + 1) * 16
        // - 1 = 207, eleven rows.
        last = (window.topRow + window.visibleRows + 1) * perLine - 1;
        break;
    case PrintRange::WholeFile:
        break;
    case PrintRange::MarkedLines:
        if (window.blockEnd <= window.blockStart) return std::nullopt;
        first = window.blockStart;
        last = window.blockEnd - 1;
        break;
    case PrintRange::AddressRange:
    case PrintRange::LineRange:
        if (start < 0 || end < start) return std::nullopt;
        first = start;
        last = end;
        break;
    }
    if (first > window.fileSize - 1) return std::nullopt;
    first -= first % perLine;
    // With 16 bytes per line, 20..40 becomes 16..47: 20 - 4, and 40 + 15 - 8. Only the end is then
    // cut to the file, so first stays on a row boundary.
    last += perLine - 1 - last % perLine;
    last = std::min(last, window.fileSize - 1);
    return HexSpan{first, last};
}

bool EmitHexRows(const HexByteReader& read, const HexSpan& span, const HexRowFormat& format,
                 PrintSink* printer, int fd) {
    const int64_t perLine = std::max(1, format.bytesPerLine);
    // Whole rows in pieces of about 64 KB, so that a large file costs neither
    // a call per row nor memory for all of it.
    const int64_t piece = perLine * std::max<int64_t>(1, 65536 / perLine);
    // A piece is a whole number of rows, so no row is split between two reads.
    std::vector<uint8_t> buffer(static_cast<size_t>(piece));
    TextFileSink file(fd);
    PrintSink& sink = printer ? *printer : file;
    for (int64_t at = span.first; at <= span.last; at += piece) {
        int64_t want = std::min(piece, span.last + 1 - at);
        int64_t got = read(at, buffer.data(), want);
        // Rows from earlier pieces have already reached the sink when this fails.
        if (got < 0) return false;
        for (int64_t row = 0; row < got; row += perLine) {
            int count = static_cast<int>(std::min(perLine, got - row));
            sink.PrintLine(FormatHexRow(at + row, buffer.data() + row, count, format));
        }
        // A short read means the end of the file; its rows are out by now.
        if (got < want) break;
    }
    // With a printer the file sink took no rows, so its Finish is not called.
    return printer || file.Finish();
}

} // namespace tarquel
