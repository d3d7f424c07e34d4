// Plain search in UTF-8 text without the expression engine: folding and
// words of any script, the typed texts beyond the ANSI set, and the multiple
// replace in a UTF-8 window.
#include "EditorHarness.h"
#include "search/MultipleReplace.h"
#include "search/SearchOptions.h"
#include "search/TextReplace.h"
#include "search/Utf8BufferSearcher.h"
#include "search/Utf8Matcher.h"
#include "search/pcre/PcreEngine.h"

#include <gtest/gtest.h>

using namespace tarquel;
using namespace tarquel::test;

TEST(Utf8Matcher, FoldsAndKnowsWordsOfEveryScript) {
    struct Case {
        const char* pattern;
        bool matchCase, wholeWords;
        const char* text;
        int start, length; // -1: no hit
    };
    const Case cases[] = {
        {"größe", false, false, "Die GRÖSSE, die GRÖßE", 17, 7},
        {"GRÖßE", true, false, "die größe GRÖßE", 12, 7},
        {"für", false, true, "Vorfür FÜR", 8, 4},           // "Vorfür" holds it, not as a word
        {"für", false, true, "fürs Für", 6, 4},             // "fürs" goes on with a letter
        {"ab", false, true, "äab ab", 5, 2},                // "ä" is a letter before
        {"ab", false, true, "éab", -1, 0},                  // the same without a word
        {"αβγ", false, false, "x ΑΒΓ", 2, 6},               // Greek capitals
        {"日本", false, true, "日本語 日本", 10, 6},        // CJK letters are word characters
        {"e", true, false, "e\xCC\x81 e", 4, 1},            // "e" with a combining acute is no hit
        {"ä", false, false, "\xE3\xA4\x80 \xC3\x84", 4, 2}, // never inside "㤀"
        {"text", false, false, "TeXt", 0, 4},               // ASCII by the byte scan
    };
    for (const Case& c : cases) {
        Utf8Matcher m(c.pattern, c.matchCase, c.wholeWords);
        std::string_view text = c.text;
        Utf8Matcher::Hit hit;
        bool found = m.Forward(text, 0, text.size(), hit);
        EXPECT_EQ(found, c.start >= 0) << c.pattern << " in " << c.text;
        if (found && c.start >= 0) {
            EXPECT_EQ(hit.start, static_cast<size_t>(c.start)) << c.pattern;
            EXPECT_EQ(hit.length, static_cast<size_t>(c.length)) << c.pattern;
            // Backwards from the end finds the last hit, which is the same
            // one wherever the table has a single hit.
            Utf8Matcher::Hit last;
            ASSERT_TRUE(m.Backward(text, 0, text.size(), last)) << c.pattern;
            EXPECT_GE(last.start, hit.start);
        }
    }
}

TEST(Utf8Matcher, BufferSearcherStepsThroughHitsBothWays) {
    const std::string text = "Ärger ärger ÄRGER";
    Utf8BufferSearcher forwards("ärger", false, false, false);
    std::vector<int64_t> starts;
    for (const char* hit = forwards.SetText(text.data(), text.size()); hit;
         hit = forwards.FindNextInBuffer())
        starts.push_back(forwards.MatchStart());
    EXPECT_EQ(starts, (std::vector<int64_t>{1, 8, 15}));
    Utf8BufferSearcher backwards("ärger", false, true, false);
    const char* last = backwards.SetText(text.data(), text.size());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(backwards.MatchStart(), 15);
    EXPECT_EQ(last, text.data() + text.size() - 1);
}

// No engine is installed here: the plain search of a UTF-8 window must still
// fold non-ASCII letters and know words of any script.
TEST(Utf8Find, WithoutTheEngineFoldsAndFindsWholeWords) {
    ASSERT_EQ(InstalledRegexEngine(), nullptr);
    SearchEditor e({"Maße und MASSE", "die GRÖSSE, Größe", "größer GRÖßE"});
    e.editor->SetCharset(Charset::Utf8);
    SearchOptions o;
    o.searchText = "gr\xF6\xDF"
                   "e"; // ANSI "größe"
    o.utf8Charset = true;
    o.wholeWords = true;
    ASSERT_TRUE(e.editor->Find(o));
    EXPECT_EQ(e.Selection(), (Block{1, 1, 13, 20}));
    ASSERT_TRUE(e.editor->FindNext());
    EXPECT_EQ(e.Selection(), (Block{2, 2, 9, 16})); // "größer" is no whole word
    EXPECT_FALSE(e.editor->FindNext());
    // Backwards from the end: the same hits in the other order.
    o.backwards = true;
    ASSERT_TRUE(e.editor->Find(o));
    EXPECT_EQ(e.Caret(), (TextPosition{2, 9}));
    ASSERT_TRUE(e.editor->FindNext());
    EXPECT_EQ(e.Caret(), (TextPosition{1, 13}));
}

TEST(Utf8Find, TypedTextsBeyondAnsiAreSearchedAndInsertedInUtf8WindowsOnly) {
    SearchOptions o;
    o.typedSearch = TypedFromUtf8("日本");
    o.searchText = o.typedSearch.ansi;
    o.typedReplace = TypedFromUtf8("Ελλάδα €");
    o.replaceText = o.typedReplace.ansi;
    EXPECT_EQ(o.searchText, "??");
    EXPECT_TRUE(o.SearchLacksAnsi());
    EXPECT_EQ(o.replaceText, "?????? \x80");
    o.matchCase = true;

    SearchEditor ansi({"?? ??"});
    EXPECT_FALSE(ansi.editor->Find(o)); // not "??"
    SearchEditor utf8({"?? 日本語 日本"});
    utf8.editor->SetCharset(Charset::Utf8);
    o.utf8Charset = true;
    ReplaceRun run;
    EXPECT_EQ(ReplaceInEditor(*utf8.editor, o, false, true, run), ReplaceFinished);
    EXPECT_EQ(run.replaced, 2);
    EXPECT_EQ(utf8.Text(), (Lines{"?? Ελλάδα €語 Ελλάδα €"}));
    // A text set another way no longer stands for the typed one.
    o.searchText = "x";
    EXPECT_EQ(o.Utf8SearchText(), "x");
    EXPECT_FALSE(o.SearchLacksAnsi());
}

TEST(Utf8MultipleReplace, StoredAnsiPairsApplyAsUtf8WithFolding) {
    ReplaceGroup group;
    group.groupName = "g";
    group.entries = {{"f\xFCr", "F\xDCR"}, {"\xC4rger", "Freude"}}; // ANSI "für"->"FÜR", "Ärger"
    const Lines text{"für Für FÜR", "ärger, Ärger"};
    const Lines expected{"FÜR FÜR FÜR", "Freude, Freude"};
    auto run = [&](bool withEngine, bool stepwise) {
        PcreEngine engine;
        InstallRegexEngine(withEngine ? &engine : nullptr);
        SearchEditor e(text);
        e.editor->SetCharset(Charset::Utf8);
        SearchOptions o;
        o.utf8Charset = true;
        o.fromCursor = stepwise; // pair by pair through the editor's replace
        ReplaceRun r;
        RunReplaceGroup(*e.editor, group, o, r);
        InstallRegexEngine(nullptr);
        EXPECT_EQ(r.replaced, 5) << withEngine << stepwise;
        return e.Text();
    };
    for (bool withEngine : {false, true}) {
        for (bool stepwise : {false, true})
            EXPECT_EQ(run(withEngine, stepwise), expected) << withEngine << stepwise;
    }
}
