/*
 * Searches real temporary files through a small read buffer, so that hits, word borders and
 * expressions fall across the borders between chunks. Results are compared with fixed offsets or
 * with a simple search over the same bytes in memory. A searcher is called with a start offset
 * first and with -1 to go on from its last hit, until it returns a negative value. Forwards it
 * reports a hit's first byte and backwards its last, which the helpers convert to first bytes so
 * that both directions compare alike.
 */
#include "search/FileSearcher.h"

#include "fakes/TempFiles.h"
#include "search/pcre/PcreEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace tarquel {
namespace {

using test::TempDir;
using test::WriteAll;

// Every non-overlapping hit of pattern, as the plain search finds them:
// forwards from the start, backwards from the end (first bytes).
std::vector<int64_t> Reference(const std::string& data, const std::string& pattern,
                               bool backwards) {
    std::vector<int64_t> hits;
    if (pattern.empty() || pattern.size() > data.size()) return hits;
    // Hits that overlap are resolved by direction, so the two lists need not mirror each other.
    // For "aa" in "aaa" the forward scan takes offset 0 and has one byte left, while the backward
    // scan takes offset 1.
    if (!backwards) {
        for (size_t at = 0; at + pattern.size() <= data.size();) {
            if (data.compare(at, pattern.size(), pattern) == 0) {
                hits.push_back(static_cast<int64_t>(at));
                at += pattern.size();
            } else {
                ++at;
            }
        }
    } else {
        for (int64_t end = static_cast<int64_t>(data.size());
             end >= static_cast<int64_t>(pattern.size());) {
            int64_t at = end - static_cast<int64_t>(pattern.size());
            if (data.compare(static_cast<size_t>(at), pattern.size(), pattern) == 0) {
                hits.push_back(at);
                // The next hit must end at or before this one's first byte, which keeps hits apart
                // just as the jump by the pattern's size does forwards.
                end = at;
            } else {
                --end;
            }
        }
    }
    return hits;
}

// All hits of a searcher, as first-byte offsets.
std::vector<int64_t> AllHits(FileSearcher& searcher, int64_t start = -1) {
    std::vector<int64_t> hits;
    int64_t length = 0;
    for (int64_t hit = searcher.FindNextInFile(start, length); hit >= 0;
         hit = searcher.FindNextInFile(-1, length)) {
        // A backward hit is its last byte: 7 with length 2 becomes 6.
        hits.push_back(searcher.Backwards() ? hit - length + 1 : hit);
        // Bounds the loop in case a searcher keeps returning the same hit, so the test fails on
        // the comparison instead of hanging.
        if (hits.size() > 100000) break;
    }
    return hits;
}

std::vector<int64_t> Hits(const std::string& path, const std::string& pattern, bool backwards,
                          size_t chunk, int64_t limit = -1, bool words = false,
                          bool matchCase = true) {
    FileSearcher searcher(path, pattern, limit, matchCase, backwards, false, words, false, chunk);
    EXPECT_EQ(searcher.Status(), SearcherReady);
    // A backward hit has to end before the start offset, so the file's size is the start that
    // still admits a hit on the last byte.
    return AllHits(searcher, backwards ? searcher.FileSize() : 0);
}

TEST(FileSearcherTest, BorderCasesWithASmallChunk) {
    TempDir dir;
    constexpr size_t Chunk = 32;
    std::string path = dir / "f";
    // A five-byte hit starting two bytes before the first chunk's end.
    std::string data(100, '.');
    // The hit covers bytes 30 to 34, so a border at 32 leaves two of its bytes on one side and
    // three on the other.
    data.replace(Chunk - 2, 5, "ABCDE");
    WriteAll(path, data);
    EXPECT_EQ(Hits(path, "ABCDE", false, Chunk), std::vector<int64_t>{Chunk - 2});
    EXPECT_EQ(Hits(path, "ABCDE", true, Chunk), std::vector<int64_t>{Chunk - 2});

    // A file of exactly one chunk, the hit at its very end; and an empty file.
    std::string one(Chunk, '.');
    one.replace(Chunk - 5, 5, "ABCDE");
    WriteAll(path, one);
    EXPECT_EQ(Hits(path, "ABCDE", false, Chunk), std::vector<int64_t>{Chunk - 5});
    EXPECT_EQ(Hits(path, "ABCDE", true, Chunk), std::vector<int64_t>{Chunk - 5});
    WriteAll(path, "");
    EXPECT_TRUE(Hits(path, "ABCDE", false, Chunk).empty());
    EXPECT_TRUE(Hits(path, "ABCDE", true, Chunk).empty());
}

TEST(FileSearcherTest, EveryHitOnceAgainstAPlainSearch) {
    TempDir dir;
    std::string path = dir / "f";
    // The fixed seed gives the same rounds on every run, so a failure can be repeated from the
    // round number in the trace.
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        size_t size = random() % 700;
        std::string data(size, 'a');
        // Few letters make hits and near misses frequent. The capital is never part of a pattern,
        // so it also shows that case is respected.
        for (char& c : data) c = "abA"[random() % 3];
        std::string pattern(1 + random() % 5, 'a');
        for (char& c : pattern) c = "ab"[random() % 2];
        WriteAll(path, data);
        // The chunk grows with the pattern and is at least twice its length plus four: for five
        // letters it lies between 14 and 53 bytes.
        size_t chunk = 2 * pattern.size() + 4 + random() % 40;
        for (bool backwards : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " backwards " << backwards
                                              << " chunk " << chunk << " pattern " << pattern);
            EXPECT_EQ(Hits(path, pattern, backwards, chunk), Reference(data, pattern, backwards));
        }
    }
}

