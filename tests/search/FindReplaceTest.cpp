/*
 * Runs searches and replacements on a SearchEditor and compares the text, caret, selection and
 * undo history they leave. Find starts a search from its options and FindNext carries it on;
 * ReplaceInEditor does a whole run, asks through run.query, reports to run.progress and leaves its
 * count and the reason for an early end in the ReplaceRun. Lines and columns count from 0, columns
 * in bytes. A Block reads first line, last line, start column, end column, with the end column
 * just behind the last marked byte.
 */
#include "EditorHarness.h"
#include "fakes/FakeEditingView.h"
#include "fakes/ScriptedProgress.h"
#include "fakes/ScriptedReplaceQuery.h"
#include "search/SearchOptions.h"
#include "search/TextReplace.h"
#include "text/MemoryReserve.h"
#include "text/UndoList.h"

#include <gtest/gtest.h>

using namespace tarquel;
using namespace tarquel::test;

namespace {
// Case counts by default here; tests about folding switch matchCase off themselves.
SearchOptions Options(const std::string& search, const std::string& replace = {}) {
    SearchOptions o;
    o.searchText = search;
    o.replaceText = replace;
    o.matchCase = true;
    return o;
}
} // namespace

TEST(Find, MarksTheHitAndContinuesWithoutWrapping) {
    SearchEditor e({"ab ab", "xx ab"});
    SearchOptions o = Options("ab");
    ASSERT_TRUE(e.editor->Find(o));
    EXPECT_EQ(e.Selection(), (Block{0, 0, 0, 2}));
    EXPECT_EQ(e.Caret(), (TextPosition{0, 2}));
    ASSERT_TRUE(e.editor->FindNext());
    ASSERT_TRUE(e.editor->FindNext());
    EXPECT_EQ(e.Selection(), (Block{1, 1, 3, 5}));
    EXPECT_FALSE(e.editor->FindNext()); // no wrap to the top
    // A failed FindNext leaves the caret behind the last hit.
    EXPECT_EQ(e.Caret(), (TextPosition{1, 5}));
    // Backwards from the end without "from the caret": the caret ends at the hit's start.
    o.backwards = true;
    ASSERT_TRUE(e.editor->Find(o));
    EXPECT_EQ(e.Caret(), (TextPosition{1, 3}));
    ASSERT_TRUE(e.editor->FindNext());
    EXPECT_EQ(e.Caret(), (TextPosition{0, 3}));
}

TEST(Find, RefusesEmptyTextsAndMarkedTextWithoutSelection) {
    SearchEditor e({"abc"});
    EXPECT_FALSE(e.editor->Find(Options("")));
    SearchOptions marked = Options("b");
    marked.markedTextOnly = true;
    EXPECT_FALSE(e.editor->Find(marked));
    // The refused Find calls have left no search that FindNext could carry on.
    EXPECT_FALSE(e.editor->FindNext());
    // A store without a single line, which is not the same as one empty line.
    SearchEditor empty(Lines{});
    EXPECT_FALSE(empty.editor->Find(Options("a")));
}

TEST(Find, InsideAColumnBlockOnlyHitsWithinItsColumns) {
    SearchEditor e({"xxxxabcdxx", "xxxxxabcdx", "xxxxabcdxx"});
    e.switches.columnBlockMode = true;
    // The switch was changed after the editor was set up, so it has to be applied; the check below
    // makes sure that the block is then taken as a column block and not as running text.
    e.editor->ApplyEditingOptions();
    ASSERT_TRUE(e.editor->IsColumnMode());
    e.editor->SetBlock({0, 2, 4, 8});
    SearchOptions o = Options("abcd");
    o.markedTextOnly = true;
    ASSERT_TRUE(e.editor->Find(o));
    EXPECT_EQ(e.Caret(), (TextPosition{0, 8}));
    ASSERT_TRUE(e.editor->FindNext());
    EXPECT_EQ(e.Caret(), (TextPosition{2, 8})); // line 1 (columns 5 to 8) skipped
}

