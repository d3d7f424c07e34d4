// The character grid of a hex window's line. Normal mode: the line's first
// offset in hexadecimal and a colon, sixteen bytes as " %02X" (the ninth as
// "-%02X"), two blanks and the sixteen characters. Text-block mode: the
// offset, a colon, one blank and sixty-four characters. Offsets have eight
// digits, more when the file is larger than 4 GiB; every column below then
// moves right by the extra digits (with eight digits the hexadecimal area is
// columns 10 to 56 and the character area 59 to 74).
#pragma once

#include <cstdint>
#include <string>

namespace tarquel {

struct HexLayout {
    int digits = 8; // digits of the offset
    bool textBlock = false;

    // Eight digits, or as many as the file's last offset needs.
    static int DigitsFor(int64_t fileSize);

    int BytesPerLine() const { return textBlock ? 64 : 16; }
    // The line is this many columns wide.
    int Width() const { return textBlock ? digits + 66 : digits + 67; }
    // The address and its colon.
    int AddressWidth() const { return digits + 1; }
    // Hexadecimal area (normal mode only): first and last digit column.
    int HexFirst() const { return digits + 2; }
    int HexLast() const { return digits + 48; }
    int HexColumn(int byteInLine) const { return digits + 2 + 3 * byteInLine; }
    // Character area (the only area in text-block mode).
    int CharFirst() const { return textBlock ? digits + 2 : digits + 51; }
    int CharLast() const { return CharFirst() + BytesPerLine() - 1; }
    int CharColumn(int byteInLine) const { return CharFirst() + byteInLine; }

    // The column between two bytes' digits in the hexadecimal area.
    bool IsSeparator(int column) const {
        return !textBlock && column >= HexFirst() && column <= HexLast() &&
               (column - HexFirst()) % 3 == 2;
    }
    // The second digit of a byte.
    bool IsSecondDigit(int column) const {
        return !textBlock && column >= HexFirst() && column <= HexLast() &&
               (column - HexFirst()) % 3 == 1;
    }
    // The byte of the line that a caret column stands on.
    int ByteInLine(int column, bool charArea) const;
    // The first and the last caret column of an area.
    int AreaFirst(bool charArea) const { return charArea || textBlock ? CharFirst() : HexFirst(); }
    int AreaLast(bool charArea) const { return charArea || textBlock ? CharLast() : HexLast(); }

    // How a byte shows in the character area: itself from 32 to 127, or with
    // allCharacters whenever it is not zero; else ".".
    static unsigned char Shown(unsigned char byte, bool allCharacters) {
        if (byte >= 32 && byte <= 127) return byte;
        return allCharacters && byte != 0 ? byte : '.';
    }
    // The whole line for offset; bytes holds count of the line's bytes (the
    // rest lie past the file's end and show as blanks).
    std::string FormatLine(uint64_t offset, const unsigned char* bytes, int count,
                           bool allCharacters) const;
};

} // namespace tarquel
