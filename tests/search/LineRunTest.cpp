// The line searcher on lines loaded from a file, which lie one after another
// in large chunks and are scanned a run at a time: every hit must be the one
// the per-line search finds, also where lines were edited, deleted, moved,
// split at the length limit or carried across a chunk's border.
#include "InstalledEngine.h"
#include "RandomText.h"
#include "fakes/TempFiles.h"
#include "search/BufferSearcher.h"
#include "search/LineSearcher.h"
#include "text/LineStore.h"
#include "text/LoadChunk.h"
#include "text/LoadStatus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

using namespace tarquel;
using tarquel::test::Installed;
using tarquel::test::RandomText;
using tarquel::test::TempDir;
using tarquel::test::WriteAll;

namespace {

using Hit = std::tuple<int32_t, int, int>; // line, first byte, length

struct Query {
    const char* pattern;
    bool matchCase;
    bool wholeWords;
    bool regex;
};

// Every hit forwards from the document's start up to (endLine, endColumn),
// counted the way "Weitersuchen" steps: on behind each hit.
std::vector<Hit> Found(const LineStore& store, const Query& q, int32_t endLine = -1,
                       int endColumn = -1) {
    LineSearcher searcher(store, q.pattern, endLine, endColumn, q.matchCase, false, false,
                          q.wholeWords, q.regex);
    EXPECT_EQ(searcher.Status(), SearcherReady) << q.pattern;
    std::vector<Hit> hits;
    int32_t line = 0;
    int column = 0;
    int length = 0;
    while (searcher.FindNextInLines(line, column, length)) {
        hits.emplace_back(line, column, length);
        column += length;
    }
    return hits;
}

// The same hits taken line by line from each line's own bytes.
std::vector<Hit> Expected(const LineStore& store, const Query& q) {
    BufferSearcher searcher(q.pattern, q.matchCase, false, false, q.wholeWords, q.regex);
    std::vector<Hit> hits;
    for (int32_t n = 0; n < store.LineCount(); ++n) {
        std::string_view text = store.GetLine(n);
        for (const char* at = searcher.SetText(text.data() ? text.data() : "", text.size()); at;
             at = searcher.FindNextInBuffer())
            hits.emplace_back(n, static_cast<int>(searcher.MatchStart() - 1),
                              static_cast<int>(searcher.HitLength()));
    }
    return hits;
}

// Some megabytes of lines, so that several chunks fill and lines are
// carried across their borders: words with and without neighbours, empty
// lines, all three line ends, and a line beyond the length limit (loaded as
// pieces that touch without a line end between them) with "der" across the
// cut.
std::string Document() {
    const char* words[] = {"der", "oder",       "Der",    "derx",    "xder",
                           "DER", "Kuckucksei", "Kuckei", "die",     "\xE4rger",
                           "d",   "er",         "\t",     "Kuckuck", "sei"};
    const char* ends[] = {"\n", "\r\n", "\r"};
    std::string text;
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    while (text.size() < LoadChunk::MaxSize + LoadChunk::MaxSize / 2) {
        int words_in_line = static_cast<int>(next() % 9);
        for (int w = 0; w < words_in_line; ++w) {
            if (w > 0) text += next() % 4 == 0 ? "" : " ";
            text += words[next() % std::size(words)];
        }
        text += ends[next() % 16 == 0 ? 1 + next() % 2 : 0];
        if (text.size() + 20000 > LoadChunk::MaxSize && text.size() + 19950 < LoadChunk::MaxSize) {
            std::string longest(LineStore::MaxLineLength - 8, 'a');
            text += "der " + longest + " der\n" + longest + "xder der\n";
        }
    }
    return text + "der";
}

const Query Queries[] = {
    {"der", true, false, false},
    {"DER", false, false, false},
    {"der", true, true, false},
    {"dEr", false, true, false},
    {"r\nd", true, false, false},
    {"er\r\nd", false, false, false},
    {"e", true, false, false},
    {"Kuckucksei der", true, false, false},
    {"Kuck[a-z]+sei", true, false, true},
    {"d.r", false, true, true},
    {"der|sei", true, false, true},
    {"kuckei", false, true, true},
    {"aaaaaaaaaaaaaaaaaaaaaaaaa", true, false, false},
};

} // namespace

TEST(LineSearcherRuns, LoadedLinesGiveThePerLineHits) {
    Installed engine;
    TempDir dir;
    WriteAll(dir / "a.txt", Document());
    LineStore store(dir / "a.txt");
    ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
    ASSERT_GT(store.LineCount(), 1000);
    for (const Query& q : Queries) EXPECT_EQ(Found(store, q), Expected(store, q)) << q.pattern;

    // The range's end falls in the middle of a run.
    const Query der{"der", true, false, false};
    std::vector<Hit> all = Expected(store, der);
    const Hit middle = all[all.size() / 2];
    std::vector<Hit> before(all.begin(), all.begin() + static_cast<ptrdiff_t>(all.size() / 2));
    EXPECT_EQ(Found(store, der, std::get<0>(middle), std::get<1>(middle)), before);
}

