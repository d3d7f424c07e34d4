/*
 * Checks replace groups by running the same pairs over the same text along two routes and
 * requiring equal text and equal counts. The routes differ in where the lines live (loaded from a
 * file, or held as the editor's own), in how the pairs are applied, or in the number of threads.
 * Other tests fix the expected text by hand for pair order, undo steps, questions and cancelling.
 * A ReplaceRun carries the query, progress and pool in and the count out, while the returned
 * outcome says whether the run was cancelled and whether a not-found message is due.
 */
#include "search/MultipleReplace.h"
#include "EditorHarness.h"
#include "RandomText.h"
#include "base/WorkerPool.h"
#include "fakes/ScriptedProgress.h"
#include "fakes/ScriptedReplaceQuery.h"
#include "fakes/TempFiles.h"
#include "search/pcre/PcreEngine.h"
#include "text/LoadStatus.h"

#include <gtest/gtest.h>

using namespace tarquel;
using namespace tarquel::test;

namespace {
// Takes the pairs by value and moves them in, so a caller's named vector stays usable for a second
// run. Their order matters, since each pair works on what the earlier ones left.
ReplaceGroup Group(std::vector<ReplaceEntry> entries) {
    ReplaceGroup g;
    g.groupName = "g";
    g.entries = std::move(entries);
    return g;
}
} // namespace

// The two editors differ just in fromCursor, which selects the pair-by-pair route for the second
// one. Because its caret still stands at the start, both cover the whole text and must agree in
// text, count and not-found verdict.
TEST(MultipleReplace, PairsRunInOrderAndLineByLineEqualsPairByPair) {
    PcreEngine engine;
    InstallRegexEngine(&engine);
    const Lines text{"a b ab Test aTest", "", "TEST test b", "xaax"};
    struct Case {
        ReplaceGroup group;
        bool matchCase, wholeWords, regex;
    };
    // The pairs feed each other. In the last group "b" becomes "bbb", in which the next pair finds
    // one "bb" and leaves "yb"; its third pair finds nothing and must not disturb the result. In
    // the expression group "aTest" turns into "<a>Test" and then into "<a>W".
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
    // A fixed result beside the comparisons, which would also pass if both routes were wrong in
    // the same way: "a a" becomes "b b" and then "c c", so the second pair has to see the first
    // one's output.
    SearchEditor chain({"a a"});
    SearchOptions o;
    o.matchCase = true;
    ReplaceRun run;
    RunReplaceGroup(*chain.editor, Group({{"a", "b"}, {"b", "c"}}), o, run);
    EXPECT_EQ(chain.Text(), (Lines{"c c"}));
    // The engine is a local installed by address, so it is taken out again before it goes out of
    // scope.
    InstallRegexEngine(nullptr);
}

