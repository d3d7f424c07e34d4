// The search text "Suchen" and "Ersetzen" propose: what the window offers at
// the caret, cut to the dialog's field and turned into ANSI.
#include "search/SearchProposal.h"

#include "EditorHarness.h"
#include "search/SearchOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace tarquel::test {
namespace {

TEST(SearchProposal, CutsAndConvertsWhatTheWindowOffers) {
    const std::string umlautsUtf8 = "\xC3\xA4";
    std::string fortyUmlauts;
    for (int i = 0; i < 40; ++i) fortyUmlauts += umlautsUtf8; // 80 bytes
    struct Case {
        const char* what;
        Charset set;
        CaretOffer found;
        std::string offered;
        std::string searchText;
        bool markedAfter; // marked text was on before
        std::string typedUtf8 = {};
    } cases[] = {
        {"a word", Charset::Ansi, CaretOffer::Word, "Wort", "Wort", true},
        {"a selection within a line", Charset::Ansi, CaretOffer::Selection, "a b", "a b", false},
        {"nothing", Charset::Ansi, CaretOffer::None, "", "", true},
        {"a DOS word", Charset::Oem, CaretOffer::Word, "\x84\x94\x81\xE1", "\xE4\xF6\xFC\xDF",
         true},
        {"a long word", Charset::Ansi, CaretOffer::Word, std::string(100, 'x'),
         std::string(79, 'x'), true},
        {"a long DOS word", Charset::Oem, CaretOffer::Word, std::string(100, '\x84'),
         std::string(79, '\xE4'), true},
        {"a long UTF-8 word, cut between characters", Charset::Utf8, CaretOffer::Word, fortyUmlauts,
         std::string(39, '\xE4'), true, fortyUmlauts.substr(0, 78)},
        {"a UTF-8 word beyond ANSI", Charset::Utf8, CaretOffer::Selection, "\xCE\xB1\xCE\xB2", "??",
         false, "\xCE\xB1\xCE\xB2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SearchOptions o;
        o.searchText = "earlier";
        o.markedTextOnly = true;
        o.dosCharset = c.set == Charset::Oem;
        o.utf8Charset = c.set == Charset::Utf8;
        ProposeSearchText(o, c.found, c.offered);
        EXPECT_EQ(o.searchText, c.searchText);
        EXPECT_EQ(o.markedTextOnly, c.markedAfter);
        EXPECT_EQ(o.typedSearch.utf8, c.typedUtf8);
        EXPECT_EQ(o.SearchLacksAnsi(), c.searchText == "??");
    }
}

// The window's set and block, and its word at the caret, in a DOS window.
TEST(SearchProposal, PrepareTakesTheWindowsSetBlockAndWord) {
    SearchEditor e({"\x84rger und mehr", "zweite Zeile"});
    e.editor->SetCharset(Charset::Oem);
    e.editor->MoveCaretTo(2, 0, false);
    SearchOptions o;
    PrepareSearch(o, *e.editor, e.editor.get());
    EXPECT_TRUE(o.dosCharset);
    EXPECT_FALSE(o.utf8Charset || o.markedTextOnly);
    EXPECT_EQ(o.searchText, "\xE4rger");

    // A block over two lines: only the marked text, and the word at the caret.
    e.editor->MoveCaretTo(3, 1, true);
    PrepareSearch(o, *e.editor, e.editor.get());
    EXPECT_TRUE(o.markedTextOnly);
    EXPECT_EQ(o.searchText, "zweite");

    // Without a view (the hex editor) the text stays.
    o.searchText = "bleibt";
    PrepareSearch(o, *e.editor, nullptr);
    EXPECT_EQ(o.searchText, "bleibt");
}

} // namespace
} // namespace tarquel::test
