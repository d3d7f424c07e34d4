/*
 * Checks conversion between the DOS and Windows character sets and the change of letter case,
 * through a fake view and a real TextEditing. Each test builds a Doc, sets the block and DOS mode
 * on the view, runs the operation and compares the view's lines. Calls that need a block must fail
 * without one and leave the document unmodified.
 */
#include "fakes/FakeEditingView.h"

#include "text/CharsetConversion.h"
#include "text/TextEditing.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

using Lines = std::vector<std::string>;

// The view is declared before the editor because edit is built on it and must be destroyed first.
struct Doc {
    explicit Doc(const Lines& text) : view(text), edit(view) {}
    FakeEditingView view;
    TextEditing edit;
};

TEST(CharsetConversion, RoundTripRestoresTheBytesWithAnEquivalent) {
    ScopedEditingOptions options;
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
    // 224 of the 255 bytes return to their old value, plus one for byte 0; the other 31 do not
    // survive the round trip.
    EXPECT_EQ(restored, 225);
    EXPECT_FALSE(d.edit.CanUndo()); // nothing is recorded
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
        ScopedEditingOptions options({.columnBlockMode = c.column});
        Doc d(in);
        d.view.dos = c.dos;
        d.view.block = c.block;
        ASSERT_TRUE(ChangeCase(d.edit, d.view, c.toCapitals));
        EXPECT_EQ(d.view.Text(), c.out);
    }
    ScopedEditingOptions options;
    Doc d(in);
    EXPECT_FALSE(ChangeCase(d.edit, d.view, true)); // no block
    EXPECT_FALSE(ConvertCharset(d.edit, d.view, true, true));
    EXPECT_FALSE(d.edit.IsModified());
}

} // namespace
} // namespace tarquel
