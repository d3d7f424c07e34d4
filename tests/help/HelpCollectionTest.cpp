/*
 * Checks how a help text is parsed into topics and what is then derived from them: keyword hits,
 * the contents tree and a topic's HTML. The collection tests parse string literals, so they need
 * no files, and assert the optional result before dereferencing it. Two of them share one sample,
 * so an edit to it can shift expected values in both. The last test covers the separate mapping
 * from menu commands to topic numbers.
 */
#include "help/HelpCollection.h"
#include "base/CommandIds.h"
#include "help/HelpTopics.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// Topic ids may be numbers or words. 118 carries the markup cases, while 119 and start mainly
// serve as link targets and search hits.
const char* const Sample = "# Kommentar\n"
                           "@titel Beispiel\n"
                           "@inhalt start\n"
                           "\n"
                           "= 118 Dateigruppe festlegen\n"
                           "@stichwort Dateigruppe; Gruppe\n"
                           "Fasst **alle** Dateien zusammen.\n"
                           "Siehe [[119]] und [[start|Anfang]].\n"
                           "\n"
                           "- erstens\n"
                           "  weiter\n"
                           "- zweitens <b>&\n"
                           "## Unterpunkt\n"
                           "Link ins Leere: [[999|nirgends]], [[javascript:x|böse]].\n"
                           "= 119 Dateigruppe öffnen\n"
                           "@stichwort Dateigruppe; Öffnen\n"
                           "= start Übersicht\n"
                           "Hallo.\n";

TEST(HelpCollection, ReadsTopicsKeywordsAndTheContentsTopic) {
    std::optional<HelpCollection> c = HelpCollection::Parse(Sample);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Title(), "Beispiel");
    ASSERT_EQ(c->Topics().size(), 3u);
    EXPECT_EQ(c->ContentsTopic().id, "start");
    ASSERT_NE(c->Find(118), nullptr);
    EXPECT_EQ(c->Find(118)->keywords, (std::vector<std::string>{"Dateigruppe", "Gruppe"}));
    EXPECT_EQ(c->Find("nix"), nullptr);

    // Partial keys: every keyword that starts with the word, without regard
    // to case (umlauts too), titles included.
    auto ids = [&](std::string_view word) {
        // Ids are collected in the order of the hits and repeats are kept, so the comparisons
        // below check order and duplicates too.
        std::vector<std::string> out;
        for (const auto& hit : c->KeywordsStartingWith(word)) out.push_back(hit.topicId);
        return out;
    };
    // One hit per matching entry, not per topic: 118 and 119 each match once by the keyword
    // "Dateigruppe" and once by their title.
    EXPECT_EQ(ids("dateig"), (std::vector<std::string>{"118", "119", "118", "119"}));
    // Only the keyword "Öffnen" counts here. The title "Dateigruppe öffnen" contains the word but
    // does not start with it.
    EXPECT_EQ(ids("ÖFF"), (std::vector<std::string>{"119"}));
    EXPECT_EQ(ids("über"), (std::vector<std::string>{"start"}));
    EXPECT_TRUE(ids("xyz").empty());
}

TEST(HelpCollection, ContentsFollowTheLinksOfTheContentsTopic) {
    std::optional<HelpCollection> c = HelpCollection::Parse("@inhalt 1\n"
                                                            "= 3 Drei\n"
                                                            "= 1 Inhalt\n[[2]] [[4]] [[2]] [[9]]\n"
                                                            "= 2 Zwei\n[[1]] [[5]] [[4]]\n"
                                                            "= 4 Vier\n[[5]]\n"
                                                            "= 5 Fünf\n");
    ASSERT_TRUE(c);
    // The second [[2]] is dropped as a duplicate and [[9]] because no such topic exists; the rest
    // keep their order in the text.
    EXPECT_EQ(c->LinksOf(*c->Find(1)), (std::vector<std::string>{"2", "4"}));
    std::vector<HelpCollection::ContentsEntry> contents = c->Contents();
    // Five topics give four entries, because 5 appears only as a child of 2.
    ASSERT_EQ(contents.size(), 4u);
    EXPECT_EQ(contents[0].id, "1");
    EXPECT_EQ(contents[1].id, "2");
    EXPECT_EQ(contents[1].children, (std::vector<std::string>{"5"})); // 1 and 4 are placed
    EXPECT_EQ(contents[2].id, "4");
    // 4 links to 5 as well, but 5 already stands under 2, and a topic is placed only once.
    EXPECT_TRUE(contents[2].children.empty());
    EXPECT_EQ(contents[3].id, "3"); // reached from nowhere
}

