/*
 * Tests the conversions between byte positions, pixels and display columns in a line with tabs,
 * and the recognition of HTML tags and file names. Pixel widths come from a table of advances per
 * byte, and a tab runs to the next multiple of the tab width.
 */
#include "text/LineLayout.h"
#include "text/HtmlColouring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarquel {
namespace {

// Uneven widths for 'i' and 'm' reveal code that assumes a fixed cell. The index is cast to
// unsigned char so that it cannot be negative.
struct Advances {
    int table[256];
    Advances() {
        for (int& a : table) a = 8;
        table[static_cast<unsigned char>('i')] = 3;
        table[static_cast<unsigned char>('m')] = 12;
    }
};

TEST(LineLayoutTest, TabStopsRepeatFromTheLineStart) {
    Advances adv;
    LineLayout layout(adv.table, 64);
    struct Case {
        std::string line;
        size_t count;
        int extent;
    } cases[] = {
        {"a\tb", 1, 8},   {"a\tb", 2, 64},         {"a\tb", 3, 72},
        {"\t\t", 2, 128}, {"aaaaaaaa\tx", 9, 128}, // a tab on a stop goes to the next one
        {"i\tm", 3, 76},  {"abc", 99, 24},         {"", 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout.Extent(c.line, c.count), c.extent) << c.line << " " << c.count;
}

TEST(LineLayoutTest, CountAtPixelIsTheSmallestCountReachingX) {
    Advances adv;
    LineLayout layout(adv.table, 64);
    struct Case {
        int x;
        size_t count;
    } cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {64, 2}, {65, 3}, {1000, 3}};
    for (const Case& c : cases) EXPECT_EQ(layout.CountAtPixel("a\tb", c.x), c.count) << c.x;
}

TEST(LineLayoutTest, DisplayAndByteColumnsInverseEachOther) {
    struct Case {
        std::string line;
        int byteColumn;
        int display;
    } cases[] = {
        {"a\tb", 1, 1},   {"a\tb", 2, 8}, {"a\tb", 3, 9},
        {"\t\tx", 2, 16}, {"ab", 5, 5}, // beyond the end every column counts 1
        {"a\t", 4, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayColumnOf(c.line, c.byteColumn, 8), c.display) << c.line;
        EXPECT_EQ(ByteColumnOfDisplay(c.line, c.display, 8), c.byteColumn) << c.line;
    }
    // A display column inside a tab maps to the byte after the tab.
    EXPECT_EQ(ByteColumnOfDisplay("a\tb", 5, 8), 2);
}

TEST(HtmlColouringTest, TagsAreRunsBetweenBalancedBrackets) {
    struct Case {
        std::string line;
        std::vector<TagSpan> spans;
    } cases[] = {
        {"ein <b>fettes</b> Wort", {{4, 7}, {13, 17}}},
        {"x > <i> y", {}}, // a lone ">" first: the next tag is not coloured
        {"<a <b> c> d", {{0, 9}}},
        {"offen <b", {}},
        {"<>", {{0, 2}}},
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlTagSpans(c.line), c.spans) << c.line;
}

TEST(HtmlColouringTest, HtmlPathsByTheirExtension) {
    EXPECT_TRUE(IsHtmlPath("/a/seite.html"));
    EXPECT_TRUE(IsHtmlPath("/a/SEITE.Htm"));
    EXPECT_TRUE(IsHtmlPath("x.shtml"));
    // The dot belongs to a directory, so it does not count as the file's extension.
    EXPECT_FALSE(IsHtmlPath("/a.htm/readme"));
    EXPECT_FALSE(IsHtmlPath("unbenannt"));
    EXPECT_FALSE(IsHtmlPath("x.txt"));
}

} // namespace
} // namespace tarquel
