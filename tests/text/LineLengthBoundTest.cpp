// Every edit that can lengthen a line stops at exactly MaxLineLength bytes:
// the longest allowed result is taken, one byte more is refused with the
// document unchanged.
#include "fakes/FakeEditingView.h"

#include "text/TextEditing.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

using Lines = std::vector<std::string>;
constexpr size_t Max = static_cast<size_t>(LineStore::MaxLineLength);

std::unique_ptr<HugeStringCollection> Collection(const Lines& lines) {
    auto c = std::make_unique<HugeStringCollection>(4, 4);
    for (const std::string& line : lines) c->AddString(line);
    return c;
}

struct Case {
    const char* what;
    Lines text;
    TextPosition caret;
    Lines pasted; // empty: Delete at the caret (joins the next line)
};

void Check(const Case& c, bool fits) {
    FakeEditingView view(c.text);
    TextEditing edit(view);
    view.caret = c.caret;
    view.block = Block::At(view.caret);
    bool done =
        c.pasted.empty() ? edit.DeleteChar(false) : edit.InsertLines(Collection(c.pasted), true);
    EXPECT_EQ(done, fits) << c.what;
    if (!fits) {
        EXPECT_EQ(view.Text(), c.text) << c.what;
    }
    for (const std::string& line : view.Text()) EXPECT_LE(line.size(), Max) << c.what;
}

TEST(LineLengthBound, PastesAndJoinsStopAtTheLimitExactly) {
    for (size_t extra : {size_t{0}, size_t{1}}) {
        const bool fits = extra == 0;
        std::string half(Max / 2, 'a');
        std::string rest(Max - half.size() + extra, 'b');
        const int atEnd = static_cast<int>(half.size());
        const Case cases[] = {
            {"one-line paste", {half}, {0, atEnd}, {rest}},
            {"paste: head and first line", {half}, {0, atEnd}, {rest, "tail"}},
            {"paste: last line and tail", {half}, {0, 0}, {"head", rest}},
            {"Delete joins two lines", {half, rest}, {0, atEnd}, {}},
        };
        for (const Case& c : cases) Check(c, fits);
    }
}

} // namespace
} // namespace tarquel
