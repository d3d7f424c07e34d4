#include "base/CaseFolding.h"
#include "search/BufferSearcher.h"
#include "search/ByteScan.h"
#include "search/LineSearcher.h"
#include "text/LineStore.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace tarquel;

namespace {

std::unique_ptr<LineStore> Store(std::initializer_list<std::string> text) {
    auto store = std::make_unique<LineStore>(16, 16);
    for (const std::string& line : text) EXPECT_TRUE(store->AppendLine(line));
    return store;
}

struct Flags {
    bool matchCase = false;
    bool backwards = false;
    bool oem = false;
    bool wholeWords = false;
};

// Every hit of pattern in one buffer, as 0-based first-byte offsets in the
// order the searcher reports them.
std::vector<int> Hits(const std::string& buffer, const std::string& pattern, Flags f) {
    BufferSearcher s(pattern, f.matchCase, f.backwards, f.oem, f.wholeWords, false);
    std::vector<int> hits;
    for (const char* hit = s.SetText(buffer.data(), buffer.size()); hit;
         hit = s.FindNextInBuffer()) {
        hits.push_back(static_cast<int>(s.MatchStart() - 1));
        // The returned pointer: first byte forwards, last byte backwards.
        EXPECT_EQ(hit - buffer.data(), f.backwards ? s.MatchEnd() - 1 : s.MatchStart() - 1);
    }
    return hits;
}

} // namespace

TEST(BufferSearcher, CaseAndWordRulesOfBothCharacterSets) {
    struct Case {
        const char* buffer;
        const char* pattern;
        Flags flags;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"abc abc", "abc", {true}, {0, 4}},
        {"abc abc", "abc", {true, true}, {4, 0}},
        {"ABC", "abc", {true}, {}},
        {"ABC aBc", "abc", {}, {0, 4}},
        // ANSI: umlauts fold, sharp s has no partner.
        {"\xC4\xD6\xDC", "\xE4\xF6\xFC", {}, {0}},
        {"SS \xDF", "\xDF", {}, {3}},
        // OEM: 0x84 and 0x8E fold into each other.
        {"\x8E", "\x84", {false, false, true}, {0}},
        {"\x8E", "\x84", {false, false, false}, {}},
        // Whole words, forwards and backwards.
        {"Testfall Pr\xFC"
         "ftest (Test) Test",
         "Test",
         {false, false, false, true},
         {19, 25}},
        {"Testfall Pr\xFC"
         "ftest (Test) Test",
         "Test",
         {false, true, false, true},
         {25, 19}},
        {"Test", "Test", {false, true, false, true}, {0}},
        {"Ma\xDFtest", "test", {false, false, false, true}, {}},
        {"aTest", "Test", {false, true, false, true}, {}},
        // Hits do not overlap; pattern longer than the buffer.
        {"aaaa", "aa", {true}, {0, 2}},
        {"ab", "abc", {true}, {}},
        {"abc", "abc", {true, true}, {0}},
        {"", "a", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hits(c.buffer, c.pattern, c.flags), c.expected)
            << c.buffer << " / " << c.pattern << " backwards " << c.flags.backwards;
    }
}

TEST(BufferSearcher, LongBuffersAreScannedByTheVectorLoopWithoutMissingAHit) {
    // Hits at every alignment, both cases of the anchor byte.
    std::string buffer(1000, 'x');
    std::vector<int> expected;
    for (int at = 3; at < 990; at += 37) {
        buffer[static_cast<size_t>(at)] = at % 2 ? 'Q' : 'q';
        buffer[static_cast<size_t>(at + 1)] = 'z';
        expected.push_back(at);
    }
    EXPECT_EQ(Hits(buffer, "qz", {}), expected);
    std::vector<int> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(Hits(buffer, "qz", {false, true}), reversed);
    buffer.back() = 'q';
    EXPECT_EQ(Hits(buffer, "q", {true}).size(), expected.size() / 2 + 1);
}

TEST(BufferSearcher, StatusWithoutPatternOrEngine) {
    BufferSearcher none("", false, false, false, false, false);
    EXPECT_EQ(none.Status(), SearcherNoPattern);
    EXPECT_EQ(none.SetText("abc", 3), nullptr);
    InstallRegexEngine(nullptr);
    BufferSearcher regex("a+", false, false, false, false, true);
    EXPECT_EQ(regex.Status(), SearcherNoEngine);
    EXPECT_EQ(regex.SetText("aaa", 3), nullptr);
    EXPECT_EQ(LastExpressionError(), 0);
}

namespace {
struct LineHit {
    int32_t line;
    int column;
    int length;
    bool operator==(const LineHit&) const = default;
};

std::vector<LineHit> LineHits(LineSearcher& s, int32_t line, int column) {
    std::vector<LineHit> hits;
    int length = 0;
    while (s.FindNextInLines(line, column, length)) {
        hits.push_back({line, column, length});
        // Continue behind a forward hit, before a backward one (its first byte).
        column = s.Backwards() ? column - length + 1 : column + length;
    }
    return hits;
}
} // namespace

