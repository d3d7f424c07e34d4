/*
 * Computes the parts of the hex line grid that need more than a one-line formula: the offset's
 * width, the byte under a column and a line's full text. FormatLine starts from blanks and writes
 * into fixed columns, so bytes past count keep their blanks.
 */
#include "hex/HexLayout.h"

#include <algorithm>

namespace tarquel {
namespace {
constexpr char HexDigits[] = "0123456789ABCDEF";
} // namespace

int HexLayout::DigitsFor(int64_t fileSize) {
    uint64_t last = fileSize > 0 ? static_cast<uint64_t>(fileSize - 1) : 0;
    // A file of 4 GiB plus one byte ends at offset 100000000 (hexadecimal), nine digits.
    int digits = 1;
    while (last >>= 4) ++digits;
    return std::max(8, digits);
}

int HexLayout::ByteInLine(int column, bool charArea) const {
    if (textBlock || charArea) return std::clamp(column - CharFirst(), 0, BytesPerLine() - 1);
    // With eight digits, column 12 gives (12 - 10) / 3 = 0: a separator belongs to the byte before
    // it.
    return std::clamp((column - HexFirst()) / 3, 0, 15);
}

std::string HexLayout::FormatLine(uint64_t offset, const unsigned char* bytes, int count,
                                  bool allCharacters) const {
    std::string line(static_cast<size_t>(Width()), ' ');
    for (int i = digits - 1; i >= 0; --i) {
        line[static_cast<size_t>(i)] = HexDigits[offset & 0xF];
        offset >>= 4;
    }
    line[static_cast<size_t>(digits)] = ':';
    int perLine = BytesPerLine();
    for (int i = 0; i < perLine && i < count; ++i) {
        unsigned char b = bytes[i];
        if (!textBlock) {
            auto at = static_cast<size_t>(HexColumn(i));
            if (i == 8) line[at - 1] = '-';
            line[at] = HexDigits[b >> 4];
            line[at + 1] = HexDigits[b & 0xF];
        }
        line[static_cast<size_t>(CharColumn(i))] = static_cast<char>(Shown(b, allCharacters));
    }
    return line;
}

} // namespace tarquel