TEST(Find, InsideAUtf8ColumnBlockOnlyHitsWithinEachLinesCells) {
    // Cells 1 to 3: "xab" of the first and last line, and of the middle one
    // "xa" (the wide character before it is cut by the edge).
    SearchEditor e({"\xC3\xA4xabc", "\xE6\x97\xA5xabc", "xxabc"});
    e.switches.columnBlockMode = true;
    e.editor->SetCharset(Charset::Utf8);
    e.editor->ApplyEditingOptions();
    ASSERT_TRUE(e.editor->IsColumnMode());
    e.editor->SetBlock({0, 2, 2, 4});
    SearchOptions o = Options("ab");
    o.markedTextOnly = true;
    o.utf8Charset = true;
    ASSERT_TRUE(e.editor->Find(o));
    EXPECT_EQ(e.Caret(), (TextPosition{0, 5}));
    ASSERT_TRUE(e.editor->FindNext());
    EXPECT_EQ(e.Caret(), (TextPosition{2, 4})); // line 1 skipped
    EXPECT_FALSE(e.editor->FindNext());
}

TEST(Replace, WithoutConfirmationReplacesEveryHitBehindTheInsertedText) {
    SearchEditor e({"abc x abc", "", "abcabc"});
    // The new text contains the search text twice. A run that searched again inside what it had
    // just inserted would never end, so it must go on behind it and count only the four hits of
    // the original lines.
    SearchOptions o = Options("abc", "abcabc");
    ReplaceRun run;
    EXPECT_EQ(ReplaceInEditor(*e.editor, o, false, true, run), ReplaceFinished);
    EXPECT_EQ(run.replaced, 4);
    EXPECT_EQ(e.Text(), (Lines{"abcabc x abcabc", "", "abcabcabcabc"}));
    EXPECT_TRUE(e.editor->IsModified());
    e.UndoAll();
    EXPECT_EQ(e.Text(), (Lines{"abc x abc", "", "abcabc"}));
    // Nothing found.
    SearchOptions none = Options("zzz", "y");
    EXPECT_EQ(ReplaceInEditor(*e.editor, none, false, true, run), ReplaceNothingFound);
}

TEST(Replace, ConfirmationAnswersAndUndoPerHit) {
    SearchEditor e({"a a", "a"});
    SearchOptions o = Options("a", "BB");
    // One answer for each of the three hits; skipping them all still counts as a finished run.
    ScriptedReplaceQuery no({ReplaceAnswer::Skip, ReplaceAnswer::Skip, ReplaceAnswer::Skip});
    ReplaceRun run;
    run.query = &no;
    EXPECT_EQ(ReplaceInEditor(*e.editor, o, true, true, run), ReplaceFinished);
    EXPECT_EQ(e.Text(), (Lines{"a a", "a"}));
    EXPECT_EQ(no.asked.size(), 3u);
    EXPECT_EQ(no.unexpected, 0);

    ScriptedReplaceQuery yesThenCancel({ReplaceAnswer::Replace, ReplaceAnswer::Cancel});
    run.query = &yesThenCancel;
    // Cancelling ends the run but keeps what was replaced before it.
    EXPECT_EQ(ReplaceInEditor(*e.editor, o, true, true, run), ReplaceCancelled);
    EXPECT_EQ(e.Text(), (Lines{"BB a", "a"}));
    // The question gives the hit's place in the text as already changed: "a a" has become "BB a",
    // so the hit from column 2 now stands at 3.
    EXPECT_EQ(yesThenCancel.asked[1].column, 3);

    ScriptedReplaceQuery all({ReplaceAnswer::Skip, ReplaceAnswer::All});
    run.query = &all;
    EXPECT_EQ(ReplaceInEditor(*e.editor, o, true, true, run), ReplaceFinishedAll);
    EXPECT_EQ(e.Text(), (Lines{"BB a", "BB"}));
    EXPECT_EQ(all.unexpected, 0);
    // Each replacement is one undo step.
    ASSERT_TRUE(e.editor->Undo());
    EXPECT_EQ(e.Text(), (Lines{"BB a", "a"}));
    e.UndoAll();
    EXPECT_EQ(e.Text(), (Lines{"a a", "a"}));
}

