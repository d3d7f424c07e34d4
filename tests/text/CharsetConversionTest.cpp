/*
 * Checks the two operations that rewrite characters in place: converting the document between the
 * DOS and Windows sets, and changing the case of a block. Both work on a TextEditing together with
 * the view that supplies text, block and character set. They treat the history differently: a
 * conversion empties it, while a case change adds one record that undo and redo can replay.
 */
#include "fakes/FakeEditingView.h"

#include "text/CharsetConversion.h"
#include "text/MemoryReserve.h"
#include "text/TextEditing.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

using Lines = std::vector<std::string>;

// The view must be declared before the editing object, because members are built in declaration
// order and the editing object is constructed from the view.
struct Doc {
    explicit Doc(const Lines& text, EditingOptions switches = {})
        : view(text, switches), edit(view) {}
    FakeEditingView view;
    TextEditing edit;
};

TEST(CharsetConversion, RoundTripRestoresTheBytesWithAnEquivalent) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    Doc d({all});
    ASSERT_TRUE(ConvertCharset(d.edit, d.view, false, false)); // DOS -> Windows
    EXPECT_TRUE(d.edit.IsModified());
    ASSERT_TRUE(ConvertCharset(d.edit, d.view, true, false)); // and back
    std::string back = d.view.Text()[0];
    ASSERT_EQ(back.size(), all.size());
    int restored = 1; // byte 0 is never in a line and stays itself
    for (size_t i = 0; i < all.size(); ++i) restored += back[i] == all[i];
    // 224 of the 255 bytes in the line come back, and byte 0 makes 225. The other 31 end as a
    // different byte, but still one byte each, so the length holds.
    EXPECT_EQ(restored, 225);
    EXPECT_FALSE(d.edit.CanUndo()); // nothing is recorded
}

TEST(CharsetConversion, ConvertingTheSetEndsTheHistory) {
    // Older records hold bytes of the other set: undoing one after the
    // conversion would mix the two sets in one document.
    Doc d({"\x84"});
    d.view.caret = {0, 1};
    ASSERT_TRUE(d.edit.TypeChar('\x94'));
    ASSERT_TRUE(d.edit.Undo());
    // The undone typing leaves a redo record, so the conversion has something to drop on that side
    // as well.
    ASSERT_TRUE(d.edit.CanRedo());
    ASSERT_TRUE(ConvertCharset(d.edit, d.view, false, false));
    EXPECT_FALSE(d.edit.CanUndo());
    EXPECT_FALSE(d.edit.CanRedo());
}

TEST(CharsetConversion, ACaseChangeIsOneUndoStepForAnyNumberOfLines) {
    Lines in;
    // Only the odd lines contain letters. The byte DF has no capital in the set and stays as it
    // is.
    for (int i = 0; i < 400; ++i) in.push_back(i % 2 ? "gro\xDF und klein" : "123");
    Doc d(in);
    d.edit.Marks().Set(0, {7, 4});
    d.view.block = {0, 399, 0, 3};
    ASSERT_TRUE(ChangeCase(d.edit, d.view, true));
    EXPECT_EQ(d.view.Text()[1], "GRO\xDF UND KLEIN");
    EXPECT_EQ(d.view.Text()[399], "GRO\xDF und klein"); // the block ends at column 3
    EXPECT_EQ(d.edit.UndoRecords().Count(), 1);
    const Lines upper = d.view.Text();
    ASSERT_TRUE(d.edit.Undo());
    EXPECT_EQ(d.view.Text(), in);
    EXPECT_EQ(d.edit.Marks().Get(0), (TextPosition{7, 4}));
    ASSERT_TRUE(d.edit.Redo());
    EXPECT_EQ(d.view.Text(), upper);
    // Short of memory the change stops in time; what it changed is one step.
    ASSERT_TRUE(d.edit.Undo());
    SetMemoryProbe([]() -> int64_t { return MemoryBudget::Reserve + 200; });
    // The block is set again so that this run covers the same range, whatever undo and redo left
    // selected.
    d.view.block = {0, 399, 0, 3};
    EXPECT_FALSE(ChangeCase(d.edit, d.view, true));
    SetMemoryProbe(nullptr);
    // The early line was reached before memory ran short and the last one was not; a single undo
    // must still restore the whole text.
    EXPECT_EQ(d.view.Text()[1], "GRO\xDF UND KLEIN");
    EXPECT_EQ(d.view.Text()[399], "gro\xDF und klein");
    ASSERT_TRUE(d.edit.Undo());
    EXPECT_EQ(d.view.Text(), in);
}

TEST(CharsetConversion, RangesAndCase) {
    struct Case {
        const char* name;
        bool column;
        Block block;
        bool toCapitals;
        bool dos;
        Lines out;
    };
    const Lines in{"abc\xE4", "def", "ghi\x84"};
    // The same block numbers mean different ranges. As a stream, {0, 2, 1, 2} runs from column 1
    // of the first line to column 2 of the last and takes the middle line whole; as a column
    // block, {0, 2, 1, 3} takes columns 1 and 2 of each line. The last case is already in small
    // letters and still counts as done.
    const Case cases[] = {
        {"a stream block from its first column to its last",
         false,
         {0, 2, 1, 2},
         true,
         false,
         {"aBC\xC4", "DEF", "GHi\x84"}},
        {"a column block converts only its columns",
         true,
         {0, 2, 1, 3},
         true,
         false,
         {"aBC\xE4", "dEF", "gHI\x84"}},
        {"DOS mode uses the OEM letters",
         false,
         {2, 2, 0, 4},
         true,
         true,
         {"abc\xE4", "def", "GHI\x8E"}},
        {"small letters", false, {0, 0, 0, 4}, false, false, {"abc\xE4", "def", "ghi\x84"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(in, {.columnBlockMode = c.column});
        d.view.dos = c.dos;
        d.view.block = c.block;
        ASSERT_TRUE(ChangeCase(d.edit, d.view, c.toCapitals));
        EXPECT_EQ(d.view.Text(), c.out);
    }
    Doc d(in);
    EXPECT_FALSE(ChangeCase(d.edit, d.view, true)); // no block
    EXPECT_FALSE(ConvertCharset(d.edit, d.view, true, true));
    EXPECT_FALSE(d.edit.IsModified());
}

} // namespace
} // namespace tarquel
