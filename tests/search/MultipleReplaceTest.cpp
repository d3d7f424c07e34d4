#include "search/MultipleReplace.h"
#include "EditorHarness.h"
#include "fakes/ScriptedReplaceQuery.h"
#include "search/pcre/PcreEngine.h"

#include <gtest/gtest.h>

using namespace tarquel;
using namespace tarquel::test;

namespace {
ReplaceGroup Group(std::vector<ReplaceEntry> entries) {
    ReplaceGroup g;
    g.groupName = "g";
    g.entries = std::move(entries);
    return g;
}
} // namespace

TEST(MultipleReplace, PairsRunInOrderAndLineByLineEqualsPairByPair) {
    PcreEngine engine;
    InstallRegexEngine(&engine);
    const Lines text{"a b ab Test aTest", "", "TEST test b", "xaax"};
    struct Case {
        ReplaceGroup group;
        bool matchCase, wholeWords, regex;
    };
    const Case cases[] = {
        {Group({{"a", "b"}, {"b", "c"}}), true, false, false},
        {Group({{"test", "Probe"}, {"x", ""}}), false, true, false},
        {Group({{"a+", "<$0>"}, {"T\\w+", "W"}}), true, false, true},
        {Group({{"b", "bbb"}, {"bb", "y"}, {"nowhere", "z"}}), true, false, false},
    };
    for (const Case& c : cases) {
        SearchEditor fast(text);
        SearchEditor stepwise(text);
        SearchOptions o;
        o.matchCase = c.matchCase;
        o.wholeWords = c.wholeWords;
        o.regularExpressions = c.regex;
        ReplaceRun run;
        MultipleReplaceOutcome a = RunReplaceGroup(*fast.editor, c.group, o, run);
        // From the caret at the start: the same text, pair after pair.
        o.fromCursor = true;
        ReplaceRun other;
        MultipleReplaceOutcome b = RunReplaceGroup(*stepwise.editor, c.group, o, other);
        EXPECT_EQ(fast.Text(), stepwise.Text()) << c.group.entries[0].entrySearch;
        EXPECT_EQ(run.replaced, other.replaced);
        EXPECT_EQ(a.ShowNotFound(), b.ShowNotFound());
        fast.UndoAll();
        EXPECT_EQ(fast.Text(), text);
    }
    SearchEditor chain({"a a"});
    SearchOptions o;
    o.matchCase = true;
    ReplaceRun run;
    RunReplaceGroup(*chain.editor, Group({{"a", "b"}, {"b", "c"}}), o, run);
    EXPECT_EQ(chain.Text(), (Lines{"c c"}));
    InstallRegexEngine(nullptr);
}

TEST(MultipleReplace, AllInTheFirstPairStopsAskingAndCancelStopsTheRun) {
    SearchEditor e({"a a", "b"});
    SearchOptions o;
    o.matchCase = true;
    o.confirmReplace = true;
    ScriptedReplaceQuery all({ReplaceAnswer::All});
    ReplaceRun run;
    run.query = &all;
    MultipleReplaceOutcome outcome =
        RunReplaceGroup(*e.editor, Group({{"a", "x"}, {"b", "y"}}), o, run);
    EXPECT_EQ(e.Text(), (Lines{"x x", "y"}));
    EXPECT_EQ(all.unexpected, 0); // the second pair asked nothing
    EXPECT_FALSE(outcome.ShowNotFound());

    SearchEditor f({"a", "b"});
    ScriptedReplaceQuery cancel({ReplaceAnswer::Cancel});
    run = {};
    run.query = &cancel;
    outcome = RunReplaceGroup(*f.editor, Group({{"a", "x"}, {"b", "y"}}), o, run);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.ShowNotFound());
    EXPECT_EQ(f.Text(), (Lines{"a", "b"}));
    // Nothing found at all: the message is due.
    SearchOptions plain;
    run = {};
    EXPECT_TRUE(RunReplaceGroup(*f.editor, Group({{"zz", "y"}}), plain, run).ShowNotFound());
}
