/*
 * Classifies all 256 byte values of a code page by the project's own case folding and letter test,
 * and lays the answers out as one array for the expression engine. Build makes four parts one
 * behind the other: 256 bytes of lower case, 256 of case flip, 320 of bitmaps and 256 of types,
 * which add up to PcreTablesLength (1088). Each accessor runs Build at its first call and keeps
 * the array in a static, so the pointers stay valid.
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
constexpr int BitsLength = 320;
constexpr unsigned char TypeSpace = 0x01;
constexpr unsigned char TypeLetter = 0x02;
constexpr unsigned char TypeLowerLetter = 0x04;
constexpr unsigned char TypeDigit = 0x08;
constexpr unsigned char TypeWord = 0x10;

// A letter of the code page: a byte with a case partner in it, or one of
// the letters that have none there (as the plain search's word test).
bool IsLetter(unsigned char c, bool oem) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c < 0x80) return false;
    // A difference in either direction shows that the byte has a case partner in this code page.
    if (UpperByte(c, oem) != c || LowerByte(c, oem) != c) return true;
    char32_t u = oem ? OemToUnicode(c) : AnsiToUnicode(c);
    // Compared as Unicode, so that one list serves both code pages although their bytes for these
    // letters differ.
    return u == 0xDF || u == 0xAA || u == 0xBA || u == 0xB5 || u == 0x192 || u == 0x131 ||
           u == 0xFF;
}

// A byte that the code page does not assign (code page 850 assigns all).
bool IsUnassigned(unsigned char c, bool oem) {
    return !oem && (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D);
}

std::array<unsigned char, PcreTablesLength> Build(bool oem) {
    std::array<unsigned char, PcreTablesLength> t{};
    unsigned char* lower = t.data();
    unsigned char* flip = t.data() + 256;
    unsigned char* bits = t.data() + 512;
    unsigned char* types = t.data() + 512 + BitsLength;
    for (int i = 0; i < 256; ++i) {
        auto c = static_cast<unsigned char>(i);
        unsigned char lc = LowerByte(c, oem);
        unsigned char uc = UpperByte(c, oem);
        bool letter = IsLetter(c, oem);
        // A letter without another lower form counts as lower case, so a letter without a partner
        // such as ß lands in the lower class.
        bool isUpper = letter && lc != c;
        bool isLower = letter && !isUpper;
        bool digit = c >= '0' && c <= '9';
        bool space = c == ' ' || (c >= 0x09 && c <= 0x0D);
        bool cntrl = c < 0x20 || c == 0x7F;
        const unsigned char noBreak = oem ? 0xFF : 0xA0; // the no-break space
        bool graph = !cntrl && !space && c != noBreak && !IsUnassigned(c, oem);
        bool print = graph || c == ' ' || c == noBreak;
        bool word = letter || digit || c == '_';
        bool xdigit = digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        lower[i] = lc;
        // The flip goes to the other case: 'A' gives 'a', 'a' gives 'A', and '1' stays itself.
        flip[i] = isUpper ? lc : (uc != c ? uc : c);
        auto set = [&](int offset, bool on) {
            // One bit per byte value, lowest bit first: 'A' (65) is bit 1 of byte 8 in a bitmap,
            // so for BitUpper it is in bits[104].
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

const unsigned char* Cp1252PcreTables() {
    static const std::array<unsigned char, PcreTablesLength> tables = Build(false);
    return tables.data();
}

const unsigned char* Cp850PcreTables() {
    static const std::array<unsigned char, PcreTablesLength> tables = Build(true);
    return tables.data();
}

} // namespace tarquel