TEST(MultipleReplace, LoadedRunsGiveTheTextOfLinesOfTheirOwn) {
    // Lines loaded from a file are replaced from the scan of their chunk;
    // lines of their own (here: the same text appended) line by line.
    PcreEngine engine;
    InstallRegexEngine(&engine);
    TempDir dir;
    std::string file;
    const char* words[] = {"der",  "die",  "DER", "oder", "aa",    "xaax", "b",  "bb",
                           "test", "Test", "axa", "",     "Probe", "auf",  "dEr"};
    for (int n = 0; n < 6000; ++n) {
        for (int w = 0; w < n % 7; ++w) file += std::string(words[(n * 7 + w * 3) % 15]) + " ";
        if (n % 13 == 0) file += "ab-c ";
        file += n % 11 == 0 ? "der\r\n" : "der\n";
    }
    WriteAll(dir / "a.txt", file);
    struct Case {
        ReplaceGroup group;
        bool matchCase, wholeWords, regex;
    };
    const Case cases[] = {
        {Group({{"der", "DER"}, {"die", "DIE"}, {"auf", "AUF"}}), true, false, false},
        {Group({{"b", "bbb"}, {"bb", "y"}}), true, false, false},
        {Group({{"x", ""}, {"aa", "Q"}}), true, false, false}, // an empty one joins neighbours
        {Group({{"der", "x"}, {"Xa", "<>"}}), false, false, false},
        {Group({{"test", "Probe"}, {"probe", "p"}, {"der", "-"}}), false, true, false},
        // A replacement that is no word char frees the word after it.
        {Group({{"ab", "."}, {"-c", "Z"}}), true, true, false},
        {Group({{"a+", "<$0>"}, {"T\\w+", "W"}, {"der", "DER"}}), true, false, true},
    };
    for (const Case& c : cases) {
        auto loaded = std::make_unique<LineStore>(dir / "a.txt");
        ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
        // Edited, deleted and inserted lines break the runs.
        for (int32_t n = 5; n + 10 < loaded->LineCount(); n += 37) {
            // Each turn deletes one line and inserts one, so the count tested by the loop stays
            // the same, and the margin of 10 keeps n + 4 and n + 6 inside the document.
            EXPECT_GE(loaded->InsertText(n, 0, "der"), 0);
            EXPECT_TRUE(loaded->DeleteLine(n + 4));
            EXPECT_TRUE(loaded->InsertLine(n + 6, "bb test aa"));
        }
        Lines text;
        // The text must be read out here, before the store is moved into the editor and the
        // pointer is empty. It serves twice: as the content of the second editor and as the state
        // that undo has to restore.
        for (int32_t n = 0; n < loaded->LineCount(); ++n) text.emplace_back(loaded->GetLine(n));
        SearchEditor fromFile(std::move(loaded));
        SearchEditor own(text);
        SearchOptions o;
        o.matchCase = c.matchCase;
        o.wholeWords = c.wholeWords;
        o.regularExpressions = c.regex;
        ReplaceRun run, other;
        RunReplaceGroup(*fromFile.editor, c.group, o, run);
        RunReplaceGroup(*own.editor, c.group, o, other);
        EXPECT_EQ(fromFile.Text(), own.Text()) << c.group.entries[0].entrySearch;
        EXPECT_EQ(run.replaced, other.replaced);
        // Without this a group that hit nothing in either editor would pass as equal.
        EXPECT_GT(run.replaced, 0);
        // The whole run is one step: both give back the text byte for byte.
        ASSERT_TRUE(fromFile.editor->Undo());
        // The edits made above went straight to the store before the editor existed, so they are
        // no undo steps, and one Undo must leave nothing more to take back.
        EXPECT_FALSE(fromFile.editor->CanUndo());
        own.UndoAll();
        EXPECT_EQ(fromFile.Text(), text);
        EXPECT_EQ(own.Text(), text);
    }
    InstallRegexEngine(nullptr);
}

TEST(MultipleReplace, ReplacedLinesUndoARunAtATimeAndAreSearchedAgainAsLinesOfTheirOwn) {
    // Replaced lines lie back to back, with no line end between them: "de"
    // at one's end and "r" at the next one's start must not make a "der".
    TempDir dir;
    WriteAll(dir / "b.txt", "xde\nr xde\nrde\n\nde\nr\nqqq\nxder\n");
    auto loaded = std::make_unique<LineStore>(dir / "b.txt");
    ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
    Lines text;
    for (int32_t n = 0; n < loaded->LineCount(); ++n) text.emplace_back(loaded->GetLine(n));
    SearchEditor fromFile(std::move(loaded));
    SearchEditor own(text);
    // "de" to "de" and "r" to "r" keep the text but still count as replacements, so the lines are
    // stored anew and the second group then searches replaced lines.
    const ReplaceGroup first = Group({{"x", "X"}, {"de", "de"}, {"r", "r"}});
    const ReplaceGroup second = Group({{"der", "!"}, {"rde", "?"}});
    for (const ReplaceGroup* group : {&first, &second}) {
        for (bool words : {false, true}) {
            SearchOptions o;
            o.matchCase = true;
            o.wholeWords = words;
            ReplaceRun run, other;
            RunReplaceGroup(*fromFile.editor, *group, o, run);
            RunReplaceGroup(*own.editor, *group, o, other);
            EXPECT_EQ(fromFile.Text(), own.Text());
            EXPECT_EQ(run.replaced, other.replaced);
        }
    }
    const Lines replaced{"Xde", "r Xde", "?", "", "de", "r", "qqq", "X!", ""};
    EXPECT_EQ(fromFile.Text(), replaced);
    // One step per run that changed something, newest first; redo gives
    // them back.
    int undone = 0;
    for (; fromFile.editor->CanUndo(); ++undone) ASSERT_TRUE(fromFile.editor->Undo());
    EXPECT_EQ(fromFile.Text(), text);
    // With whole words the first group finds just the lone "de" and "r" and puts back equal text,
    // which still makes a step. The second group finds nothing as whole words, so that run adds
    // none.
    EXPECT_EQ(undone, 3); // two runs of the first group, one of the second
    for (int i = 0; i < undone; ++i) ASSERT_TRUE(fromFile.editor->Redo());
    EXPECT_EQ(fromFile.Text(), replaced);
}

