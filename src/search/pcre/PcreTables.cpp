/*
 * Builds the engine's character tables for code page 1252 in one block of 1088 bytes. Build
 * decides the properties of each byte value once and writes them to all four parts, so that
 * folding, classes and types agree with each other. Cp1252PcreTables runs it on first use and
 * hands out the same block from then on.
 */
#include "search/pcre/PcreTables.h"

#include "base/CaseFolding.h"
#include "base/CodePage.h"

namespace tarquel {
namespace {

// Offsets of the class bitmaps (32 bytes each) and the type bits, as the
// engine lays out its tables.
constexpr int BitSpace = 0;
constexpr int BitXdigit = 32;
constexpr int BitDigit = 64;
constexpr int BitUpper = 96;
constexpr int BitLower = 128;
constexpr int BitWord = 160;
constexpr int BitGraph = 192;
constexpr int BitPrint = 224;
constexpr int BitPunct = 256;
constexpr int BitCntrl = 288;
// Ten bitmaps of 32 bytes. The types therefore begin at 512 + 320 = 832, and their 256 bytes end
// at 1088, the length of the whole table.
constexpr int BitsLength = 320;
constexpr unsigned char TypeSpace = 0x01;
constexpr unsigned char TypeLetter = 0x02;
constexpr unsigned char TypeLowerLetter = 0x04;
constexpr unsigned char TypeDigit = 0x08;
constexpr unsigned char TypeWord = 0x10;

// Bytes from 0x80 up are judged by their Unicode value, since the letters of the 0x80 row lie far
// apart there. 0xD7 and 0xF7 are the signs × and ÷ amid the accented letters.
bool IsLetter(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c < 0x80) return false;
    char32_t u = AnsiToUnicode(c);
    if (u == 0xAA || u == 0xB5 || u == 0xBA) return true;
    if (u >= 0xC0 && u <= 0xFF) return u != 0xD7 && u != 0xF7;
    // Š Œ Ž š œ ž Ÿ ƒ of the 0x80..0x9F row.
    return u == 0x160 || u == 0x152 || u == 0x17D || u == 0x161 || u == 0x153 || u == 0x17E ||
           u == 0x178 || u == 0x192;
}

// A byte that code page 1252 does not assign.
bool IsUnassigned(unsigned char c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

std::array<unsigned char, PcreTablesLength> Build() {
    std::array<unsigned char, PcreTablesLength> t{};
    unsigned char* lower = t.data();
    unsigned char* flip = t.data() + 256;
    unsigned char* bits = t.data() + 512;
    unsigned char* types = t.data() + 512 + BitsLength;
    for (int i = 0; i < 256; ++i) {
        auto c = static_cast<unsigned char>(i);
        unsigned char lc = LowerByte(c, false);
        unsigned char uc = UpperByte(c, false);
        bool letter = IsLetter(c);
        bool isUpper = letter && lc != c;
        // A letter without a lower case form of its own counts as lower case, so each letter is in
        // exactly one of the two classes.
        bool isLower = letter && !isUpper;
        bool digit = c >= '0' && c <= '9';
        bool space = c == ' ' || (c >= 0x09 && c <= 0x0D);
        bool cntrl = c < 0x20 || c == 0x7F;
        // Unassigned bytes end up in no class at all, and the no-break space 0xA0 is printable but
        // neither graphic nor a space.
        bool graph = !cntrl && !space && c != 0xA0 && !IsUnassigned(c);
        bool print = graph || c == ' ' || c == 0xA0;
        bool word = letter || digit || c == '_';
        bool xdigit = digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        lower[i] = lc;
        flip[i] = isUpper ? lc : (uc != c ? uc : c);
        auto set = [&](int offset, bool on) {
            // One bit per byte value, lowest bit first: 'A' is 65, so it is bit 1 of byte 8 in
            // each bitmap.
            if (on) bits[offset + i / 8] |= static_cast<unsigned char>(1u << (i & 7));
        };
        set(BitSpace, space);
        set(BitXdigit, xdigit);
        set(BitDigit, digit);
        set(BitUpper, isUpper);
        set(BitLower, isLower);
        set(BitWord, word);
        set(BitGraph, graph);
        set(BitPrint, print);
        set(BitPunct, graph && !letter && !digit);
        set(BitCntrl, cntrl);
        unsigned char type = 0;
        if (space) type |= TypeSpace;
        if (letter) type |= TypeLetter;
        if (isLower) type |= TypeLowerLetter;
        if (digit) type |= TypeDigit;
        if (word) type |= TypeWord;
        types[i] = type;
    }
    return t;
}

} // namespace

// The engine keeps the pointer in the compiled patterns instead of copying the tables, so they
// must never be freed or moved while a pattern exists.
const unsigned char* Cp1252PcreTables() {
    static const std::array<unsigned char, PcreTablesLength> tables = Build();
    return tables.data();
}

} // namespace tarquel