TEST(LineSearcher, WalksTheLinesInBothDirectionsWithinTheRange) {
    auto store = Store({"ab x ab", "", "xab", "ab"});
    LineSearcher forwards(*store, "ab", -1, -1, true, false, false, false, false);
    EXPECT_EQ(LineHits(forwards, 0, 0),
              (std::vector<LineHit>{{0, 0, 2}, {0, 5, 2}, {2, 1, 2}, {3, 0, 2}}));
    // Backwards the column is that of the hit's last byte.
    LineSearcher backwards(*store, "ab", -1, -1, true, true, false, false, false);
    EXPECT_EQ(LineHits(backwards, 3, 2),
              (std::vector<LineHit>{{3, 1, 2}, {2, 2, 2}, {0, 6, 2}, {0, 1, 2}}));
    // A range end: forwards a hit must start before it, backwards end at or after it.
    LineSearcher limited(*store, "ab", 2, 1, true, false, false, false, false);
    EXPECT_EQ(LineHits(limited, 0, 1), (std::vector<LineHit>{{0, 5, 2}}));
    LineSearcher limitedBack(*store, "ab", 0, 6, true, true, false, false, false);
    EXPECT_EQ(LineHits(limitedBack, 2, 3), (std::vector<LineHit>{{2, 2, 2}, {0, 6, 2}}));
}

TEST(LineSearcher, ColumnRulesAtTheStartPosition) {
    auto store = Store({"abcabc"});
    int length = 0;
    // Forwards from column 3 a hit starting at 3 is found.
    LineSearcher f(*store, "abc", -1, -1, true, false, false, false, false);
    int32_t line = 0;
    int column = 3;
    ASSERT_TRUE(f.FindNextInLines(line, column, length));
    EXPECT_EQ(column, 3);
    // Backwards from column 5 the hit ending at 5 is not taken, the one ending at 2 is.
    LineSearcher b(*store, "abc", -1, -1, true, true, false, false, false);
    column = 5;
    ASSERT_TRUE(b.FindNextInLines(line, column, length));
    EXPECT_EQ(column, 2);
    column = 6;
    ASSERT_TRUE(b.FindNextInLines(line, column, length));
    EXPECT_EQ(column, 5);
    // A whole word must not be taken from the middle of a word the search starts in.
    auto words = Store({"PrTest Test"});
    LineSearcher w(*words, "Test", -1, -1, true, false, false, true, false);
    column = 2;
    ASSERT_TRUE(w.FindNextInLines(line, column, length));
    EXPECT_EQ(column, 7);
}

TEST(LineSearcher, EmptyDocumentAndMissingLinesGiveNoHit) {
    auto empty = Store({});
    LineSearcher s(*empty, "a", -1, -1, false, false, false, false, false);
    int32_t line = 0;
    int column = 0;
    int length = 0;
    EXPECT_FALSE(s.FindNextInLines(line, column, length));
    auto one = Store({"a"});
    LineSearcher t(*one, "a", -1, -1, false, false, false, false, false);
    line = 5;
    EXPECT_FALSE(t.FindNextInLines(line, column, length));
}

TEST(ByteScan, AgreesWithAPlainComparisonAtEveryLengthAndAlignment) {
    // Small alphabet, so that candidates and near-misses are frequent; every
    // window length around the vector width, every start and end.
    const unsigned char* fold = FoldTable(false);
    uint32_t seed = 12345;
    auto random = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 3;
    };
    const char letters[] = {'a', 'A', 'b', '\xE4'};
    for (size_t size = 0; size < 70; ++size) {
        std::string text;
        for (size_t i = 0; i < size; ++i) text.push_back(letters[random()]);
        for (size_t p = 1; p <= 4; ++p) {
            std::string pattern;
            for (size_t i = 0; i < p; ++i) pattern.push_back(letters[random()]);
            for (const unsigned char* table : {static_cast<const unsigned char*>(nullptr), fold}) {
                ByteScan scan(pattern, table);
                auto equal = [&](size_t at) {
                    for (size_t i = 0; i < p; ++i) {
                        auto a = static_cast<unsigned char>(text[at + i]);
                        auto b = static_cast<unsigned char>(pattern[i]);
                        if (table ? table[a] != table[b] : a != b) return false;
                    }
                    return true;
                };
                for (size_t from = 0; from <= size; from += 3) {
                    size_t first = ByteScan::npos;
                    size_t last = ByteScan::npos;
                    for (size_t at = from; at + p <= size; ++at) {
                        if (!equal(at)) continue;
                        if (first == ByteScan::npos) first = at;
                        last = at;
                    }
                    ASSERT_EQ(scan.Forward(text.data(), from, size), first)
                        << text << " / " << pattern << " from " << from;
                    ASSERT_EQ(scan.Backward(text.data(), from, size), last)
                        << text << " / " << pattern << " from " << from;
                }
            }
        }
    }
}
