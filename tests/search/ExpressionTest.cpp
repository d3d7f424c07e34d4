#include "EditorHarness.h"
#include "InstalledEngine.h"
#include "search/LineSearcher.h"
#include "search/RegexModule.h"
#include "search/SearchOptions.h"
#include "search/pcre/PcreEngine.h"
#include "search/pcre/PcreTables.h"
#include "text/LineStore.h"

// Must stand before the include: pcre2.h uses it to map the generic names, such as
// pcre2_maketables, to their 8-bit versions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace tarquel;
using tarquel::test::Installed;

namespace {

// Compiles and runs in one go and checks the run's status against the expected one. A pattern that
// does not compile fails the test and gives an empty list.
std::vector<RegexHit> Table(const std::string& pattern, const std::string& subject,
                            RegexFlags flags = {}, RegexRunStatus expected = RegexRunStatus::Ok) {
    PcreEngine engine;
    RegexCompileResult compiled = engine.Compile(pattern, flags);
    EXPECT_TRUE(compiled.regex) << pattern;
    std::vector<RegexHit> hits;
    // EXPECT_TRUE records a failure but does not return, so the pointer needs its own check before
    // Run.
    if (compiled.regex) {
        EXPECT_EQ(compiled.regex->Run(subject.data(), subject.size(), hits), expected);
    }
    return hits;
}

std::vector<std::pair<int64_t, int64_t>> Pairs(const std::vector<RegexHit>& hits) {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const RegexHit& h : hits) out.emplace_back(h.start, h.end);
    return out;
}

using Pairs_ = std::vector<std::pair<int64_t, int64_t>>;

// The hits of s from the document's start, one after another.
int HitsForwards(LineSearcher& s) {
    int32_t line = 0;
    int column = 0;
    int length = 0;
    int hits = 0;
    while (s.FindNextInLines(line, column, length)) {
        ++hits;
        column += length;
    }
    return hits;
}

} // namespace

TEST(PcreEngine, MatchTableHoldsOneBasedInclusiveHitsInOrder) {
    // Counting from one, the first "ab" of "xab abbb ab" covers bytes 2 to 3, and "abbb" covers 5
    // to 8 because the end is the last byte of the hit.
    EXPECT_EQ(Pairs(Table("ab+", "xab abbb ab")), (Pairs_{{2, 3}, {5, 8}, {10, 11}}));
    // Empty hits are reported as end = start - 1 and do not stop the scan.
    EXPECT_EQ(Pairs(Table("x*", "ax")), (Pairs_{{1, 0}, {2, 2}, {3, 2}}));
    EXPECT_TRUE(Table("a", "").empty());
}

TEST(PcreEngine, CaseAndWordsFollowCodePage1252) {
    RegexFlags ignore;
    ignore.ignoreCase = true;
    EXPECT_EQ(Pairs(Table("\xE4\xF6\xFC\xE9", "\xC4\xD6\xDC\xC9", ignore)), (Pairs_{{1, 4}}));
    EXPECT_TRUE(Table("\xE4", "\xC4").empty()); // with case
    // Umlauts are word characters: \w matches them, whole words respect them.
    EXPECT_EQ(Pairs(Table("\\w+", "M\xE4rz \xC9t\xE9")), (Pairs_{{1, 4}, {6, 8}}));
    RegexFlags words;
    words.wholeWords = true;
    // The "test" at bytes 3 to 6 follows an umlaut, which counts as a letter, so it is no whole
    // word. Blanks and brackets do bound a word, which leaves 8 to 11 and 14 to 17.
    EXPECT_EQ(Pairs(Table("test", "M\xE4test test (test)", words)), (Pairs_{{8, 11}, {14, 17}}));
    // A pattern that starts with a non-word character still finds whole words.
    EXPECT_EQ(Pairs(Table("-x", "a -x", words)), (Pairs_{{3, 4}}));
}

TEST(PcreEngine, ADosWindowsExpressionsFollowCodePage850) {
    // The same rules as the plain search in a DOS window: OEM \x84/\x8E
    // are a/A umlaut, \x82/\x90 e/E acute, every letter a word character.
    RegexFlags ignore;
    ignore.ignoreCase = true;
    ignore.oem = true;
    EXPECT_EQ(Pairs(Table("\x84\x82", "\x8E\x90", ignore)), (Pairs_{{1, 2}}));
    RegexFlags words;
    words.wholeWords = true;
    words.oem = true;
    EXPECT_EQ(Pairs(Table("caf", "caf\x82 caf", words)), (Pairs_{{6, 8}}));
    // In code page 1252 the byte 0x82 is a quotation mark, no letter.
    words.oem = false;
    EXPECT_EQ(Pairs(Table("caf", "caf\x82 caf", words)), (Pairs_{{1, 3}, {6, 8}}));
}