TEST(HelpCollection, TurnsMarkupIntoEscapedHtmlWithLinksOnlyToItsTopics) {
    std::optional<HelpCollection> c = HelpCollection::Parse(Sample);
    ASSERT_TRUE(c);
    std::string html = c->TopicHtml(*c->Find(118));
    EXPECT_NE(html.find("<h2>Dateigruppe festlegen</h2>"), std::string::npos);
    // Consecutive text lines join with a blank into one paragraph. [[119]] has no label and takes
    // its target's title, while [[start|Anfang]] shows its own.
    EXPECT_NE(html.find("<p>Fasst <b>alle</b> Dateien zusammen. Siehe "
                        "<a href=\"topic:119\">Dateigruppe öffnen</a> und "
                        "<a href=\"topic:start\">Anfang</a>.</p>"),
              std::string::npos);
    // The indented "weiter" continues its item. A typed <b> is escaped, so only the ** markup
    // yields a real tag.
    EXPECT_NE(html.find("<ul><li>erstens weiter</li><li>zweitens &lt;b&gt;&amp;</li></ul>"),
              std::string::npos);
    EXPECT_NE(html.find("<h3>Unterpunkt</h3>"), std::string::npos);
    // Links to missing topics or anything else stay plain text.
    EXPECT_NE(html.find("Link ins Leere: nirgends, böse."), std::string::npos);
    // The whole page is searched: a refused link keeps its label but must leave no trace of its
    // target.
    EXPECT_EQ(html.find("javascript"), std::string::npos);
    EXPECT_EQ(html.find("999"), std::string::npos);
}

TEST(HelpCollection, RefusesTextThatBreaksTheFormat) {
    // A line of 0 means the line number is not checked, as for the contents topic 7 that no topic
    // defines. For a repeated id, the second definition's line is expected.
    struct Case {
        const char* text;
        size_t line;
    } cases[] = {
        {"", 1},
        {"nur Text\n= 1 Eins\n", 1},
        {"= 1 Eins\n= 1 Nochmal\n", 2},
        {"= 1\n", 1},
        {"= a/b Pfad\n", 1},
        {"= 1 Eins\n@unbekannt x\n", 2},
        {"@inhalt 7\n= 1 Eins\n", 0},
    };
    for (const Case& k : cases) {
        // A fresh error for each case keeps an earlier message from satisfying the check on what.
        HelpParseError error;
        EXPECT_FALSE(HelpCollection::Parse(k.text, &error)) << k.text;
        if (k.line) {
            EXPECT_EQ(error.line, k.line) << k.text;
        }
        EXPECT_FALSE(error.what.empty());
    }
}

TEST(HelpTopics, HelpModeMapsMenuItemsToTheirTopics) {
    // A topic of 0 means the command has no help. The mapping is a single step: applied twice, 135
    // would pass through 141 and end at CmdUndo.
    struct Case {
        int command, topic;
    } cases[] = {
        {CmdRedo, CmdRedo},             // grayed items still have help
        {141, CmdUndo},                 // 141 takes 128's topic ...
        {CmdUndoAtCursor, 141},         // ... and 135 takes 141's
        {CmdColourHits, CmdColourText}, // the colours share 165
        {CmdSystemColours, CmdColourText},
        {CmdProgramFirst + 4, CmdInstallProgram}, // the programs share 177
        {187, CmdInstallProgram},
        {CmdArrangeIcons, CmdTileSideBySide}, // the arrangement shares 24336
        {CmdCloseAll, CmdTileSideBySide},
        {CmdTileAbove, CmdTileSideBySide},
        {CmdSingleWindow, CmdSingleWindow},
        {CmdNew, CmdNew},
        {CmdExit, CmdExit},
        {CmdSort, CmdSort},
        {CmdMultiReplace, CmdMultiReplace},
        {CmdRecentFirst, 0}, // recent files and the help menu have none
        {CmdHelpContents, 0},
        {CmdWindowFirst, 0},
        {CmdSetBookmarkFirst, 0},
        {111, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpModeTopic(c.command), c.topic) << c.command;
    EXPECT_EQ(HelpMenuTopic(CmdHelpTips), 193);
    EXPECT_EQ(HelpMenuTopic(CmdHelpUsing), 194);
    EXPECT_EQ(HelpMenuTopic(CmdHelpContents), 0);
}

} // namespace
} // namespace tarquel
