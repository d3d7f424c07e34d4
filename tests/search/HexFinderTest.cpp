#include "search/HexFinder.h"

#include "base/Utf8.h"
#include "fakes/ScriptedReplaceQuery.h"
#include "fakes/TempFiles.h"
#include "search/HexReplace.h"
#include "search/HexSearchTarget.h"
#include "search/HexString.h"
#include "search/SearchOptions.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace tarquel {
namespace {

using test::TempDir;
using test::WriteAll;

// A hex window reduced to what its search sees: sixteen bytes a line, the
// caret behind a hit forwards and on it backwards (edit mode), the top line
// on the hit's line (view mode), and the changes in a map.
struct FakeHexWindow final : HexSearchTarget {
    std::string path;
    int64_t size = 0;
    bool edit = true;
    int64_t caret = 0; // edit mode: the caret; view mode: the top line's offset
    int64_t blockFirst = 0;
    int64_t blockEnd = 0;
    std::map<int64_t, char> changes;
    int changesLeft = -1; // changes taken before one is refused (-1: all)
    std::vector<HexFinder::Hit> shown;
    int caretReports = 0;
    int replacedReports = 0;

    FakeHexWindow(std::string file, int64_t bytes) : path(std::move(file)), size(bytes) {}
    const std::string& SearchedFile() const override { return path; }
    int64_t FileSize() const override { return size; }
    int64_t CaretOffset() const override { return caret; }
    int64_t CaretLine() const override { return caret / 16; }
    int CaretColumn() const override { return 10 + 3 * static_cast<int>(caret % 16); }
    bool EditMode() const override { return edit; }
    bool HasBlock() const override { return blockFirst != blockEnd; }
    int64_t BlockFirst() const override { return blockFirst; }
    int64_t BlockEnd() const override { return blockEnd; }
    void ShowHit(int64_t first, int64_t length, bool backwards) override {
        shown.push_back({first, length});
        blockFirst = first;
        blockEnd = first + length;
        caret = edit ? (backwards ? first : first + length) : first - first % 16;
    }
    void GotoPosition(int64_t offset, int64_t) override { caret = blockFirst = blockEnd = offset; }
    void ClearBlock() override { blockFirst = blockEnd = caret; }
    void ReportCaret() override { ++caretReports; }
    bool PutBytes(int64_t offset, std::string_view bytes) override {
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (changesLeft == 0) return false;
            if (changesLeft > 0) --changesLeft;
            changes[offset + static_cast<int64_t>(i)] = bytes[i];
        }
        return true;
    }
    void BytesReplaced() override { ++replacedReports; }
    // The file's bytes with the changes over them.
    std::string Shown(const std::string& file) const {
        std::string bytes = file;
        for (const auto& [at, byte] : changes) bytes[static_cast<size_t>(at)] = byte;
        return bytes;
    }
};

struct HexFile {
    TempDir dir;
    std::string bytes;
    std::unique_ptr<FakeHexWindow> window;
    explicit HexFile(std::string content) : bytes(std::move(content)) {
        WriteAll(dir / "f", bytes);
        window = std::make_unique<FakeHexWindow>(dir / "f", static_cast<int64_t>(bytes.size()));
    }
    // The first byte of every hit Find and FindNext give, in order.
    std::vector<int64_t> Hits(const SearchOptions& options) {
        HexFinder finder;
        std::vector<int64_t> hits;
        for (bool found = finder.Find(*window, options); found; found = finder.FindNext(*window)) {
            hits.push_back(finder.LastHit().first);
            if (hits.size() > 1000) break;
        }
        return hits;
    }
};

SearchOptions Text(const std::string& text) {
    SearchOptions options;
    options.searchText = text;
    return options;
}

SearchOptions HexText(const std::string& text) {
    SearchOptions options = Text(text);
    options.hexInput = true;
    return options;
}

TEST(HexStringTest, PiecesPairsAndInvalidTexts) {
    struct Case {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"0D,0A", "\r\n"},
        {"0D0A", "\r\n"},
        {"  0d 0a", "\r\n"},
        {"0D, 0A", "\r\n"},
        {"1;2/3-4|5", "\x01\x02\x03\x04\x05"},
        {"414", "A"},
        {"0D 0A X", ""},
        {"123 4", ""},
        {"0D,,0A", ""},
        {"zz", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHexString(c.text), c.bytes) << c.text;
}

