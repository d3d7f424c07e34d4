/*
 * Lines are sorted here through two entry points: SortItems, which reorders a collection of
 * strings, and SortBlockLines, which sorts the marked block of an edited document. Small
 * hand-written cases fix the order itself. Random text is then checked against std::stable_sort
 * driven by CompareLines, so the fast sort and the plain comparison must agree, also when several
 * workers share the job or the sort is stopped midway. The block tests build a document, set its
 * block and read back text, marks, caret and undo steps.
 */
#include "fakes/FakeEditingView.h"

#include "base/Progress.h"
#include "base/WorkerPool.h"
#include "text/LineSort.h"
#include "text/TextEditing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>

namespace tarquel {
namespace {

using Lines = std::vector<std::string>;

// Sorts in place and copies the lines out in their new order. SortItems takes the last index
// inclusively, hence itemCount() - 1.
Lines Sorted(const Lines& in, LineOrder order) {
    HugeStringCollection items(4, 4);
    for (const std::string& s : in) items.AddString(s);
    EXPECT_TRUE(SortItems(items, 0, items.itemCount() - 1, order));
    Lines out;
    for (int32_t i = 0; i < items.itemCount(); ++i)
        out.emplace_back(HugeStringCollection::StringOf(items.At(i)));
    return out;
}

TEST(LineSort, OrdersByBytesCaseAndDirection) {
    struct Case {
        const char* name;
        Lines in;
        LineOrder order;
        Lines out;
    };
    LineOrder caseless;
    LineOrder matchCase{.matchCase = true};
    LineOrder descending{.descending = true, .matchCase = true};
    LineOrder oemCaseless{.oem = true};
    LineOrder utf8Caseless{.utf8 = true};
    // The first two cases belong together: A and a tie without case, so whichever came first must
    // stay first, which an unstable sort would miss in one of them. In the column case the keys
    // are the single bytes at column 2, counted from 0: z, a, nothing and m. The line "3" ends
    // before that column, so its empty key sorts first.
    const Case cases[] = {
        {"without case A and a keep their order", {"b", "A", "a"}, caseless, {"A", "a", "b"}},
        {"without case, stable the other way round", {"b", "a", "A"}, caseless, {"a", "A", "b"}},
        {"with case capitals first", {"b", "a", "A"}, matchCase, {"A", "a", "b"}},
        {"descending", {"b", "A", "a", "bb"}, descending, {"bb", "b", "a", "A"}},
        {"empty lines first", {"x", "", "a", ""}, matchCase, {"", "", "a", "x"}},
        {"bytes above 127 after ASCII", {"\xE4pfel", "zebra"}, matchCase, {"zebra", "\xE4pfel"}},
        // In code page 1252 "ä" (E4) folds to "Ä" (C4); in 850 "ä" is 84 and "Ä" 8E.
        {"ANSI umlauts fold",
         {"\xE4z", "\xC4"
                   "a"},
         caseless,
         {"\xC4"
          "a",
          "\xE4z"}},
        {"OEM umlauts fold",
         {"\x84z", "\x8E"
                   "a"},
         oemCaseless,
         {"\x8E"
          "a",
          "\x84z"}},
        // UTF-8 letters fold by character: "é" (C3 A9) meets "É" (C3 89), and
        // the lead byte of "日" (E6) is no letter "æ" to fold before "ǀ" (C7 80).
        {"UTF-8 letters fold by character",
         {"\xC3\x89"
          "b",
          "\xC3\xA9"
          "a",
          "b", "\xE6\x97\xA5", "\xC7\x80"},
         utf8Caseless,
         {"b",
          "\xC3\xA9"
          "a",
          "\xC3\x89"
          "b",
          "\xC7\x80", "\xE6\x97\xA5"}},
        {"UTF-8 keys keep their case where it counts",
         {"\xC3\xA9z", "\xC3\x89"
                       "a"},
         {.matchCase = true, .utf8 = true},
         {"\xC3\x89"
          "a",
          "\xC3\xA9z"}},
        // Keys that agree in more than the cached prefix bytes.
        {"long common prefixes",
         {"0123456789abcdefXYZ-2", "0123456789abcdefXYZ-1", "0123456789abcdef",
          "0123456789abcdefXYZ"},
         matchCase,
         {"0123456789abcdef", "0123456789abcdefXYZ", "0123456789abcdefXYZ-1",
          "0123456789abcdefXYZ-2"}},
        {"a column key",
         {"1 zz", "2 aa", "3", "4 mm"},
         {.matchCase = true, .keyColumn = 2, .keyLength = 1},
         {"3", "2 aa", "4 mm", "1 zz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sorted(c.in, c.order), c.out);
    }
}

TEST(LineSort, AgreesWithComparingLinesOnRandomText) {
    // The fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 random(7);
    Lines in;
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        int length = static_cast<int>(random() % 40);
        // The literal holds eight characters, so the modulo must stay 8 to reach each of them and
        // not the terminator. Length 0 is possible, which brings in empty lines.
        for (int k = 0; k < length; ++k) line += "aAbB \t\xE4\xC4"[random() % 8];
        in.push_back(line);
    }
    // No byte of this text lies between 80 and BF, so for the utf8 order each E4 or C4 is a lead
    // byte without its continuation: malformed input has to sort consistently too.
    for (LineOrder order :
         {LineOrder{}, LineOrder{.descending = true}, LineOrder{.matchCase = true},
          LineOrder{.keyColumn = 3}, LineOrder{.utf8 = true}}) {
        Lines expected = in;
        // It must be the stable sort: lines such as "a" and "A" tie without case yet differ as
        // text, so their order shows in the result.
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const std::string& a, const std::string& b) {
                             return CompareLines(a, b, order) < 0;
                         });
        EXPECT_EQ(Sorted(in, order), expected);
    }
}

// Lines with long common beginnings, repeats, case pairs, empty lines and
// bytes above 127, so that keys tie in their cached bytes, in the splitters'
// bytes and as wholes.
Lines RandomLines(std::mt19937& random, int count, bool utf8) {
    static const std::string stems[] = {"", "a", "Zeile ", std::string(70, 'q'),
                                        std::string(20, 'x') + "Y"};
    // The UTF-8 set leaves out the single bytes E4 and C4, which would be malformed there; umlauts
    // come in below as whole two-byte characters. The moduli 6 and 8 used with these letters are
    // the lengths of the two strings.
    const char* letters = utf8 ? "aAbB \t" : "aAbB \t\xE4\xC4";
    Lines lines;
    for (int i = 0; i < count; ++i) {
        std::string line = stems[random() % 5];
        int length = static_cast<int>(random() % 24);
        for (int k = 0; k < length; ++k) {
            if (utf8 && random() % 6 == 0)
                line += random() % 2 ? "\xC3\xA4" : "\xC3\x84"; // ä Ä
            else
                line += letters[random() % (utf8 ? 6 : 8)];
        }
        // About one line in nine repeats an earlier one. The empty() test keeps the first round
        // from taking a remainder by zero. Pushing an element of the same vector is allowed, even
        // when it has to grow.
        lines.push_back(random() % 9 == 0 && !lines.empty() ? lines[random() % lines.size()]
                                                            : line);
    }
    return lines;
}

TEST(LineSort, ParallelSortsEqualTheSingleThreadedOneOnRandomText) {
    std::mt19937 random(11);
    WorkerPool four(4), seven(7);
    for (LineOrder order :
         {LineOrder{}, LineOrder{.descending = true}, LineOrder{.matchCase = true},
          LineOrder{.descending = true, .matchCase = true}, LineOrder{.oem = true},
          LineOrder{.keyColumn = 2, .keyLength = 9}, LineOrder{.utf8 = true}}) {
        // The generator runs on from order to order, so each order gets different text.
        Lines in = RandomLines(random, 70000, order.utf8);
        Lines expected = in;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const std::string& a, const std::string& b) {
                             return CompareLines(a, b, order) < 0;
                         });
        // A sort that keeps equal lines in order puts the same items (the
        // same addresses) where a single thread puts them.
        auto itemsAfter = [&](WorkerPool& pool) {
            HugeStringCollection items(4, 4);
            for (const std::string& s : in) items.AddString(s);
            // Remembers where each item stood before the sort, which tells two lines with the same
            // bytes apart where comparing their text could not.
            std::map<HugeCollection::Item, size_t> before;
            for (int32_t i = 0; i < items.itemCount(); ++i)
                before[items.At(i)] = static_cast<size_t>(i);
            NoProgress quiet;
            EXPECT_EQ(SortItems(items, 0, items.itemCount() - 1, order, pool, quiet),
                      SortOutcome::Sorted);
            std::vector<size_t> places;
            Lines text;
            for (int32_t i = 0; i < items.itemCount(); ++i) {
                // Null items have no address to tell them apart and share one map entry, so all of
                // them get the same marker instead of a place.
                places.push_back(items.At(i) ? before[items.At(i)] : SIZE_MAX);
                text.emplace_back(HugeStringCollection::StringOf(items.At(i)));
            }
            EXPECT_EQ(text, expected);
            return places;
        };
        // The run with one worker supplies the reference places; the text of every run is checked
        // against the stable sort inside the lambda.
        WorkerPool one(1);
        std::vector<size_t> single = itemsAfter(one);
        EXPECT_EQ(itemsAfter(four), single);
        EXPECT_EQ(itemsAfter(seven), single);
    }
}

