/*
 * Checks how a block of a document is read line by line and what comes of it: a list of strings, a
 * saved file or clipboard text. A LineStore holds the document, BlockLines cuts the block out of
 * it through First and Next, and SaveLines writes from such a source. The opposite direction,
 * clipboard bytes split into lines, is tested with its refusals.
 */
#include "text/BlockLines.h"
#include "text/ClipboardText.h"
#include "text/LineStore.h"
#include "text/MemoryReserve.h"
#include "text/TextSave.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tarquel {
namespace {

using Lines = std::vector<std::string>;

std::unique_ptr<LineStore> Store(const Lines& lines) {
    auto store = std::make_unique<LineStore>(8, 8);
    for (const std::string& line : lines) EXPECT_TRUE(store->AppendLine(line));
    return store;
}

// First has to come before Next, and the false that ends the loop adds no line. Each view is
// copied into a string at once, so the result does not depend on how long a view stays valid.
Lines Collect(BlockLines& source) {
    Lines out;
    std::string_view line;
    for (bool more = source.First(line); more; more = source.Next(line)) out.emplace_back(line);
    return out;
}

TEST(BlockLinesTest, Forms) {
    struct Case {
        const char* name;
        Block block;
        bool resultWindow;
        bool column;
        Lines expected;
    };
    const Lines text{"0123456789", "", "ab", "*: hit line"};
    // A block lists first line, last line, first column and last column, the last one excluded:
    // {0, 0, 2, 5} gives 234. The column case takes 7 and 3 as 3 to 7 and pads short lines to four
    // blanks. In the result window columns still count the prefix, so ending at 7 leaves the four
    // characters after it.
    const Case cases[] = {
        {"whole document", {}, false, false, text},
        {"one line", {0, 0, 2, 5}, false, false, {"234"}},
        {"stream, ends beyond the line", {0, 2, 8, 9}, false, false, {"89", "", "ab"}},
        {"stream, ends at column 0", {0, 1, 8, 0}, false, false, {"89", ""}},
        {"column, padded", {0, 2, 7, 3}, false, true, {"3456", "    ", "    "}},
        {"result prefix skipped", {2, 3, 0, 7}, true, false, {"ab", "hit "}},
    };
    auto store = Store(text);
    for (const Case& c : cases) {
        BlockLines source(*store, &c.block, c.resultWindow, c.column);
        EXPECT_EQ(Collect(source), c.expected) << c.name;
        EXPECT_TRUE(source.AtEnd()) << c.name;
    }
}

TEST(BlockLinesTest, SavesABlockThroughTheSavePath) {
    auto store = Store({"first line", "second", "third line"});
    Block block{0, 2, 6, 5};
    BlockLines source(*store, &block, false, false);
    std::string path = ::testing::TempDir() + "/block-lines.txt";
    SaveOptions options;
    options.lineEndKind = 1;
    options.blockOnly = true;
    ASSERT_TRUE(SaveLines(path, source, options).Succeeded());
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Line ends stand only between the lines; the last one gets none.
    EXPECT_EQ(bytes.str(), "line\nsecond\nthird");
    std::remove(path.c_str());
}

TEST(ClipboardTextTest, SplitsLikeAFile) {
    struct Case {
        std::string bytes;
        Lines expected;
    };
    const Case cases[] = {
        {"one", {"one"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a", ""}},                           // a final line end gives an empty line
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}}, // nothing after a zero byte
    };
    for (const Case& c : cases) {
        auto lines = ClipboardTextToLines(c.bytes, false);
        ASSERT_TRUE(lines) << c.bytes;
        Lines got;
        for (int32_t i = 0; i < lines->itemCount(); ++i)
            got.emplace_back(HugeStringCollection::StringOf(lines->At(i)));
        EXPECT_EQ(got, c.expected) << c.bytes;
    }
    // Empty input gives no collection at all, not one holding an empty line.
    EXPECT_FALSE(ClipboardTextToLines("", false));
    EXPECT_FALSE(ClipboardTextToLines(std::string(LineStore::MaxLineLength + 1, 'x'), false));
    SetMemoryProbe([]() -> int64_t { return 150000; });
    EXPECT_FALSE(ClipboardTextToLines("short", false)); // the reserve is not there
    SetMemoryProbe(nullptr);
}

TEST(ClipboardTextTest, RefusesABlockWhollyBeyondItsLine) {
    auto store = Store({"abc"});
    std::string text;
    // Column 5 lies past the three characters, so nothing could be copied; a block from 1 to 8 is
    // merely cut at the line's end.
    EXPECT_FALSE(BlockToClipboardText(*store, {0, 0, 5, 8}, false, false, text));
    EXPECT_TRUE(BlockToClipboardText(*store, {0, 0, 1, 8}, false, false, text));
    EXPECT_EQ(text, "bc");
}

} // namespace
} // namespace tarquel
