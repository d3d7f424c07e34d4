/*
 * Checks the parts of searching that need no editor or dialog: caret notation expanded in place,
 * the list of earlier entries, the packing of options into bits, and the reading of typed lines
 * and addresses. The tests share no state, so they can run in any order.
 */
#include "search/SearchOptions.h"
#include "search/GotoRequest.h"

#include <gtest/gtest.h>

using namespace tarquel;

// Pairs are consumed from left to right: in "^^I" the first two carets become one, which leaves a
// plain "I" and no tab. A caret that ends the text or precedes a character without an expansion,
// such as "1" or "@", stays as typed.
TEST(CaretNotation, ExpandsControlCharactersAndKeepsOtherCarets) {
    const std::pair<std::string, std::string> cases[] = {
        {"a^Ib", "a\tb"},
        {"^i^M^J", "\t\r\n"},
        {"^^", "^"},
        {"^@", "^@"},
        {"^[x", "\x1B"
                "x"},
        {"^", "^"},
        {"x^", "x^"},
        {"^1", "^1"},
        {"^^I", "^I"},
        {"^]", "\x1D"},
    };
    for (const auto& [typed, expanded] : cases) {
        std::string text = typed;
        ExpandCaretNotation(text);
        EXPECT_EQ(text, expanded) << typed;
    }
}

TEST(SearchHistory, KeepsOneEntryPerRepeatAndThirtyAtMost) {
    std::vector<std::string> history;
    RememberInHistory(history, "a");
    RememberInHistory(history, "a");
    RememberInHistory(history, "A");
    EXPECT_EQ(history, (std::vector<std::string>{"A", "a"}));
    RememberInHistory(history, "a", 30, true); // lines and addresses ignore case
    EXPECT_EQ(history.size(), 2u);
    // The two letters and 40 numbers exceed the limit of 30. New entries go to the front, so 39
    // down to 10 remain.
    for (int i = 0; i < 40; ++i) RememberInHistory(history, std::to_string(i));
    ASSERT_EQ(history.size(), 30u);
    EXPECT_EQ(history.front(), "39");
    EXPECT_EQ(history.back(), "10");
}

TEST(SearchOptions, EachFlagHasItsStoredBit) {
    const std::pair<bool SearchFlags::*, uint16_t> cases[] = {
        {&SearchFlags::fromCursor, 1},
        {&SearchFlags::backwards, 2},
        {&SearchFlags::matchCase, 4},
        {&SearchFlags::wholeWords, 8},
        {&SearchFlags::dosCharset, 16},
        {&SearchFlags::markedTextOnly, 32},
        {&SearchFlags::confirmReplace, 64},
        {&SearchFlags::hexInput, 128},
        {&SearchFlags::regularExpressions, 256},
    };
    for (const auto& [flag, bit] : cases) {
        SearchOptions o;
        o.*flag = true;
        EXPECT_EQ(o.Flags().Bits(), bit);
        SearchOptions back;
        back.Flags() = SearchFlags::FromBits(bit);
        EXPECT_TRUE(back.*flag) << bit;
        // Comparing the whole set also shows that the bit switches on no other flag.
        EXPECT_EQ(back.Flags(), o.Flags()) << bit;
    }
    // The nine flags add up to 511, or 0x1FF; the seven bits above them are dropped on reading.
    EXPECT_EQ(SearchFlags::FromBits(0x1FF).Bits(), 0x1FF);
    EXPECT_EQ(SearchFlags::FromBits(0xFE00), SearchFlags());
}

TEST(SearchOptions, GroupOptionsAreFourStoredBitsAndLeaveTheOthers) {
    SearchOptions o;
    o.fromCursor = o.confirmReplace = o.wholeWords = true;
    o.searchText = "\xE4";
    // Only 4 and 256 are taken over. The missing 8 clears wholeWords, while 32 is ignored and
    // confirmReplace survives.
    o.SetStoredOptions(4 + 256 + 32 + 1);
    EXPECT_TRUE(o.matchCase && o.regularExpressions);
    EXPECT_FALSE(o.wholeWords || o.dosCharset || o.markedTextOnly);
    EXPECT_TRUE(o.fromCursor && o.confirmReplace);
    EXPECT_EQ(o.StoredOptions(), 260);
    EXPECT_EQ(o.searchText, "\xE4");
    o.MakeOemSearchText();
    EXPECT_EQ(o.oemSearchText, "\x84");
}

TEST(GotoRequest, ReadsLinesAndAddresses) {
    EXPECT_EQ(ParseGotoTarget("12", false), 12);
    // Lines count from 1, whereas address 0 is valid.
    EXPECT_EQ(ParseGotoTarget("0", false), GotoInvalid);
    EXPECT_EQ(ParseGotoTarget("", false), GotoInvalid);
    EXPECT_EQ(ParseGotoTarget("1x", false), GotoInvalid);
    EXPECT_EQ(ParseGotoTarget("ff", true), 255);
    EXPECT_EQ(ParseGotoTarget("FF", true), 255);
    EXPECT_EQ(ParseGotoTarget("0", true), 0);
    EXPECT_EQ(ParseMarkField("0", false), -1);
    EXPECT_EQ(ParseMarkField("0", true), 0);
    EXPECT_EQ(ParseMarkField("-3", false), -1);
    EXPECT_EQ(ParseMarkField("7", false), 7);
}