TEST(LineSearcherRuns, EditedDeletedAndMovedLinesBreakTheRun) {
    Installed engine;
    TempDir dir;
    WriteAll(dir / "a.txt", Document());
    LineStore store(dir / "a.txt");
    ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
    for (int32_t n = 7; n + 40 < store.LineCount(); n += 97) {
        // Deleted lines leave their bytes in the chunk between two loaded
        // lines; shortened lines (own copies) leave their tail there.
        EXPECT_TRUE(store.DeleteLine(n));
        EXPECT_GE(store.InsertText(n + 3, 0, "der"), 0);
        if (store.LineLength(n + 5) > 1) {
            EXPECT_GE(store.DeleteText(n + 5, store.LineLength(n + 5) - 1, 1), 0);
        }
        EXPECT_TRUE(store.InsertLine(n + 9, "xder der"));
        EXPECT_TRUE(store.InsertLine(n + 10, ""));
        // Two loaded lines swapped: their addresses no longer rise.
        HugeCollection::Item a = store.At(n + 20);
        HugeCollection::Item b = store.At(n + 30);
        EXPECT_TRUE(store.PutLine(n + 20, b));
        EXPECT_TRUE(store.PutLine(n + 30, a));
        // A byte overwritten in place inside a run.
        if (store.LineLength(n + 35) > 0) {
            EXPECT_GE(store.ReplaceChar(n + 35, 0, 'd'), 0);
        }
    }
    for (const Query& q : Queries) EXPECT_EQ(Found(store, q), Expected(store, q)) << q.pattern;
}

TEST(LineSearcherRuns, RandomDocumentsEditsAndPatterns) {
    // Few letters, so that hits, near misses and patterns longer than the
    // first scan windows are common; some lines longer than the windows.
    TempDir dir;
    RandomText random(99, "ab \xE4\xC4");
    auto next = [&](uint32_t below) { return random.Next(below); };
    auto text = [&](uint32_t length) { return random.Text(length); };
    for (int round = 0; round < 40; ++round) {
        std::string file;
        for (int n = 0; n < 400; ++n)
            file += text(next(8) == 0 ? 300 + next(1500) : next(40)) + (next(5) ? "\n" : "\r\n");
        WriteAll(dir / "r.txt", file);
        LineStore store(dir / "r.txt");
        ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
        for (int edit = 0; edit < 30; ++edit) {
            auto n = static_cast<int32_t>(next(static_cast<uint32_t>(store.LineCount())));
            switch (next(3)) {
            case 0:
                EXPECT_GE(store.InsertText(n, 0, text(1 + next(3))), 0);
                break;
            case 1:
                EXPECT_TRUE(store.DeleteLine(n));
                break;
            default:
                EXPECT_TRUE(store.InsertLine(n, text(next(50))));
                break;
            }
        }
        for (int q = 0; q < 6; ++q) {
            std::string pattern = text(1 + (next(4) == 0 ? 60 + next(40) : next(4)));
            if (next(6) == 0) pattern.insert(next(static_cast<uint32_t>(pattern.size())), "\n");
            const Query query{pattern.c_str(), next(2) == 0, next(3) == 0, false};
            EXPECT_EQ(Found(store, query), Expected(store, query)) << round << " " << pattern;
        }
    }
}

TEST(LineSearcherRuns, CaselessUtfEightExpressionsFindOtherCasesOfTheirLiteral) {
    // In UTF mode the engine folds letters no byte table knows ("\xC3\xA4"
    // and "\xC3\x84", "s" and the long s): the leading literal must not
    // keep such lines from it.
    Installed engine;
    TempDir dir;
    WriteAll(dir / "u.txt", "x\n\xC3\x84pfel\nKuck\xC5\xBF"
                            "ei\n");
    LineStore store(dir / "u.txt");
    ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
    for (const char* pattern : {"\xC3\xA4pfel", "Kucksei"}) {
        LineSearcher searcher(store, pattern, -1, -1, false, false, false, false, true, true);
        int32_t line = 0;
        int column = 0, length = 0;
        EXPECT_TRUE(searcher.FindNextInLines(line, column, length)) << pattern;
    }
}

TEST(LineSearcherRuns, WholeWordsAtTheEndsOfNeighbouringLines) {
    TempDir dir;
    // Each line's own ends bound its words, whatever the neighbour holds.
    WriteAll(dir / "a.txt", "xder\nderx\nder\n\nder\r\nxder der\rderder\nder");
    LineStore store(dir / "a.txt");
    ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
    const std::vector<Hit> words{{2, 0, 3}, {4, 0, 3}, {5, 5, 3}, {7, 0, 3}};
    EXPECT_EQ(Found(store, {"der", true, true, false}), words);
    EXPECT_EQ(Found(store, {"der", true, false, false}).size(), 9u);
    EXPECT_TRUE(Found(store, {"r\nd", true, false, false}).empty());
}
