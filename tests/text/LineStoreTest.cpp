/*
 * Pins down what the line store promises its callers: how lines are numbered and stored, what the
 * editing calls return, and who may keep a loaded line. Editing calls return the new length of the
 * line, or -1 when they refuse, and a refused call leaves the text as it was. An empty line is
 * held as a null item, so code that reads items directly must expect null.
 */
#include "text/LineStore.h"

#include "StoreTestFiles.h"
#include "text/LoadStatus.h"

#include <gtest/gtest.h>

using namespace tarquel;
using namespace tarquel::test;

// The empty line and an index out of range both give a view with null data, so only LineCount
// tells them apart.
TEST(LineStore, NewDocumentHasOneEmptyLineStoredAsNoString) {
    LineStore store;
    ASSERT_EQ(store.LineCount(), 1);
    EXPECT_EQ(store.ItemAt(0), nullptr);
    EXPECT_EQ(store.GetLine(0).data(), nullptr);
    EXPECT_EQ(store.GetLine(1).data(), nullptr);
    EXPECT_EQ(store.GetLine(-1).data(), nullptr);
    EXPECT_EQ(store.LineLength(5), 0);
    EXPECT_EQ(store.fileSize(), -1);
    EXPECT_EQ(store.fileHandle(), -1);
    EXPECT_TRUE(store.fileName().empty());
    EXPECT_FALSE(store.ReopenFile());
}

TEST(LineStore, InsertTextKeepsTheLengthLimit) {
    LineStore store;
    std::string almost(31990, 'x');
    ASSERT_TRUE(store.InsertLine(0, almost));
    // 31990 + 11 is one byte over the limit of 32000 and changes nothing; 31990 + 10 further down
    // just fits, after which even a single character is refused.
    EXPECT_EQ(store.InsertText(0, 0, std::string(11, 'y')), -1); // 32001
    EXPECT_EQ(store.GetLine(0), almost);
    EXPECT_EQ(store.InsertText(0, 5, std::string(10, 'y')), 32000);
    EXPECT_EQ(store.GetLine(0).substr(0, 16), "xxxxxyyyyyyyyyyx");
    EXPECT_EQ(store.InsertChar(0, 0, 'z'), -1);
    EXPECT_FALSE(store.InsertLine(0, std::string(32001, 'x')));
    EXPECT_TRUE(store.InsertLine(0, std::string(32000, 'x')));
}

TEST(LineStore, TextOperationsRefuseBadPositions) {
    LineStore store;
    ASSERT_TRUE(store.AppendLine("hello"));
    struct Case {
        const char* what;
        int result;
    } cases[] = {
        {"insert beyond end", store.InsertText(1, 6, "x")},
        {"insert at negative column", store.InsertText(1, -1, "x")},
        {"insert into missing line", store.InsertText(2, 0, "x")},
        {"insert a zero byte", store.InsertText(1, 0, std::string_view("a\0b", 3))},
        {"replace at end", store.ReplaceChar(1, 5, 'x')},
        {"replace in empty line", store.ReplaceChar(0, 0, 'x')},
        {"replace with zero", store.ReplaceChar(1, 0, '\0')},
        {"delete past end", store.DeleteText(1, 3, 3)},
        {"delete negative", store.DeleteText(1, 0, -1)},
        {"delete in missing line", store.DeleteText(-1, 0, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, -1) << c.what;
    EXPECT_EQ(store.GetLine(1), "hello");
    EXPECT_EQ(store.errorCode(), HugeCollection::IndexBelowZero);
}

// The lengths follow one line through its edits: "abc" 3, "abcdef" 6, ">abcdef" 7, then three
// bytes cut from column 1 leave "<def", 4. Cutting those four turns the item back into null
// instead of an empty string.
TEST(LineStore, EditsReplaceTheLineAndEmptyBecomesNoString) {
    LineStore store;
    ASSERT_EQ(store.InsertText(0, 0, "abc"), 3); // into the empty line
    EXPECT_EQ(store.InsertText(0, 3, ""), 3);
    EXPECT_EQ(store.InsertText(0, 3, "def"), 6);
    EXPECT_EQ(store.InsertText(0, 0, ">"), 7);
    EXPECT_EQ(store.ReplaceChar(0, 0, '<'), 7);
    EXPECT_EQ(store.GetLine(0), "<abcdef");
    EXPECT_EQ(store.DeleteText(0, 1, 3), 4);
    EXPECT_EQ(store.GetLine(0), "<def");
    EXPECT_EQ(store.DeleteText(0, 0, 4), 0);
    EXPECT_EQ(store.ItemAt(0), nullptr);
    ASSERT_TRUE(store.AppendLine("x"));
    ASSERT_TRUE(store.InsertLine(1, "middle"));
    EXPECT_TRUE(store.DeleteLine(0));
    EXPECT_EQ(LinesOf(store), (std::vector<std::string>{"middle", "x"}));
    EXPECT_FALSE(store.DeleteLine(2));
}

// Loaded lines live in shared load chunks; they must stay valid wherever they
// are moved, also after the store that loaded them is gone, and edits of a
// loaded line must not disturb its neighbours.
TEST(LineStore, LoadedLinesOutliveTheirStoreAndEditInPlace) {
    TempDir dir;
    std::string path = dir / "a.txt";
    WriteAll(path, "one\ntwo\nthree\n");
    // Declared outside the inner block so that it outlives the store whose lines it takes over.
    HugeStringCollection kept(4, 4);
    {
        LineStore store(path);
        ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
        EXPECT_EQ(store.ReplaceChar(0, 0, 'O'), 3);
        EXPECT_EQ(store.InsertText(1, 3, "!"), 4);
        EXPECT_EQ(LinesOf(store), (std::vector<std::string>{"One", "two!", "three", ""}));
        auto item = store.ItemAt(2);
        store.RemoveAt(2);
        kept.AddItem(item);
        item = store.ItemAt(0);
        store.RemoveAt(0);
        kept.AddItem(item);
    }
    EXPECT_EQ(kept.StringAt(0), "three");
    EXPECT_EQ(kept.StringAt(1), "One");
}
