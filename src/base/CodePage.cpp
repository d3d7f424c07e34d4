/*
 * Converts bytes between the two code pages, and between either of them and UTF-8. The tables
 * AnsiHigh and OemHigh are the only source: the byte-to-byte tables and the sorted encoding tables
 * are computed from them at compile time, the UTF-8 sequences at first use. Decoding keeps every
 * byte distinct, while the other directions can lose characters: byte-to-byte conversion falls
 * back to a look-alike and then to '?', encoding from UTF-8 goes straight to '?'. Utf8SizeOf and
 * DecodeToUtf8 belong together, the first giving the room that the second fills.
 */
#include "base/CodePage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace tarquel {
namespace {

// Bytes 0x00 to 0x7F are ASCII in both sets (controls included); these are
// the upper halves. The 1252 bytes 81, 8D, 8F, 90 and 9D have no character and
// stand for the C1 control with their own number, so every byte decodes to a
// code point and encoding gives the byte back.
constexpr char32_t AnsiHigh[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF, // F8
};
// The position is the byte: entry i stands for 0x80 + i, so entries must not be moved. Each code
// point may occur only once, or encoding could not give the byte back.
constexpr char32_t OemHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // F8
};

constexpr char32_t ToUnicode(const char32_t (&high)[128], unsigned char c) {
    return c < 0x80 ? char32_t(c) : high[c - 0x80];
}

// Look-alikes for the characters that the other set lacks: letters lose
// their caron or ligature, typographic punctuation becomes its plain ASCII
// form, line drawing becomes - = | and +, shades and blocks become #.
struct LookAlikePair {
    // The replacement must itself exist in the target set, or the conversion still ends in '?'.
    char32_t from, to;
};
constexpr LookAlikePair LookAlikes[] = {
    {0x20AC, 'E'},  {0x201A, ','}, {0x201E, '"'}, {0x2026, '.'},  {0x2020, '+'}, {0x2021, '+'},
    {0x02C6, '^'},  {0x2030, '%'}, {0x0160, 'S'}, {0x0161, 's'},  {0x2039, '<'}, {0x203A, '>'},
    {0x0152, 'O'},  {0x0153, 'o'}, {0x017D, 'Z'}, {0x017E, 'z'},  {0x0178, 'Y'}, {0x2018, '\''},
    {0x2019, '\''}, {0x201C, '"'}, {0x201D, '"'}, {0x2022, 0xB7}, {0x2013, '-'}, {0x2014, '-'},
    {0x02DC, '~'},  {0x2122, 'T'}, {0x0131, 'i'}, {0x2017, '_'},  {0x2500, '-'}, {0x2550, '='},
    {0x2502, '|'},  {0x2551, '|'}, {0x2591, '#'}, {0x2592, '#'},  {0x2593, '#'}, {0x2588, '#'},
    {0x2584, '#'},  {0x2580, '#'}, {0x25A0, '#'},
};

// The look-alike of u; 0 when there is none.
constexpr char32_t LookAlike(char32_t u) {
    // The pairs go first because some of them, such as 0x2500 and 0x2551, lie inside the range
    // below and would otherwise become '+'.
    for (const LookAlikePair& pair : LookAlikes)
        if (pair.from == u) return pair.to;
    // The remaining box-drawing corners and junctions.
    if (u >= 0x2500 && u <= 0x257F) return '+';
    return 0;
}

// The byte for u, or -1. The linear search costs nothing at run time, since only the compile-time
// tables use it.
constexpr int FindByte(const char32_t (&high)[128], char32_t u) {
    if (u < 0x80) return int(u);
    for (int i = 0; i < 128; ++i)
        if (high[i] == u) return 0x80 + i;
    return -1;
}

constexpr std::array<unsigned char, 256> MakeConversion(const char32_t (&from)[128],
                                                        const char32_t (&to)[128]) {
    std::array<unsigned char, 256> table{};
    for (size_t c = 0; c < 256; ++c) {
        // Three steps: the same character, then its look-alike, then '?'. ANSI 0x8A is U+0160,
        // which OEM lacks, so it becomes 'S'; ANSI 0x81 has no look-alike either and becomes '?'.
        // Converting there and back therefore need not restore a byte.
        char32_t u = ToUnicode(from, static_cast<unsigned char>(c));
        int b = FindByte(to, u);
        if (b < 0) {
            char32_t alike = LookAlike(u);
            b = alike ? FindByte(to, alike) : -1;
        }
        table[c] = static_cast<unsigned char>(b < 0 ? '?' : b);
    }
    return table;
}