TEST(PcreEngine, TablesAgreeWithTheEnginesOwnForAscii) {
    // pcre2_maketables builds its tables from the current C locale, so the locale is fixed first
    // to make the comparison repeatable.
    std::setlocale(LC_ALL, "C");
    const uint8_t* own = pcre2_maketables(nullptr);
    ASSERT_NE(own, nullptr);
    const unsigned char* ours = Cp1252PcreTables();
    auto sameForAscii = [&](size_t offset, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(ours[offset + i], own[offset + i]) << "offset " << offset + i;
        }
    };
    sameForAscii(0, 128);   // lower case
    sameForAscii(256, 128); // case flip
    // Ten class bitmaps of 32 bytes follow the two 256-byte tables. Each has one bit per
    // character, so its first 16 bytes cover the 128 ASCII codes.
    for (size_t bitmap = 0; bitmap < 10; ++bitmap) sameForAscii(512 + bitmap * 32, 16);
    sameForAscii(512 + 320, 128); // character types
    pcre2_maketables_free(nullptr, own);
}

TEST(PcreEngine, CatastrophicPatternsStopAtTheLimits) {
    std::string line(30000, 'a');
    line.push_back('!');
    // The "!" keeps "$" from matching behind the letters, so the nested repeats try a huge number
    // of ways to split the run of "a" before they could give up.
    Table("(a+)+$", line, {}, RegexRunStatus::TooComplex);
    std::string deep(2000, '(');
    deep += "a";
    deep += std::string(2000, ')');
    PcreEngine engine;
    RegexCompileResult compiled = engine.Compile(deep, {});
    // Either refused at compile time or bounded when run; never a hang.
    if (compiled.regex) {
        std::vector<RegexHit> hits;
        EXPECT_NE(compiled.regex->Run(line.data(), line.size(), hits), RegexRunStatus::Failed);
    } else {
        EXPECT_NE(compiled.errorCode, 0);
    }
}

TEST(ExpressionSearch, StepsThroughTheHitsOfEachLine) {
    Installed installed;
    auto store = std::make_unique<LineStore>(4, 4);
    for (const char* line : {"Kuckucksei und Kuckkkksei", "nichts", "Kuckxsei"})
        ASSERT_TRUE(store->AppendLine(line));
    LineSearcher s(*store, "Kuck[a-z]+sei", -1, -1, true, false, false, false, true);
    ASSERT_EQ(s.Status(), 0);
    int32_t line = 0;
    int column = 0;
    int length = 0;
    std::vector<std::tuple<int32_t, int, int>> hits;
    while (s.FindNextInLines(line, column, length)) {
        hits.emplace_back(line, column, length);
        // Line and column are both input and output: they hold the hit, and the next call starts
        // from them. Moving on by the length goes from column 0 to 10, and the next hit is found
        // at 15.
        column += length;
    }
    EXPECT_EQ(hits,
              (std::vector<std::tuple<int32_t, int, int>>{{0, 0, 10}, {0, 15, 10}, {2, 0, 8}}));
    // An expression never spans a line end.
    LineSearcher across(*store, "sei.nichts", -1, -1, true, false, false, false, true);
    line = 0;
    column = 0;
    EXPECT_FALSE(across.FindNextInLines(line, column, length));
}

TEST(ExpressionSearch, RefusedExpressionsAndMissingEngine) {
    {
        Installed installed;
        BufferSearcher bad("a(b", true, false, false, false, true);
        EXPECT_NE(bad.Status(), 0);
        EXPECT_NE(bad.Status(), SearcherNoEngine);
        EXPECT_EQ(LastExpressionError(), bad.Status());
        BufferSearcher good("a", true, false, false, false, true);
        // The last error is shared by all searchers, and a pattern that compiles resets it to 0.
        EXPECT_EQ(LastExpressionError(), 0);
        std::string many(30000, 'a');
        many.push_back('!');
        BufferSearcher costly("(a+)+$", true, false, false, false, true);
        // A null result alone also means "no hit"; the flag checked next tells that the run was
        // given up.
        EXPECT_EQ(costly.SetText(many.data(), many.size()), nullptr);
        EXPECT_TRUE(LastExpressionTooComplex());
    }
    // The block above has ended, and with it the installed engine, so this searcher is created
    // without one.
    BufferSearcher without("a", true, false, false, false, true);
    EXPECT_EQ(without.Status(), SearcherNoEngine);
}

TEST(RegexModule, LoadsFromTheProgramsFolderOnly) {
    EXPECT_FALSE(LoadRegexModule("/nonexistent/folder/"));
    EXPECT_EQ(InstalledRegexEngine(), nullptr);
    ASSERT_TRUE(LoadRegexModule(ProgramFolder())) << ProgramFolder();
    ASSERT_NE(InstalledRegexEngine(), nullptr);
    // The third byte equals the pattern and the second is its capital, so without case the hit
    // covers bytes 2 to 3 of four.
    BufferSearcher s("\xE4+", false, false, false, false, true);
    const std::string text = "x\xC4\xE4y";
    ASSERT_NE(s.SetText(text.data(), text.size()), nullptr);
    EXPECT_EQ(s.MatchStart(), 2);
    EXPECT_EQ(s.MatchEnd(), 3);
    InstallRegexEngine(nullptr);
}