TEST(MultipleReplace, UtfEightRulesHoldForLoadedLines) {
    // The pair's bytes do not decide in a UTF-8 window: "\xE4" (stored as
    // ANSI) folds into the UTF-8 "\xC3\x84" there, which no byte rule sees.
    TempDir dir;
    std::string file;
    for (int n = 0; n < 300; ++n) file += n % 3 ? "\xC3\x84pfel und \xC3\xA4\n" : "Birne\n";
    WriteAll(dir / "u.txt", file);
    auto loaded = std::make_unique<LineStore>(dir / "u.txt");
    ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
    Lines lines;
    for (int32_t n = 0; n < loaded->LineCount(); ++n) lines.emplace_back(loaded->GetLine(n));
    SearchEditor fromFile(std::move(loaded));
    SearchEditor own(lines);
    SearchOptions o;
    o.utf8Charset = true;
    ReplaceRun run, other;
    RunReplaceGroup(*fromFile.editor, Group({{"\xE4", "ae"}}), o, run);
    RunReplaceGroup(*own.editor, Group({{"\xE4", "ae"}}), o, other);
    EXPECT_EQ(fromFile.Text(), own.Text());
    EXPECT_EQ(fromFile.Text()[1], "aepfel und ae");
    // Two of three lines hold the word, 200 of 300, with two hits each: the capital at the start
    // and the small letter at the end.
    EXPECT_EQ(run.replaced, 400);
}

TEST(MultipleReplace, RandomGroupsOnLoadedLinesGiveTheTextOfLinesOfTheirOwn) {
    // Few letters, so that replacements often make or break later pairs'
    // hits and words.
    TempDir dir;
    RandomText random(7, "abA ");
    auto next = [&](uint32_t below) { return random.Next(below); };
    auto text = [&](uint32_t length) { return random.Text(length); };
    for (int round = 0; round < 60; ++round) {
        std::string file;
        for (int n = 0; n < 200; ++n) file += text(next(30)) + "\n";
        WriteAll(dir / "r.txt", file);
        auto loaded = std::make_unique<LineStore>(dir / "r.txt");
        ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
        // One line becomes the store's own copy, so the loaded run around it is broken at a random
        // place.
        EXPECT_GE(loaded->InsertText(static_cast<int32_t>(next(200)), 0, text(3)), 0);
        Lines lines;
        for (int32_t n = 0; n < loaded->LineCount(); ++n) lines.emplace_back(loaded->GetLine(n));
        std::vector<ReplaceEntry> entries;
        for (uint32_t e = 1 + next(4); e > 0; --e)
            entries.push_back({text(1 + next(3)), text(next(4))});
        // Rounds whose first search text is nothing but spaces are left out; a blank text in a
        // later pair still takes part.
        if (entries[0].entrySearch.find_first_not_of(' ') == std::string::npos) continue;
        SearchEditor fromFile(std::move(loaded));
        SearchEditor own(lines);
        SearchOptions o;
        o.matchCase = next(2) == 0;
        o.wholeWords = next(3) == 0;
        ReplaceRun run, other;
        RunReplaceGroup(*fromFile.editor, Group(entries), o, run);
        RunReplaceGroup(*own.editor, Group(entries), o, other);
        EXPECT_EQ(fromFile.Text(), own.Text()) << round;
        EXPECT_EQ(run.replaced, other.replaced) << round;
    }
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
    // The script holds a single answer, so any question after the first hit would be counted here.
    EXPECT_EQ(all.unexpected, 0); // the second pair asked nothing
    EXPECT_FALSE(outcome.ShowNotFound());

    SearchEditor f({"a", "b"});
    ScriptedReplaceQuery cancel({ReplaceAnswer::Cancel});
    // Resetting also clears the query pointer and the count of the run before, so the query has to
    // be set again.
    run = {};
    run.query = &cancel;
    outcome = RunReplaceGroup(*f.editor, Group({{"a", "x"}, {"b", "y"}}), o, run);
    EXPECT_TRUE(outcome.cancelled);
    // Nothing was replaced, but a cancelled run must not claim that nothing was found.
    EXPECT_FALSE(outcome.ShowNotFound());
    EXPECT_EQ(f.Text(), (Lines{"a", "b"}));
    // Nothing found at all: the message is due.
    SearchOptions plain;
    run = {};
    EXPECT_TRUE(RunReplaceGroup(*f.editor, Group({{"zz", "y"}}), plain, run).ShowNotFound());
}