TEST(HexFinderTest, HexStringsAreExactBytesTextsFollowTheOptions) {
    HexFile f("Kuckuck kuckuck KUCKUCK\r\nKuckucksei \x84pfel\r\n");
    struct Case {
        const char* name;
        SearchOptions options;
        std::vector<int64_t> hits;
    };
    auto with = [](SearchOptions o, auto change) {
        change(o);
        return o;
    };
    std::vector<Case> cases = {
        {"case-blind", Text("kuckuck"), {0, 8, 16, 25}},
        {"case", with(Text("kuckuck"), [](auto& o) { o.matchCase = true; }), {8}},
        {"whole words", with(Text("kuckuck"), [](auto& o) { o.wholeWords = true; }), {0, 8, 16}},
        {"backwards", with(Text("KUCKUCK"), [](auto& o) { o.backwards = true; }), {25, 16, 8, 0}},
        {"hex is exact", HexText("4B 55"), {16, 19}},
        {"hex pairs", HexText("0d0a"), {23, 41}},
        {"hex ignores case and words",
         with(HexText("6B75"), [](auto& o) { o.wholeWords = true; }),
         {3, 8, 11, 28}},
        {"invalid hex", HexText("0D 0A X"), {}},
        {"DOS set", with(Text("\xE4pfel"), [](auto& o) { o.dosCharset = true; }), {36}},
        {"ANSI set", Text("\xE4pfel"), {}},
        {"nothing", Text("Amsel"), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(f.Hits(c.options), c.hits) << c.name;
}

TEST(HexFinderTest, StartsAtTheCaretOrKeepsInsideTheBlock) {
    HexFile f("abc abc abc abc abc");
    f.window->caret = 5;
    SearchOptions from = Text("abc");
    from.fromCursor = true;
    EXPECT_EQ(f.Hits(from), (std::vector<int64_t>{8, 12, 16}));
    from.backwards = true;
    f.window->caret = 11; // before the caret: hits that end there or earlier
    EXPECT_EQ(f.Hits(from), (std::vector<int64_t>{8, 4, 0}));

    // A hit is marked as the block: each search below marks its own first.
    auto mark = [&](int64_t first, int64_t end) {
        f.window->blockFirst = first;
        f.window->blockEnd = end;
        f.window->caret = 0;
    };
    SearchOptions marked = Text("abc");
    marked.markedTextOnly = true;
    mark(0, 0);
    EXPECT_TRUE(f.Hits(marked).empty()); // no block
    mark(3, 14);                         // "abc abc abc": the hits wholly inside
    EXPECT_EQ(f.Hits(marked), (std::vector<int64_t>{4, 8}));
    marked.backwards = true;
    mark(3, 14);
    EXPECT_EQ(f.Hits(marked), (std::vector<int64_t>{8, 4}));
    mark(3, 5); // shorter than the pattern
    EXPECT_TRUE(f.Hits(marked).empty());
}

// A file of many 4096-byte read windows of the hex window and of several
// 256 KiB chunks of the search: hits across those edges are found once each,
// in both directions, in view and in edit mode.
TEST(HexFinderTest, HitsAcrossTheEdgesOfALargeFile) {
    std::mt19937 random(7);
    std::string bytes(600 * 1024, '\0');
    for (char& c : bytes) c = static_cast<char>('a' + random() % 20); // no 'z'
    const std::string pattern = "zZz\x01";
    const std::vector<int64_t> at = {0, 4094, 256 * 1024 - 3, 512 * 1024 - 1,
                                     static_cast<int64_t>(bytes.size()) - 4};
    for (int64_t a : at) bytes.replace(static_cast<size_t>(a), pattern.size(), pattern);
    HexFile f(bytes);
    SearchOptions options = HexText("7A 5A 7A 01");
    for (bool edit : {false, true}) {
        f.window->edit = edit;
        f.window->caret = 0;
        EXPECT_EQ(f.Hits(options), at) << edit;
        options.backwards = true;
        EXPECT_EQ(f.Hits(options), std::vector<int64_t>(at.rbegin(), at.rend())) << edit;
        options.backwards = false;
    }
}

TEST(HexFinderTest, TextsBeyondAnsiAreTheirUtf8Bytes) {
    HexFile f("?? \xE6\x97\xA5\xE6\x9C\xAC");
    SearchOptions options;
    options.typedSearch = TypedFromUtf8("日本");
    options.searchText = options.typedSearch.ansi;
    options.matchCase = true;
    EXPECT_EQ(f.Hits(options), std::vector<int64_t>{3});
    options.typedReplace = TypedFromUtf8("Ελλ");
    options.replaceText = options.typedReplace.ansi;
    EXPECT_EQ(HexReplacementBytes(options), "\xCE\x95\xCE\xBB\xCE\xBB");
    HexFinder finder;
    EXPECT_EQ(ReplaceInHexWindow(*f.window, finder, options, false, nullptr), ReplaceFinished);
    EXPECT_EQ(f.window->Shown(f.bytes), "?? \xCE\x95\xCE\xBB\xCE\xBB");
}

TEST(HexReplaceTest, AskedPerHitUntilAllAndThenWithoutQuestions) {
    HexFile f("line one\r\nline two\r\nline three\r\nline four");
    SearchOptions options = Text("LINE");
    options.replaceText = "Zeil";
    HexFinder finder;
    ScriptedReplaceQuery query{ReplaceAnswer::Replace, ReplaceAnswer::Skip, ReplaceAnswer::All};
    EXPECT_EQ(ReplaceInHexWindow(*f.window, finder, options, true, &query), ReplaceFinishedAll);
    EXPECT_EQ(f.window->Shown(f.bytes), "Zeil one\r\nline two\r\nZeil three\r\nZeil four");
    // Asked with the caret behind each hit (line and column of the screen).
    ASSERT_EQ(query.asked.size(), 3u);
    EXPECT_EQ(query.asked[1].line, 14 / 16);
    EXPECT_EQ(query.asked[1].column, 10 + 3 * 14);
    EXPECT_EQ(query.asked[1].length, 4);
    EXPECT_EQ(f.window->caretReports, 3);
    EXPECT_EQ(f.window->replacedReports, 1);
    // The caret ends behind the last hit; hits are marked again afterwards.
    EXPECT_EQ(f.window->caret, 36);
    EXPECT_FALSE(f.window->HasBlock());
    // The search reads the disk: the replaced places are still found.
    options.fromCursor = false;
    EXPECT_EQ(f.Hits(options), (std::vector<int64_t>{0, 10, 20, 32}));
    f.window->shown.clear();
    ASSERT_TRUE(finder.Find(*f.window, options));
    EXPECT_EQ(f.window->shown.size(), 1u);
}

TEST(HexReplaceTest, WithoutQuestionsForwardsAndBackwards) {
    for (bool backwards : {false, true}) {
        HexFile f("ab ab ab");
        f.window->blockFirst = 0;
        f.window->blockEnd = 2;
        SearchOptions options = HexText("6162");
        options.replaceText = "7879";
        options.backwards = backwards;
        HexFinder finder;
        EXPECT_EQ(ReplaceInHexWindow(*f.window, finder, options, false, nullptr), ReplaceFinished);
        EXPECT_EQ(f.window->Shown(f.bytes), "xy xy xy") << backwards;
        // Only the first hit was shown; the caret ends behind (before) the last.
        EXPECT_EQ(f.window->shown.size(), 1u);
        EXPECT_EQ(f.window->caret, backwards ? 0 : 8);
        EXPECT_EQ(f.window->replacedReports, 1);
    }
}

TEST(HexReplaceTest, RefusalsAndEndsOfARun) {
    HexFile f("abcd abcd abcd");
    HexFinder finder;
    SearchOptions options = Text("abcd");
    options.replaceText = "ABCD";
    ScriptedReplaceQuery cancel{ReplaceAnswer::Cancel};
    EXPECT_EQ(ReplaceInHexWindow(*f.window, finder, options, true, &cancel), ReplaceCancelled);
    EXPECT_TRUE(f.window->changes.empty());
    EXPECT_EQ(f.window->replacedReports, 0);
    // Memory for two changes of the second hit only: the run ends there.
    f.window->changesLeft = 6;
    EXPECT_EQ(ReplaceInHexWindow(*f.window, finder, options, false, nullptr), ReplaceFinished);
    EXPECT_EQ(f.window->Shown(f.bytes), "ABCD ABcd abcd");
    EXPECT_EQ(f.window->caret, 4); // behind the last hit replaced whole
    f.window->changesLeft = -1;

    SearchOptions differ = HexText("4142");
    differ.replaceText = "43";
    EXPECT_EQ(ReplaceInHexWindow(*f.window, finder, differ, false, nullptr), ReplaceLengthsDiffer);
    SearchOptions none = Text("Amsel");
    none.replaceText = "Drossel";
    EXPECT_EQ(ReplaceInHexWindow(*f.window, finder, none, false, nullptr), ReplaceLengthsDiffer);
    none.replaceText = "Meise";
    EXPECT_EQ(ReplaceInHexWindow(*f.window, finder, none, false, nullptr), ReplaceNothingFound);
    EXPECT_EQ(ReplaceInHexWindow(*f.window, finder, options, true, nullptr), ReplaceNothingFound);
    f.window->edit = false; // replacing needs edit mode
    EXPECT_EQ(ReplaceInHexWindow(*f.window, finder, options, false, nullptr), ReplaceNothingFound);
    EXPECT_EQ(f.window->replacedReports, 1);
}

} // namespace
} // namespace tarquel