constexpr auto AnsiToOemTable = MakeConversion(AnsiHigh, OemHigh);
constexpr auto OemToAnsiTable = MakeConversion(OemHigh, AnsiHigh);

// Upper-half code points sorted for encoding: (code point, byte).
using EncodeTable = std::array<std::pair<char32_t, unsigned char>, 128>;

constexpr EncodeTable MakeEncodeTable(const char32_t (&high)[128]) {
    EncodeTable table{};
    for (size_t i = 0; i < 128; ++i) table[i] = {high[i], static_cast<unsigned char>(0x80 + i)};
    // Pairs compare by code point first, which gives the order that the binary search in
    // EncodeWith depends on.
    std::sort(table.begin(), table.end());
    return table;
}

constexpr EncodeTable AnsiEncode = MakeEncodeTable(AnsiHigh);
constexpr EncodeTable OemEncode = MakeEncodeTable(OemHigh);

// U+20AC takes the last branch: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C give the bytes E2 82 AC.
void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        // Every character of both sets lies in the basic plane.
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

std::string Decode(const char32_t (&high)[128], std::string_view bytes) {
    std::string out;
    // A first estimate only: an upper-half character takes two or three bytes, and the string
    // grows if there are many of them.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (char c : bytes) AppendUtf8(out, ToUnicode(high, static_cast<unsigned char>(c)));
    return out;
}

// Lies outside Unicode and in neither table, so EncodeWith answers -1 for it and malformed input
// becomes '?' like a character the set lacks.
constexpr char32_t Invalid = 0xFFFFFFFF;

// Reads one UTF-8 character at text[at], advancing at; malformed input
// (stray continuation, truncated or overlong sequence, surrogate, beyond
// U+10FFFF) yields Invalid and consumes one byte.
char32_t ReadUtf8(std::string_view text, size_t& at) {
    // The caller must make sure that at is inside the text.
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // The lead byte gives the length; 0x80 to 0xBF can only continue a character and get 0. The
    // bounds test below must precede the loop, which reads length bytes without checking.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) {
        ++at;
        return Invalid;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t u = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is consumed, so the byte that broke the sequence is read again as a
            // possible start of the next character.
            ++at;
            return Invalid;
        }
        u = (u << 6) | (next & 0x3F);
    }
    // Indexed by length: the smallest value that needs that many bytes. C0 80 would decode to 0,
    // which is below 0x80, and is refused as overlong.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < Smallest[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
        ++at;
        return Invalid;
    }
    at += length;
    return u;
}

int EncodeWith(const EncodeTable& table, char32_t u) {
    if (u < 0x80) return static_cast<int>(u);
    // Finds the first entry not below u, which is a hit only if it equals u; the table is sorted
    // by code point.
    auto hit = std::lower_bound(table.begin(), table.end(), u,
                                [](const auto& entry, char32_t key) { return entry.first < key; });
    return hit != table.end() && hit->first == u ? hit->second : -1;
}

std::string Encode(const EncodeTable& table, std::string_view utf8, size_t* lacking = nullptr) {
    std::string out;
    // Enough for the whole result, since each character read takes at least one byte and yields
    // exactly one.
    out.reserve(utf8.size());
    size_t at = 0;
    while (at < utf8.size()) {
        int byte = EncodeWith(table, ReadUtf8(utf8, at));
        if (byte < 0) {
            byte = '?';
            if (lacking) ++*lacking;
        }
        out += static_cast<char>(byte);
    }
    return out;
}

void Convert(const std::array<unsigned char, 256>& table, char* bytes, size_t count) {
    // The cast to unsigned char matters where char is signed: an upper-half byte would otherwise
    // be a negative index.
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(table[static_cast<unsigned char>(bytes[i])]);
}

} // namespace

void AnsiToOem(char* bytes, size_t count) {
    Convert(AnsiToOemTable, bytes, count);
}

void OemToAnsi(char* bytes, size_t count) {
    Convert(OemToAnsiTable, bytes, count);
}

unsigned char AnsiToOemByte(unsigned char c) {
    return AnsiToOemTable[c];
}

unsigned char OemToAnsiByte(unsigned char c) {
    return OemToAnsiTable[c];
}