// Stops at its stopAt-th question.
struct StoppingProgress final : Progress {
    explicit StoppingProgress(int stopAt) : stopAt(stopAt) {}
    // With stopAt 3 the answers are true, true, false, and false from then on; with 1 the very
    // first answer is false.
    bool Step(int64_t, int64_t) override { return ++asked < stopAt; }
    int stopAt;
    int asked = 0;
};

TEST(LineSort, AbbruchLeavesTheLinesAsTheyWere) {
    std::mt19937 random(5);
    Lines in = RandomLines(random, 60000, false);
    WorkerPool pool(4);
    // The sort must ask at least eight times for this many lines. If it asked less often, it would
    // finish and the expected Cancelled would not come.
    for (int stopAt : {1, 3, 8}) {
        HugeStringCollection items(4, 4);
        for (const std::string& s : in) items.AddString(s);
        StoppingProgress progress(stopAt);
        EXPECT_EQ(SortItems(items, 0, items.itemCount() - 1, {}, pool, progress),
                  SortOutcome::Cancelled);
        Lines out;
        for (int32_t i = 0; i < items.itemCount(); ++i)
            out.emplace_back(HugeStringCollection::StringOf(items.At(i)));
        EXPECT_EQ(out, in);
    }
}

struct Doc {
    explicit Doc(const Lines& text, EditingOptions switches = {})
        : view(text, switches), edit(view) {}
    // Must stay declared before edit, which is constructed from it: members are initialised in the
    // order of their declaration.
    FakeEditingView view;
    TextEditing edit;
};

