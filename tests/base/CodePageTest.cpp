/*
 * Checks the conversions between the ANSI set, the OEM set and Unicode, byte by byte and over
 * whole texts. Where a true equivalent exists, iconv supplies the expected value for CP1252 and
 * CP850; look-alikes for missing characters and the answers to malformed UTF-8 are written out by
 * hand. The two routes to OEM differ for a missing character: the euro sign becomes E when
 * converted from its ANSI byte, but a question mark when encoded from UTF-8.
 */
#include "base/CodePage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

namespace tarquel {
namespace {

// Converts one byte through the system's iconv; nothing when iconv knows no
// equivalent. Expected values come from there, not from our own tables.
std::optional<std::string> Iconv(const char* from, const char* to, unsigned char byte) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return std::nullopt;
    char in[1] = {static_cast<char>(byte)};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1, outLeft = sizeof out;
    // iconv moves outPtr past what it wrote, so the range from out to outPtr is the result. Eight
    // bytes are ample, since one character takes at most four in UTF-8.
    size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Closed before the result is tested, so the failing path releases the descriptor too.
    iconv_close(cd);
    if (done == size_t(-1)) return std::nullopt;
    return std::string(out, outPtr);
}

bool IsUndefinedIn1252(unsigned char c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

TEST(CodePage, DecodingAgreesWithIconvForEveryByte) {
    for (int c = 1; c < 256; ++c) {
        auto byte = static_cast<unsigned char>(c);
        std::string raw(1, static_cast<char>(byte));
        auto oem = Iconv("CP850", "UTF-8", byte);
        ASSERT_TRUE(oem) << c;
        EXPECT_EQ(OemToUtf8(raw), *oem) << "OEM byte " << c;
        EXPECT_NE(OemToUnicode(byte), 0u);
        if (IsUndefinedIn1252(byte)) {
            EXPECT_EQ(AnsiToUnicode(byte), char32_t(c)) << "C1 stand-in " << c;
            continue;
        }
        auto ansi = Iconv("CP1252", "UTF-8", byte);
        ASSERT_TRUE(ansi) << c;
        EXPECT_EQ(AnsiToUtf8(raw), *ansi) << "ANSI byte " << c;
        // Encoding gives the byte back.
        EXPECT_EQ(Utf8ToAnsi(*ansi), raw) << c;
        EXPECT_EQ(Utf8ToOem(*oem), raw) << c;
    }
}

// Every byte that has an equivalent in the other set converts to exactly it,
// and back again.
TEST(CodePage, ConversionIsExactWhereAnEquivalentExists) {
    // The counters show that the checks really ran: if iconv could not open the conversions, both
    // blocks would be skipped and the counts would stay 0. The 225 are 128 ASCII bytes and 97
    // others.
    int exactAnsi = 0, exactOem = 0;
    for (int c = 0; c < 256; ++c) {
        auto byte = static_cast<unsigned char>(c);
        if (auto oem = Iconv("CP1252", "CP850", byte); oem && oem->size() == 1) {
            EXPECT_EQ(AnsiToOemByte(byte), static_cast<unsigned char>((*oem)[0])) << c;
            EXPECT_EQ(OemToAnsiByte(AnsiToOemByte(byte)), byte) << c;
            ++exactAnsi;
        }
        if (auto ansi = Iconv("CP850", "CP1252", byte); ansi && ansi->size() == 1) {
            EXPECT_EQ(OemToAnsiByte(byte), static_cast<unsigned char>((*ansi)[0])) << c;
            ++exactOem;
        }
    }
    // 128 ASCII bytes plus the shared Latin-1 letters and signs.
    EXPECT_EQ(exactAnsi, 225);
    EXPECT_EQ(exactOem, 225);
}

TEST(CodePage, MissingCharactersBecomeLookAlikes) {
    struct Case {
        unsigned char ansi, oem;
    };
    const Case ansiToOem[] = {
        {0x93, '"'}, {0x94, '"'}, {0x91, '\''}, {0x84, '"'}, {0x80, 'E'},  {0x8A, 'S'}, {0x9E, 'z'},
        {0x96, '-'}, {0x97, '-'}, {0x85, '.'},  {0x99, 'T'}, {0x95, 0xFA}, {0x81, '?'},
    };
    for (const Case& c : ansiToOem) EXPECT_EQ(AnsiToOemByte(c.ansi), c.oem) << int(c.ansi);
    // The expected ANSI byte stands first here as well, since both tables share Case: {'-', 0xC4}
    // means that OEM 0xC4 gives a hyphen.
    const Case oemToAnsi[] = {
        {'-', 0xC4}, {'=', 0xCD}, {'|', 0xB3}, {'|', 0xBA}, {'+', 0xDA},
        {'+', 0xCE}, {'i', 0xD5}, {'#', 0xB0}, {'#', 0xDB}, {'_', 0xF2},
    };
    for (const Case& c : oemToAnsi) EXPECT_EQ(OemToAnsiByte(c.oem), c.ansi) << int(c.oem);
}

TEST(CodePage, InPlaceConversionCoversEveryByteGiven) {
    std::string text = "Gr\xFC\xDF \x93"
                       "A\x94";
    AnsiToOem(text.data(), text.size());
    EXPECT_EQ(text, "Gr\x81\xE1 \"A\"");
    // The way back does not restore the curly quotes: 0x93 and 0x94 both became 0x22, which stays
    // as it is.
    OemToAnsi(text.data(), text.size());
    EXPECT_EQ(text, "Gr\xFC\xDF \"A\"");
}

TEST(CodePage, EncodingReplacesWhatHasNoByte) {
    struct Case {
        const char* utf8;
        const char* ansi;
        const char* oem;
    };
    // A well-formed character without a byte gives one question mark, malformed input one for each
    // bad byte: 日本 is six bytes and yields two, the surrogate is three bytes and yields three.
    const Case cases[] = {
        {"Größe €",
         "Gr\xF6\xDF"
         "e \x80",
         "Gr\x94\xE1"
         "e ?"},
        {"┌─┐", "???", "\xDA\xC4\xBF"},
        {"日本", "??", "??"},
        {"\xC3", "?", "?"},             // truncated sequence
        {"\x80z", "?z", "?z"},          // stray continuation byte
        {"\xC0\xAF", "??", "??"},       // overlong slash
        {"\xED\xA0\x80", "???", "???"}, // surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
        EXPECT_EQ(Utf8ToOem(c.utf8), c.oem) << c.utf8;
    }
    // A zero byte is a character like any other.
    EXPECT_EQ(Utf8ToOem(std::string_view("a\0b", 3)), std::string_view("a\0b", 3));
}

} // namespace
} // namespace tarquel
