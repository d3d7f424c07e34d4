/*
 * Drives Reformat over a fake view and checks the resulting text, the outcome it returns and what
 * it leaves in the undo history. Doc pairs the view with the TextEditing that works on it, and its
 * Format covers the whole document with a limit counted in columns. The last test calls Reformat
 * directly, since it breaks at a pixel width instead. Refused reformats must leave both the text
 * and the modified state as they were.
 */
#include "fakes/FakeEditingView.h"

#include "text/MemoryReserve.h"
#include "text/Reformat.h"
#include "text/TextEditing.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

using Lines = std::vector<std::string>;

// view is declared before edit because members are built in that order and edit takes the view in
// its constructor.
struct Doc {
    explicit Doc(const Lines& text, EditingOptions switches = {})
        : view(text, switches), edit(view) {}
    ReformatOutcome Format(int columns, bool join) {
        WrapLimit limit;
        limit.columns = columns;
        limit.tabWidth = view.tabWidth;
        // The last line is inclusive, so a document of one line is formatted as 0 to 0.
        return Reformat(edit, view, 0, view.store->LineCount() - 1, limit, join);
    }
    FakeEditingView view;
    TextEditing edit;
};

TEST(Reformat, WrapsJoinsAndKeepsParagraphBreaks) {
    struct Case {
        const char* name;
        Lines in;
        int columns;
        bool join;
        Lines out;
    };
    // The blank at a break stays on the upper line and may stand beyond the limit: "five six seven
    // eight" fills exactly 20 columns, and its blank is the 21st byte.
    const Case cases[] = {
        {"three short lines join into one",
         {"aa bb", "cc dd", "ee ff"},
         20,
         true,
         {"aa bb cc dd ee ff"}},
        {"a long paragraph breaks after blanks",
         {"one two three four five six seven eight nine"},
         20,
         false,
         {"one two three four ", "five six seven eight ", "nine"}},
        {"without joining short lines stay",
         {"short", "also short", "x"},
         20,
         false,
         {"short", "also short", "x"}},
        {"an empty line ends a paragraph and stays",
         {"aa", "bb", "", "cc", "dd"},
         20,
         true,
         {"aa bb", "", "cc dd"}},
        {"a word longer than the width stays whole",
         {"ab abcdefghijklmnopqrstuvwxyz1234 cd"},
         20,
         false,
         {"ab ", "abcdefghijklmnopqrstuvwxyz1234 ", "cd"}},
        {"a hyphen at the end joins without a blank",
         {"Straßen-", "bahn fährt"},
         20,
         true,
         {"Straßen-bahn fährt"}},
        {"a blank at either end adds none", {"aa ", "bb", " cc"}, 40, true, {"aa bb cc"}},
        // A tab counts to the next tab stop: "\taaaa" is 12 columns wide.
        {"tabs count as display columns", {"\taaaa bbbb"}, 12, false, {"\taaaa ", "bbbb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(c.in);
        // Done is expected just where the text changes; the short lines kept without joining are
        // the case that must report NothingToDo.
        EXPECT_EQ(d.Format(c.columns, c.join),
                  c.out == c.in ? ReformatOutcome::NothingToDo : ReformatOutcome::Done);
        EXPECT_EQ(d.view.Text(), c.out);
    }
}

TEST(Reformat, TheWholeReformatUndoesAndRedoesInOneStep) {
    Doc d({"aa bb cc dd", "", "ee ff gg hh", "ok"});
    EXPECT_EQ(d.Format(6, false), ReformatOutcome::Done);
    const Lines formatted{"aa bb ", "cc dd", "", "ee ff ", "gg hh", "ok"};
    EXPECT_EQ(d.view.Text(), formatted);
    EXPECT_TRUE(d.edit.IsModified());
    EXPECT_EQ(d.view.caret, (TextPosition{0, 0}));
    // Two paragraphs were broken, yet a single record holds both changes.
    EXPECT_EQ(d.edit.UndoRecords().Count(), 1);
    ASSERT_TRUE(d.edit.Undo());
    EXPECT_EQ(d.view.Text(), Lines({"aa bb cc dd", "", "ee ff gg hh", "ok"}));
    EXPECT_FALSE(d.edit.CanUndo());
    ASSERT_TRUE(d.edit.Redo());
    EXPECT_EQ(d.view.Text(), formatted);
    ASSERT_TRUE(d.edit.Undo());
    EXPECT_EQ(d.view.Text(), Lines({"aa bb cc dd", "", "ee ff gg hh", "ok"}));
}

TEST(Reformat, ManyParagraphsAreOneStepBesideTheEditsBefore) {
    Lines in;
    for (int i = 0; i < 300; ++i) in.push_back("word" + std::to_string(i) + " tail");
    in.push_back("ok");
    Doc d(in);
    // A full history: the reformat still counts as one step of it.
    for (int i = 0; i < UndoList::MaxRecords; ++i) {
        // Typing moves the caret on, so it is set back before the deletion. Each round thus leaves
        // "ok" as it was and only fills the history.
        d.view.caret = {300, 0};
        d.edit.TypeChar(i % 2 ? 'y' : 'x');
        d.view.caret = {300, 0};
        d.edit.DeleteChar(false);
    }
    ASSERT_EQ(d.edit.UndoRecords().Count(), UndoList::MaxRecords);
    d.edit.Marks().Set(3, {300, 1});
    ASSERT_EQ(d.Format(6, false), ReformatOutcome::Done);
    ASSERT_EQ(d.view.store->LineCount(), 601);
    EXPECT_EQ(d.view.Text()[0], "word0 ");
    EXPECT_EQ(d.view.Text()[599], "tail");
    EXPECT_EQ(d.edit.Marks().Get(3), (TextPosition{600, 1}));
    EXPECT_EQ(d.edit.UndoRecords().Count(), UndoList::MaxRecords);
    ASSERT_TRUE(d.edit.Undo());
    EXPECT_EQ(d.view.Text(), in);
    EXPECT_EQ(d.edit.Marks().Get(3), (TextPosition{300, 1}));
    ASSERT_TRUE(d.edit.Redo());
    EXPECT_EQ(d.view.store->LineCount(), 601);
    EXPECT_EQ(d.edit.Marks().Get(3), (TextPosition{600, 1}));
}

TEST(Reformat, RefusesBeforeAnythingChanges) {
    // A hyphen alone leaves no break before the long word that follows it:
    // the joined line would exceed the line length limit.
    std::string word(LineStore::MaxLineLength, 'x');
    // The first paragraph would break at 5 columns. It stands before the one that is too long, so
    // a reformat that changed lines before checking them all would show here.
    Doc d({"aa bb cc", "", "-", word});
    EXPECT_EQ(d.Format(5, true), ReformatOutcome::TooLong);
    EXPECT_TRUE(d.view.Text() == Lines({"aa bb cc", "", "-", word})); // (too long to print)
    EXPECT_FALSE(d.edit.IsModified());
    EXPECT_EQ(d.Format(0, true), ReformatOutcome::NothingToDo);
    // Memory that the new lines would take below the reserve.
    Lines many(100, "aa bb cc dd");
    Doc m(many);
    // Just 200 bytes are left above the reserve, while the 100 lines hold 1100 bytes of text. The
    // probe is set after the document is built, so it affects the reformat alone.
    SetMemoryProbe([]() -> int64_t { return MemoryBudget::Reserve + 200; });
    EXPECT_EQ(m.Format(5, false), ReformatOutcome::NoMemory);
    SetMemoryProbe(nullptr);
    EXPECT_EQ(m.view.Text(), many);
    EXPECT_FALSE(m.edit.IsModified());
}

TEST(Reformat, WindowWidthBreaksAtThePixelLimit) {
    int advances[256];
    for (int& a : advances) a = 10;
    WrapLimit limit;
    limit.by = WrapLimit::WindowWidth;
    limit.advances = advances;
    limit.tabPixels = 80;
    limit.widthPixels = 75; // seven characters and a half
    // Seven characters take 70 of the 75 pixels, and an eighth would need 80.
    EXPECT_EQ(limit.FitsUpTo("abcdefghij"), 7);
    Doc d({"abc defgh ij"});
    EXPECT_EQ(Reformat(d.edit, d.view, 0, 0, limit, false), ReformatOutcome::Done);
    // "abc defgh" would need 90 pixels and "defgh ij" 80, so both break at their blank.
    EXPECT_EQ(d.view.Text(), Lines({"abc ", "defgh ", "ij"}));
}

} // namespace
} // namespace tarquel