TEST(Replace, InMarkedTextTheRangeEndMovesWithTheText) {
    SearchEditor e({"a a a a"});
    e.editor->SetBlock({0, 0, 0, 4}); // "a a " : two hits inside
    SearchOptions o = Options("a", "xyz");
    o.markedTextOnly = true;
    ReplaceRun run;
    // The first replacement adds two bytes, so the end of the range must move from 4 to 6. Left at
    // 4, it would shut out the second hit, which now starts at column 4.
    EXPECT_EQ(ReplaceInEditor(*e.editor, o, false, true, run), ReplaceFinished);
    EXPECT_EQ(e.Text(), (Lines{"xyz xyz a a"}));
    // Shorter replacements must not reach beyond the block either.
    SearchEditor f({"aaaa bbbb aaaa"});
    f.editor->SetBlock({0, 0, 0, 10});
    SearchOptions shorter = Options("aaaa", "c");
    shorter.markedTextOnly = true;
    // Here the end moves back from 10 to 7, where the second "aaaa" now starts. Left at 10, the
    // range would reach into that hit.
    EXPECT_EQ(ReplaceInEditor(*f.editor, shorter, false, true, run), ReplaceFinished);
    EXPECT_EQ(f.Text(), (Lines{"c bbbb aaaa"}));
}

TEST(Replace, ALineThatWouldGrowBeyondTheLimitEndsTheRunAndUndoRestoresIt) {
    // Each replacement adds five bytes, so the line grows from 31990 to 31995 and 32000; the third
    // would make it 32005.
    std::string line(31990, '-');
    line.replace(0, 1, "x");
    line.replace(100, 1, "x");
    line.replace(31000, 1, "x");
    SearchEditor e({"x x", line, "x"});
    SearchOptions o = Options("x", "yyyyyy");
    ReplaceRun run;
    ReplaceInEditor(*e.editor, o, false, true, run);
    EXPECT_TRUE(run.lineTooLong);
    EXPECT_EQ(e.editor->LineText(0), "yyyyyy yyyyyy");
    std::string_view changed = e.editor->LineText(1);
    EXPECT_EQ(changed.size(), 32000u); // two of three fitted
    // The run ends at the full line and does not skip to the next one, so this hit stays as it
    // was.
    EXPECT_EQ(e.editor->LineText(2), "x");
    e.UndoAll();
    EXPECT_EQ(e.Text(), (Lines{"x x", line, "x"}));
}

TEST(Replace, BackwardsAndCancelledThroughProgress) {
    SearchEditor e({"ab ab", "ab"});
    SearchOptions o = Options("ab", "c");
    o.backwards = true;
    ReplaceRun run;
    EXPECT_EQ(ReplaceInEditor(*e.editor, o, false, true, run), ReplaceFinished);
    EXPECT_EQ(e.Text(), (Lines{"c c", "c"}));
    // The last hit of a backward run is the first of the text, and the caret stays at the start of
    // its replacement, not behind it.
    EXPECT_EQ(e.Caret(), (TextPosition{0, 0}));

    Lines many(5000, "q");
    SearchEditor big(many);
    ScriptedProgress stop(1);
    // Clears the count and the results of the run before, so that the figures below belong to this
    // run alone.
    run = {};
    run.progress = &stop;
    SearchOptions q = Options("q", "r");
    EXPECT_EQ(ReplaceInEditor(*big.editor, q, false, true, run), ReplaceCancelled);
    // Where exactly the run notices the cancel is left open; it only has to stop before the last
    // of the 5000 hits.
    EXPECT_LT(run.replaced, 5000);
    EXPECT_EQ(big.editor->LineText(0), "r"); // kept what it did
}

TEST(Find, ASearchEndsWhenTheViewShowsOtherLines) {
    SearchEditor e({"ab ab"});
    ASSERT_TRUE(e.editor->Find(Options("ab")));
    auto store = std::make_unique<LineStore>(4, 4);
    EXPECT_TRUE(store->AppendLine("ab"));
    e.editor->SetLines(std::move(store));
    EXPECT_FALSE(e.editor->FindNext());
}

