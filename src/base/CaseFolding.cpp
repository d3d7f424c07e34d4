/*
 * Answers case questions by lookup in two 256-entry tables per code page, built on first use.
 * BuildTables decodes each byte to Unicode, lowers the code point there and looks for a byte of
 * the same page that holds the result. The byte, table, in-place and copying functions all reach
 * these tables through Tables, so their results agree.
 */
#include "base/CaseFolding.h"

#include "base/CodePage.h"

#include <array>
#include <map>

namespace tarquel {
namespace {

// The lower-case form of the upper-case letters of the Latin blocks that the
// two code pages draw from (Basic Latin, Latin-1, Latin Extended-A); any other
// code point is its own lower case.
char32_t UnicodeLower(char32_t u) {
    if (u >= U'A' && u <= U'Z') return u + 0x20;
    // 0xD7 is the multiplication sign, which sits among the letters but has no case.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return u + 0x20;
    // Ÿ and its lower case ÿ lie in different blocks, so no offset rule covers them.
    if (u == 0x178) return 0xFF;
    if (u >= 0x100 && u <= 0x137 && u % 2 == 0 && u != 0x130) return u + 1;
    // Here, and again from 0x179, the upper-case letters have odd numbers: Ž (0x17D) gives ž
    // (0x17E).
    if (u >= 0x139 && u <= 0x148 && u % 2 == 1) return u + 1;
    if (u >= 0x14A && u <= 0x177 && u % 2 == 0) return u + 1;
    if (u >= 0x179 && u <= 0x17E && u % 2 == 1) return u + 1;
    return u;
}

struct CaseTables {
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};
};

CaseTables BuildTables(bool oem) {
    CaseTables t;
    std::map<char32_t, unsigned char> byteOf;
    for (size_t b = 0; b < 256; ++b) {
        t.lower[b] = t.upper[b] = static_cast<unsigned char>(b);
        auto c = static_cast<unsigned char>(b);
        // The map must be complete before the second loop, since a partner can have the higher
        // byte: OEM Ç is 0x80 and ç is 0x87.
        byteOf.emplace(oem ? OemToUnicode(c) : AnsiToUnicode(c), c);
    }
    for (int b = 1; b < 256; ++b) {
        auto c = static_cast<unsigned char>(b);
        char32_t u = oem ? OemToUnicode(c) : AnsiToUnicode(c);
        char32_t l = UnicodeLower(u);
        if (l == u) continue;
        auto it = byteOf.find(l);
        if (it == byteOf.end()) continue;
        t.lower[c] = it->second;
        // Only an upper-case byte gets this far, and it sets both directions: OEM Ä (0x8E) and ä
        // (0x84) then point to each other.
        t.upper[it->second] = c;
    }
    return t;
}

const CaseTables& Tables(bool oem) {
    static const CaseTables ansi = BuildTables(false);
    static const CaseTables dos = BuildTables(true);
    return oem ? dos : ansi;
}

} // namespace

unsigned char UpperByte(unsigned char c, bool oem) {
    return Tables(oem).upper[c];
}

unsigned char LowerByte(unsigned char c, bool oem) {
    return Tables(oem).lower[c];
}

const unsigned char* FoldTable(bool oem) {
    return Tables(oem).lower.data();
}

const unsigned char* UpperTable(bool oem) {
    return Tables(oem).upper.data();
}

void UpperBytes(char* bytes, size_t count, bool oem) {
    const unsigned char* table = UpperTable(oem);
    // The inner cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(table[static_cast<unsigned char>(bytes[i])]);
}

void LowerBytes(char* bytes, size_t count, bool oem) {
    const unsigned char* table = FoldTable(oem);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(table[static_cast<unsigned char>(bytes[i])]);
}

std::string UpperCase(std::string_view bytes, bool oem) {
    std::string out(bytes);
    UpperBytes(out.data(), out.size(), oem);
    return out;
}

std::string LowerCase(std::string_view bytes, bool oem) {
    std::string out(bytes);
    LowerBytes(out.data(), out.size(), oem);
    return out;
}

} // namespace tarquel