TEST(SortBlockLines, WholeLinesLeaveALastLineAtColumnZeroAndUndoInOneStep) {
    Doc d({"c", "b", "a", "0"});
    d.view.caret = {0, 0};
    // Typing first puts an older step on the undo stack, so the test can see that undoing the sort
    // takes back the sort alone.
    d.edit.TypeChar('x');
    d.edit.Marks().Set(1, {0, 1}); // on "xc"
    // Rows 0 to 3, ending at column 0 of row 3, so that row is not part of the sort. Its "0" would
    // come before the letters if it were, but it has to stay last.
    d.view.block = {0, 3, 0, 0};
    ASSERT_EQ(SortBlockLines(d.edit, d.view, {}), SortOutcome::Sorted);
    EXPECT_EQ(d.view.Text(), Lines({"a", "b", "xc", "0"}));
    EXPECT_EQ(d.edit.Marks().Get(1), (TextPosition{2, 1})); // moved with its line
    EXPECT_TRUE(d.edit.IsModified());
    ASSERT_TRUE(d.edit.Undo());
    EXPECT_EQ(d.view.Text(), Lines({"xc", "b", "a", "0"}));
    EXPECT_EQ(d.edit.Marks().Get(1), (TextPosition{0, 1}));
    ASSERT_TRUE(d.edit.Redo());
    EXPECT_EQ(d.view.Text(), Lines({"a", "b", "xc", "0"}));
    ASSERT_TRUE(d.edit.Undo());
    ASSERT_TRUE(d.edit.Undo()); // the typed x
    EXPECT_EQ(d.view.Text(), Lines({"c", "b", "a", "0"}));
    EXPECT_FALSE(d.edit.CanUndo());
    // Begins in row 1 and ends at column 0 of row 2, so only row 1 is covered and there is nothing
    // to reorder.
    d.view.block = {1, 2, 0, 0}; // a single line
    EXPECT_EQ(SortBlockLines(d.edit, d.view, {}), SortOutcome::NoLines);
    d.view.block = {};
    EXPECT_EQ(SortBlockLines(d.edit, d.view, {}), SortOutcome::NoLines);
}