TEST(ExpressionSearch, LinesWithoutTheLeadingLiteralAreSkippedWithoutLosingHits) {
    Installed installed;
    auto store = std::make_unique<LineStore>(4, 4);
    for (const char* line : {"nichts", "xx kuckAsei", "KUCKBSEI", "ab", "abc", "Kuck"})
        ASSERT_TRUE(store->AppendLine(line));
    struct Case {
        const char* pattern;
        bool matchCase;
        int hits;
    };
    const Case cases[] = {{"Kuck[a-z]+sei", false, 2}, {"Kuck[a-z]+sei", true, 0},
                          {"abc?", true, 2},           {"Kuck|ab", true, 3},
                          {"(?i)kuck", true, 3},       {"ab{0}", true, 2}};
    for (const Case& c : cases) {
        LineSearcher s(*store, c.pattern, -1, -1, c.matchCase, false, false, false, true);
        ASSERT_EQ(s.Status(), 0) << c.pattern;
        EXPECT_EQ(HitsForwards(s), c.hits) << c.pattern;
    }
}

TEST(ExpressionSearch, ADosWindowsLiteralSkipsLinesByTheDosFolding) {
    // The leading literal that picks the lines must fold as the engine does
    // in a DOS window: OEM a umlaut (0x84) finds its capital (0x8E).
    Installed installed;
    auto store = std::make_unique<LineStore>(4, 4);
    const std::string capital = "gro\x8E"
                                "e";
    for (const std::string& line : {std::string("nichts"), capital, std::string("\x84rger")})
        ASSERT_TRUE(store->AppendLine(line));
    LineSearcher s(*store, "\x84[a-z]", -1, -1, false, false, true, false, true);
    ASSERT_EQ(s.Status(), 0);
    EXPECT_EQ(HitsForwards(s), 2);
}

TEST(ExpressionSearch, ACostlyExpressionEndsTheSearchInsteadOfTryingEveryLine) {
    Installed installed;
    auto store = std::make_unique<LineStore>(4, 4);
    std::string costly(25000, 'a');
    costly.push_back('!');
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(store->AppendLine(costly));
    // This last line would match at once. The search still reports no hit, because the first line
    // that is too complex ends it.
    ASSERT_TRUE(store->AppendLine("a"));
    LineSearcher s(*store, "(a+)+$", -1, -1, true, false, false, false, true);
    int32_t line = 0;
    int column = 0;
    int length = 0;
    EXPECT_FALSE(s.FindNextInLines(line, column, length));
    EXPECT_TRUE(LastExpressionTooComplex());
    EXPECT_EQ(s.LastRun(), RegexRunStatus::TooComplex);
}

// A UTF-8 window: the plain text folds non-ASCII letters through the
// engine's Unicode rules, expressions run in UTF mode ("." is one
// character), and an invalid byte in the text neither matches nor stops it.
TEST(ExpressionSearch, Utf8WindowsFoldLettersAndRunInUtfMode) {
    Installed installed;
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows it. Columns here are byte offsets: "Gr" starts at 2 and the capital umlaut at 10.
    test::SearchEditor e({"\xFF Gr\xC3\xB6\xC3\x9F"
                          "e \xC3\x84pfel"});
    e.editor->SetCharset(Charset::Utf8);
    SearchOptions plain;
    plain.searchText = "\xE4"; // ANSI "ä" finds "Ä"
    plain.utf8Charset = true;
    ASSERT_TRUE(e.editor->Find(plain));
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 0, 10, 12}));
    SearchOptions expression;
    expression.searchText = "gr.\xDF"; // "gr.ß": "." takes the two bytes of "ö"
    expression.utf8Charset = true;
    expression.regularExpressions = true;
    ASSERT_TRUE(e.editor->Find(expression));
    // Six bytes for four characters: two letters, then two characters of two bytes each. The hit
    // lies before the previous one, so this Find did not start from the caret.
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 0, 2, 8}));
    // Whole words know non-ASCII letters: "pfel" is no word of "Äpfel".
    SearchOptions words;
    words.searchText = "pfel";
    words.utf8Charset = true;
    words.wholeWords = true;
    EXPECT_FALSE(e.editor->Find(words));
    words.searchText = "\xC4pfel";
    ASSERT_TRUE(e.editor->Find(words));
    // The word has five characters but six bytes, from 10 up to 16, the end being exclusive.
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 0, 10, 16}));
}
