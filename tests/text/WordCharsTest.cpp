#include "text/WordChars.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// The word characters of both byte sets: ASCII letters, digits, "_" and the
// German letters at their places in each code page; the same letter's byte
// of the other set is no word character.
TEST(WordChars, AsciiAndTheGermanLettersOfEachSet) {
    struct Case {
        unsigned char byte;
        bool ansi;
        bool oem;
    };
    const Case cases[] = {
        {'a', true, true},   {'Z', true, true},   {'0', true, true},
        {'9', true, true},   {'_', true, true},   {'-', false, false},
        {' ', false, false}, {'.', false, false}, {0xDF, true, false}, // ß in 1252
        {0xE1, false, true},                                           // ß in 850
        {0xE4, true, false},                                           // ä in 1252
        {0x84, false, true},                                           // ä in 850
        {0xC4, true, false}, {0x8E, false, true},                      // Ä
        {0xF6, true, false}, {0x94, false, true},                      // ö
        {0xD6, true, false}, {0x99, false, true},                      // Ö
        {0xFC, true, false}, {0x81, false, true},                      // ü
        {0xDC, true, false}, {0x9A, false, true},                      // Ü
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWordChar(c.byte, false), c.ansi) << "ANSI byte " << int(c.byte);
        EXPECT_EQ(IsWordChar(c.byte, true), c.oem) << "OEM byte " << int(c.byte);
    }
}

TEST(WordChars, UnderscoreJoinsWordsInEverySet) {
    for (Charset set : {Charset::Ansi, Charset::Oem, Charset::Utf8}) {
        EXPECT_TRUE(WordCharAt("a_b", 1, set));
        EXPECT_TRUE(WordCharBefore("a_b", 2, set));
        EXPECT_FALSE(WordCharAt("a-b", 1, set));
    }
}

} // namespace
} // namespace tarquel