TEST(MultipleReplace, ManyPairsThatFindNothingCanBeCancelledWithAndWithoutQuestions) {
    std::vector<ReplaceEntry> entries;
    for (int i = 0; i < 2000; ++i) entries.push_back({"zz" + std::to_string(i), "y"});
    // The one pair that can hit stands behind 2000 that cannot, so unchanged text shows that the
    // cancel was noticed while pairs were finding nothing.
    entries.push_back({"a", "b"});
    const ReplaceGroup group = Group(entries);
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        SearchEditor e({"a line with a"});
        SearchOptions o;
        o.confirmReplace = confirm;
        ScriptedProgress progress(2);
        ScriptedReplaceQuery query({ReplaceAnswer::All});
        ReplaceRun run;
        run.progress = &progress;
        run.query = &query;
        MultipleReplaceOutcome outcome = RunReplaceGroup(*e.editor, group, o, run);
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_EQ(e.Text(), (Lines{"a line with a"})); // the last pair never ran
        EXPECT_FALSE(run.step);
    }
}

TEST(MultipleReplace, ThreadsGiveTheTextOfOneThread) {
    // Loaded lines and lines of their own, over enough blocks for a pool.
    TempDir dir;
    RandomText random(11, "abA -");
    auto next = [&](uint32_t below) { return random.Next(below); };
    auto text = [&](uint32_t length) { return random.Text(length); };
    std::string file;
    // Two threads take 8 blocks a wave: three waves, two of them under way
    // at once.
    for (int n = 0; n < 70000; ++n) file += text(next(24)) + "\n";
    WriteAll(dir / "t.txt", file);
    WorkerPool two(2);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        std::vector<ReplaceEntry> entries;
        for (uint32_t e = 1 + next(5); e > 0; --e)
            entries.push_back({text(1 + next(3)), text(next(4))});
        if (entries[0].entrySearch.find_first_not_of(' ') == std::string::npos) continue;
        SearchOptions o;
        o.matchCase = next(2) == 0;
        o.wholeWords = next(3) == 0;
        Lines results[2];
        int64_t replaced[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            // Loaded afresh for each pass, because a run changes the store; both passes then start
            // from the same lines and the same edits.
            auto loaded = std::make_unique<LineStore>(dir / "t.txt");
            ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
            for (int32_t n = 5; n < loaded->LineCount(); n += 997)
                EXPECT_GE(loaded->InsertText(n, 0, "ab"), 0);
            SearchEditor e(std::move(loaded));
            ReplaceRun run;
            // The first pass has no pool and gives the reference, the second shares the two-thread
            // pool that lives across all rounds.
            run.pool = k == 0 ? nullptr : &two;
            RunReplaceGroup(*e.editor, Group(entries), o, run);
            results[k] = e.Text();
            replaced[k] = run.replaced;
        }
        EXPECT_GT(replaced[0], 0);
        EXPECT_EQ(replaced[0], replaced[1]);
        EXPECT_TRUE(results[0] == results[1]);
    }
}