// In a UTF-8 window the (ANSI) texts are searched and inserted as UTF-8, and
// a hit that the byte rules find inside a character is never taken.
TEST(Replace, InAUtf8WindowTheTextsAreUtf8AndNoHitCutsACharacter) {
    // "ä" = C3 A4 twice, with "㤀" (E3 A4 80) between them.
    SearchEditor e({"Gr\xC3\xA4t \xE3\xA4\x80 \xC3\xA4"});
    e.editor->SetCharset(Charset::Utf8);
    SearchOptions o = Options("\xE4", "\xF6"); // ANSI "ä" -> "ö"
    o.utf8Charset = true;
    // Without case the byte rules of code page 1252 fold E3 onto C3, so the E3 A4 that opens the
    // middle character looks like a third "ä" (C3 A4). The count of two below shows that it was
    // passed over.
    o.matchCase = false;
    ReplaceRun run;
    EXPECT_EQ(ReplaceInEditor(*e.editor, o, false, true, run), ReplaceFinished);
    EXPECT_EQ(run.replaced, 2);
    EXPECT_EQ(e.Text(), (Lines{"Gr\xC3\xB6t \xE3\xA4\x80 \xC3\xB6"}));
    // "Ã" (C3 83) folds without case onto the first two bytes of "ャ" (E3 83 A3).
    SearchEditor wide({"\xE3\x83\xA3"});
    wide.editor->SetCharset(Charset::Utf8);
    SearchOptions cut = Options("\xC3", "x");
    cut.utf8Charset = true;
    cut.matchCase = false;
    EXPECT_EQ(ReplaceInEditor(*wide.editor, cut, false, true, run), ReplaceNothingFound);
    EXPECT_EQ(wide.Text(), (Lines{"\xE3\x83\xA3"}));
}

TEST(Replace, EveryHitWithoutQuestionsIsOneStepWhateverTheLinesAndTheHistoryLimit) {
    Lines text;
    // Two lines in three hold "der" twice, which gives 2 * 2 * MaxRecords hits: with one record
    // for each hit the history would overflow.
    for (int i = 0; i < 3 * UndoList::MaxRecords; ++i)
        text.push_back(i % 3 ? "der Hund der " + std::to_string(i) : "ohne");
    SearchEditor e(text);
    ASSERT_TRUE(e.editor->Editing().TypeChar('x')); // an older step stays behind it
    Lines typed = e.Text();
    // Both passes start from the same text, because the end of the loop undoes until only the
    // record of the typed character is left.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        SearchOptions o = Options("der", "DER");
        // With questions: one "Ja", then "A&lle ersetzen" for the rest.
        ScriptedReplaceQuery answers({ReplaceAnswer::Replace, ReplaceAnswer::All});
        ReplaceRun run;
        run.query = &answers;
        ReplaceInEditor(*e.editor, o, confirm, true, run);
        EXPECT_EQ(run.replaced, 2 * 2 * UndoList::MaxRecords);
        const Lines replaced = e.Text();
        EXPECT_EQ(replaced[1], "DER Hund DER 1");
        // The typing is one record and a run without questions a second. With questions the single
        // "Ja" has a record of its own and the rest shares another, which makes three.
        EXPECT_EQ(e.editor->Editing().UndoRecords().Count(), confirm ? 3 : 2);
        if (confirm) {
            ASSERT_TRUE(e.editor->Undo()); // the rest after "A&lle ersetzen"
            EXPECT_EQ(e.Text()[1], "DER Hund der 1");
        }
        // Takes back the whole run or, with questions, the one hit answered by "Ja"; either way
        // the typed text is back.
        ASSERT_TRUE(e.editor->Undo());
        EXPECT_EQ(e.Text(), typed);
        while (e.editor->CanRedo()) ASSERT_TRUE(e.editor->Redo());
        EXPECT_EQ(e.Text(), replaced);
        while (e.editor->Editing().UndoRecords().Count() > 1) ASSERT_TRUE(e.editor->Undo());
        EXPECT_EQ(e.Text(), typed);
    }
    // The typing can still be undone, so the many hits have not pushed its record out of the
    // history.
    ASSERT_TRUE(e.editor->Undo());
    EXPECT_EQ(e.Text(), text);
}