char32_t AnsiToUnicode(unsigned char c) {
    return ToUnicode(AnsiHigh, c);
}

char32_t OemToUnicode(unsigned char c) {
    return ToUnicode(OemHigh, c);
}

std::string AnsiToUtf8(std::string_view bytes) {
    return Decode(AnsiHigh, bytes);
}

std::string OemToUtf8(std::string_view bytes) {
    return Decode(OemHigh, bytes);
}

std::string Utf8ToAnsi(std::string_view utf8) {
    return Encode(AnsiEncode, utf8);
}

std::string Utf8ToOem(std::string_view utf8) {
    return Encode(OemEncode, utf8);
}

// Gives -1 for a character the set lacks, without trying a look-alike, so the caller can tell it
// from a real '?'.
int EncodeChar(char32_t u, bool oem) {
    return EncodeWith(oem ? OemEncode : AnsiEncode, u);
}

std::string Utf8ToCodePage(std::string_view utf8, bool oem, size_t& lacking) {
    // Starts from zero on every call; counts are not added up over several texts.
    lacking = 0;
    return Encode(oem ? OemEncode : AnsiEncode, utf8, &lacking);
}

namespace {

// The UTF-8 sequence of every byte of one set (at most three bytes each).
struct Utf8Table {
    unsigned char length[256];
    char bytes[256][3];
};

// Three bytes per entry suffice because the code points of both tables lie below 0x10000.
Utf8Table MakeUtf8Table(const char32_t (&high)[128]) {
    Utf8Table table{};
    for (int b = 0; b < 256; ++b) {
        std::string one;
        AppendUtf8(one, ToUnicode(high, static_cast<unsigned char>(b)));
        table.length[b] = static_cast<unsigned char>(one.size());
        for (size_t i = 0; i < one.size(); ++i) table.bytes[b][i] = one[i];
    }
    return table;
}

// Whether any of the eight bytes at p lies in the upper half.
bool HasHighByte(const char* p) {
    uint64_t word;
    // Copied rather than read through a cast pointer, since p may have any alignment. All eight
    // bytes must be readable. The mask picks the top bit of each byte, so byte order makes no
    // difference.
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080ULL) != 0;
}

const Utf8Table& Utf8TableOf(bool oem) {
    // Both tables are built on the first call, whichever set is asked for; the language ensures
    // that this happens once even if several threads arrive together.
    static const Utf8Table ansi = MakeUtf8Table(AnsiHigh);
    static const Utf8Table oemTable = MakeUtf8Table(OemHigh);
    return oem ? oemTable : ansi;
}

} // namespace

size_t Utf8SizeOf(std::string_view bytes, bool oem) {
    const Utf8Table& table = Utf8TableOf(oem);
    size_t size = bytes.size(); // ASCII, the common case, is one byte each
    size_t i = 0;
    while (i < bytes.size()) {
        // Skips eight ASCII bytes at a time. A group with an upper-half byte, or a rest shorter
        // than eight, goes byte by byte, and the test is tried again after each one.
        if (i + 8 <= bytes.size() && !HasHighByte(bytes.data() + i)) {
            i += 8;
            continue;
        }
        auto b = static_cast<unsigned char>(bytes[i++]);
        // The byte itself is already in the total, so only the extra ones are added: ten ANSI
        // bytes with one 0x80 (three bytes in UTF-8) make 10 + 2 = 12.
        if (b >= 0x80) size += table.length[b] - 1;
    }
    return size;
}

// out needs room for Utf8SizeOf(bytes, oem) bytes, computed with the same oem. No terminating zero
// is written; the result points just past the last byte, so a caller can go on writing there.
char* DecodeToUtf8(std::string_view bytes, bool oem, char* out) {
    const Utf8Table& table = Utf8TableOf(oem);
    size_t i = 0;
    while (i < bytes.size()) {
        if (i + 8 <= bytes.size() && !HasHighByte(bytes.data() + i)) {
            std::memcpy(out, bytes.data() + i, 8);
            out += 8;
            i += 8;
            continue;
        }
        auto b = static_cast<unsigned char>(bytes[i++]);
        // ASCII bytes outside a full group of eight come through here too; their table entry is
        // the byte itself with length 1.
        for (int k = 0; k < table.length[b]; ++k) *out++ = table.bytes[b][k];
    }
    return out;
}

} // namespace tarquel