TEST(SortBlockLines, ColumnKeysAndMarkedColumns) {
    Doc d({"1 zz x", "2 aa y", "3", "4 mm z"}, {.columnBlockMode = true});
    // Rows 0 to 3, columns 2 up to but not including 4: the keys are zz, aa, an empty one and mm.
    // Descending, the empty key of "3" comes last, and the lines move whole.
    d.view.block = {0, 3, 2, 4};
    SortOptions descending{.ascending = false};
    ASSERT_EQ(SortBlockLines(d.edit, d.view, descending), SortOutcome::Sorted);
    EXPECT_EQ(d.view.Text(), Lines({"1 zz x", "4 mm z", "2 aa y", "3"}));

    // Only the columns move; the short line gets its padded share.
    d.view.block = {0, 3, 2, 4};
    d.view.caret = {1, 1};
    // The shares zz, mm, aa and an empty one are sorted upwards among the rows. Row 0 gets the
    // empty share as two blanks, and "3" is padded to column 2 before it takes zz. The text on
    // either side of the columns stays in its row, and so does the caret.
    ASSERT_EQ(SortBlockLines(d.edit, d.view, {.wholeLines = false}), SortOutcome::Sorted);
    EXPECT_EQ(d.view.Text(), Lines({"1    x", "4 aa z", "2 mm y", "3 zz"}));
    EXPECT_EQ(d.view.caret, (TextPosition{1, 1}));
    // Each sort is one step.
    ASSERT_TRUE(d.edit.Undo());
    EXPECT_EQ(d.view.Text(), Lines({"1 zz x", "4 mm z", "2 aa y", "3"}));
    ASSERT_TRUE(d.edit.Undo());
    EXPECT_EQ(d.view.Text(), Lines({"1 zz x", "2 aa y", "3", "4 mm z"}));
    EXPECT_FALSE(d.edit.CanUndo());
}

TEST(SortBlockLines, MarkedColumnsRefuseToGrowALineTooLong) {
    std::string wide(LineStore::MaxLineLength - 2, 'x');
    Doc d({"b", wide}, {.columnBlockMode = true});
    // Both lines end before the block's first column. Padding one to the block's right edge would
    // make it MaxLineLength + 1 bytes, one too many, so the sort has to refuse and leave the
    // document unmodified.
    d.view.block = {0, 1, LineStore::MaxLineLength - 1, LineStore::MaxLineLength + 1};
    EXPECT_EQ(SortBlockLines(d.edit, d.view, {.wholeLines = false}), SortOutcome::TooLong);
    // Compared inside EXPECT_TRUE because a failing EXPECT_EQ would print the very long line.
    EXPECT_TRUE(d.view.Text() == Lines({"b", wide}));
    EXPECT_FALSE(d.edit.IsModified());
}

} // namespace
} // namespace tarquel