TEST(Replace, AfterAllInTheConfirmationALaterSearchStillMarksItsHit) {
    SearchEditor e({"a b a", "a"});
    SearchOptions o = Options("a", "c");
    ScriptedReplaceQuery all({ReplaceAnswer::All});
    ReplaceRun run;
    run.query = &all;
    // After All the run goes on without questions. Whatever that changes in the way hits are shown
    // must end with the run, or the Find below would not select its "b".
    ASSERT_EQ(ReplaceInEditor(*e.editor, o, true, true, run), ReplaceFinishedAll);
    SearchOptions find = Options("b");
    ASSERT_TRUE(e.editor->Find(find));
    EXPECT_EQ(e.Selection(), (Block{0, 0, 2, 3}));
}

TEST(Replace, RunningShortOfMemoryStopsInTimeAndTheStepUndoes) {
    Lines text(200, "der der");
    SearchEditor e(text);
    SearchOptions o = Options("der", "DER");
    ReplaceRun run;
    // The budget reaches its reserve after the first few lines.
    SetMemoryProbe([]() -> int64_t { return MemoryBudget::Reserve + 100; });
    ReplaceInEditor(*e.editor, o, false, true, run);
    // The probe is not tied to this editor, so it is removed before anything else happens;
    // otherwise Undo and later tests would meet the same pretended shortage.
    SetMemoryProbe(nullptr);
    EXPECT_TRUE(run.outOfMemory);
    EXPECT_GT(run.replaced, 0);
    EXPECT_LT(run.replaced, 400);
    // A run broken off halfway still leaves one complete step: a single Undo restores every line
    // it reached.
    ASSERT_TRUE(e.editor->Undo());
    EXPECT_EQ(e.Text(), text);
}

TEST(Find, AHitOnTheHalfVisibleBottomRowScrollsItWhollyIntoView) {
    Lines text(100, "zeile");
    text[30] = "treffer"; // the row below the 30 whole rows of the window
    text[10] = "treffer";
    SearchEditor e(text);
    ASSERT_EQ(e.editor->Scroller().yPage, 30);
    SearchOptions o = Options("treffer");
    ASSERT_TRUE(e.editor->Find(o));
    ASSERT_TRUE(e.editor->FindNext());
    EXPECT_EQ(e.Caret(), (TextPosition{30, 7}));
    EXPECT_EQ(e.editor->Scroller().yPos, 2);
    // Backwards a hit on the top line moves away from the top edge.
    o.backwards = true;
    ASSERT_TRUE(e.editor->Find(o));
    ASSERT_TRUE(e.editor->FindNext());
    EXPECT_EQ(e.Caret(), (TextPosition{10, 0}));
    EXPECT_EQ(e.editor->Scroller().yPos, 8);
}

TEST(Find, WholeWordsTakeEveryLetterOfTheCodePageAsTheFoldingDoes) {
    struct Case {
        std::string line, word;
        bool oem, found;
    };
    // A hit counts when neither neighbour is a letter, a digit or '_'. "a_b a1b" offers two
    // candidates, and both fail on the byte behind them.
    const Case cases[] = {
        {"caf\xE9 au lait", "caf", false, false}, // é is a letter
        {"caf\xC9", "caf", false, false},         // and so is É
        {"caf\x82 noir", "caf", true, false},     // OEM é
        {"Ma\xDFtest", "test", false, false},     // ß, as before
        {"Ma\xE1test", "test", true, false},      // OEM ß
        {"caf\xB4 x", "caf", false, true},        // an acute accent alone is none
        {"a_b a1b", "a", false, false},           // '_' and digits, as before
        {"(caf)", "caf", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SearchEditor e({c.line});
        SearchOptions o = Options(c.word);
        o.matchCase = false;
        o.wholeWords = true;
        // Decides by which code page a neighbouring byte is judged: 0x82 is a letter in the DOS
        // one but a quotation mark in 1252.
        o.dosCharset = c.oem;
        EXPECT_EQ(e.editor->Find(o), c.found);
    }
}