TEST(FileSearcherTest, TheLimitRestartsAndCaseFolding) {
    TempDir dir;
    std::string path = dir / "f";
    WriteAll(path, "xxABxxABxxABxx"); // hits at 2, 6, 10
    // Forwards a hit must start before the limit, backwards end at or after it.
    EXPECT_EQ(Hits(path, "AB", false, 8, 7), (std::vector<int64_t>{2, 6}));
    // The hits end at 11, 7 and 3. The one ending exactly on the limit is kept, the last is not.
    EXPECT_EQ(Hits(path, "AB", true, 8, 7), (std::vector<int64_t>{10, 6}));
    // Restarting: forwards a hit may begin at the start, backwards it must end before it.
    FileSearcher forwards(path, "AB", -1, true, false, false, false, false, 8);
    int64_t length = 0;
    EXPECT_EQ(forwards.FindNextInFile(6, length), 6);
    // The same searcher can be sent back to an earlier offset. The hit at 2 has begun before 3, so
    // the next one is at 6.
    EXPECT_EQ(forwards.FindNextInFile(3, length), 6);
    EXPECT_EQ(forwards.FindNextInFile(11, length), -1);
    FileSearcher back(path, "AB", -1, true, true, false, false, false, 8);
    EXPECT_EQ(back.FindNextInFile(8, length), 7); // the last byte of the hit at 6
    // The hit that ends at 7 does not end before 7, so the one on bytes 2 and 3 is reported by its
    // last byte.
    EXPECT_EQ(back.FindNextInFile(7, length), 3);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(Hits(path, "ab", false, 8, -1, false, false), (std::vector<int64_t>{2, 6, 10}));
}

TEST(FileSearcherTest, WholeWordsSeeTheirNeighboursAcrossChunks) {
    TempDir dir;
    std::string path = dir / "f";
    // "Test" at 10 is a word; "Testfall" and "xTest" are not, whatever the
    // chunk borders cut.
    std::string data = "Testfall  Test xTest Test";
    WriteAll(path, data);
    // The word at 10 ends with byte 13. A border at 12 cuts it, one at 14 parts it from the blank
    // behind it, and 64 holds the whole text.
    for (size_t chunk : {12u, 13u, 14u, 15u, 16u, 64u}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(Hits(path, "Test", false, chunk, -1, true), (std::vector<int64_t>{10, 21}));
        EXPECT_EQ(Hits(path, "Test", true, chunk, -1, true), (std::vector<int64_t>{21, 10}));
    }
}

TEST(FileSearcherTest, AFileThatCannotBeOpenedHasStatus10) {
    FileSearcher searcher("/nonexistent/tarquel-file", "x", -1, true, false, false, false, false);
    EXPECT_EQ(searcher.Status(), SearcherFileNotOpened);
    int64_t length = 0;
    // Searching after a failed open is allowed and gives the same -1 as a search without hits.
    EXPECT_EQ(searcher.FindNextInFile(0, length), -1);
}

TEST(FileSearcherTest, ExpressionHitsAcrossChunkBorders) {
    PcreEngine engine;
    InstallRegexEngine(&engine);
    TempDir dir;
    std::string path = dir / "f";
    std::string data(200, '.');
    for (int64_t at : {3, 30, 31, 62, 120, 190}) data.replace(static_cast<size_t>(at), 5, "Kuck7");
    data.replace(60, 2, "..");
    WriteAll(path, data);
    // A border at 33 falls inside the hit at 31 and one at 64 inside the hit at 62, while 4096
    // takes in all 200 bytes at once.
    for (size_t chunk : {20u, 33u, 64u, 4096u}) {
        SCOPED_TRACE(chunk);
        FileSearcher searcher(path, "Kuck[0-9]+", -1, true, false, false, false, true, chunk);
        ASSERT_EQ(searcher.Status(), SearcherReady);
        std::vector<std::tuple<int64_t, int64_t>> hits;
        int64_t length = 0;
        for (int64_t hit = searcher.FindNextInFile(0, length); hit >= 0;
             hit = searcher.FindNextInFile(-1, length))
            hits.emplace_back(hit, length);
        // The text written at 31 overwrote most of the one at 30: "KKuck7".
        std::vector<std::tuple<int64_t, int64_t>> expected{
            {3, 5}, {31, 5}, {62, 5}, {120, 5}, {190, 5}};
        EXPECT_EQ(hits, expected);
        // Backwards the same hits come last first, reported by their last bytes.
        FileSearcher back(path, "Kuck[0-9]+", -1, true, true, false, false, true, chunk);
        std::vector<std::tuple<int64_t, int64_t>> backHits;
        for (int64_t hit = back.FindNextInFile(back.FileSize(), length); hit >= 0;
             hit = back.FindNextInFile(-1, length))
            backHits.emplace_back(hit - length + 1, length);
        EXPECT_EQ(backHits,
                  (std::vector<std::tuple<int64_t, int64_t>>(expected.rbegin(), expected.rend())));
    }
    InstallRegexEngine(nullptr);
}

} // namespace
} // namespace tarquel
