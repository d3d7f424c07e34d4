/*
 * Checks upper-casing, lower-casing and the fold table on single bytes of two code pages, with a
 * flag choosing between ANSI and OEM. Known letter pairs and bytes that must stay put come first,
 * then rules that hold for all 256 values, and finally whole strings.
 */
#include "base/CaseFolding.h"

#include "base/CodePage.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

struct Pair {
    const char* name;
    unsigned char upper;
    unsigned char lower;
    bool oem;
};

TEST(CaseFolding, PairsOfBothCodePages) {
    const Pair pairs[] = {
        {"A/a", 'A', 'a', false},        {"Ä/ä ANSI", 0xC4, 0xE4, false},
        {"Ö/ö ANSI", 0xD6, 0xF6, false}, {"Ü/ü ANSI", 0xDC, 0xFC, false},
        {"É/é ANSI", 0xC9, 0xE9, false}, {"Š/š ANSI", 0x8A, 0x9A, false},
        {"Ÿ/ÿ ANSI", 0x9F, 0xFF, false}, {"Œ/œ ANSI", 0x8C, 0x9C, false},
        {"Ä/ä OEM", 0x8E, 0x84, true},   {"Ö/ö OEM", 0x99, 0x94, true},
        {"Ü/ü OEM", 0x9A, 0x81, true},   {"É/é OEM", 0x90, 0x82, true},
        {"Z/z OEM", 'Z', 'z', true},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(UpperByte(p.lower, p.oem), p.upper);
        EXPECT_EQ(LowerByte(p.upper, p.oem), p.lower);
        EXPECT_EQ(FoldTable(p.oem)[p.upper], FoldTable(p.oem)[p.lower]);
    }
}

TEST(CaseFolding, LettersWithoutPartnerAndNonLettersStay) {
    // × and ÷ lie 0x20 apart, just as 0xC4 and 0xE4 do for Ä and ä, so a plain offset over the
    // range would wrongly turn 0xD7 into 0xF7.
    const unsigned char ansiSame[] = {0xDF /* ß */, 0xB5 /* µ */, 0xD7 /* × */, 0xF7 /* ÷ */,
                                      '1',          ' ',          0x80};
    for (unsigned char c : ansiSame) {
        EXPECT_EQ(UpperByte(c, false), c) << int(c);
        EXPECT_EQ(LowerByte(c, false), c) << int(c);
    }
    EXPECT_EQ(UpperByte(0xE1 /* ß in 850 */, true), 0xE1);
    EXPECT_EQ(UpperByte(0xD5 /* dotless i in 850 */, true), 0xD5);
}

TEST(CaseFolding, TablesAreConsistentForEveryByte) {
    for (bool oem : {false, true}) {
        for (int b = 0; b < 256; ++b) {
            auto c = static_cast<unsigned char>(b);
            unsigned char l = LowerByte(c, oem);
            unsigned char u = UpperByte(c, oem);
            EXPECT_EQ(LowerByte(l, oem), l);
            EXPECT_EQ(UpperByte(u, oem), u);
            // Folding means lower-casing: from 'a', u is 'A' and the table must lead back to 'a'.
            EXPECT_EQ(FoldTable(oem)[u], l) << oem << " " << b;
        }
    }
}

TEST(CaseFolding, Strings) {
    // The literals are split because a hex escape takes in all hex digits that follow: without the
    // break, the e would become part of the escape for ß.
    EXPECT_EQ(UpperCase("gr\xFC\xDF"
                        "e.txt",
                        false),
              "GR\xDC\xDF"
              "E.TXT");
    EXPECT_EQ(LowerCase("GR\x9A\xE1"
                        "E",
                        true),
              "gr\x81\xE1"
              "e");
}

} // namespace
} // namespace tarquel
