/*
 * Exercises TextEditing through a fake view: typing, deleting, block commands, inserting lines,
 * and the undo history and bookmarks that go with them. The tests set the caret or block in the
 * view, call an edit and compare the view's text, often going back and forth with Undo and Redo to
 * see that the records restore the exact bytes. How edits group into undo steps matters as much as
 * the text, so many tests check the record count or that nothing is left to undo. Refused edits
 * must leave the text alone, and the view counts the beeps. The memory probe and the clock are set
 * outside the editor, so the tests that replace them put them back.
 */
#include "fakes/FakeEditingView.h"

#include "base/Clock.h"
#include "text/MemoryReserve.h"
#include "text/TextEditing.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

using Lines = std::vector<std::string>;

// Makes one entry per line. Line ends lie between entries, so a text that ends with a line end
// needs an empty last entry, as in {"X", ""}.
std::unique_ptr<HugeStringCollection> Collection(const Lines& lines) {
    auto c = std::make_unique<HugeStringCollection>(4, 4);
    for (const std::string& line : lines) c->AddString(line);
    return c;
}

// view must stay declared before edit, which is constructed from it.
struct Editor {
    explicit Editor(const Lines& text, EditingOptions switches = {})
        : view(text, switches), edit(view) {}
    // The block is collapsed onto the caret as well, because typing or inserting replaces a block
    // that is not empty; one left from an earlier step would be lost with the next key.
    void Caret(int32_t line, int column) {
        view.caret = {line, column};
        view.block = Block::At(view.caret);
    }
    // The cast keeps bytes from 0x80 up from arriving as negative values. A failed ASSERT_TRUE
    // leaves this helper only, and the calling test goes on.
    void Type(const std::string& text) {
        for (char c : text) ASSERT_TRUE(edit.TypeChar(static_cast<unsigned char>(c)));
    }
    // A failing Undo ends the loop through the assertion, so it can't run forever while CanUndo
    // stays true.
    void UndoAll() {
        while (edit.CanUndo()) ASSERT_TRUE(edit.Undo());
    }
    FakeEditingView view;
    TextEditing edit;
};

TEST(TextEditingTyping, InsertsAndRecordsOneStepPerRun) {
    Editor e({"ab"});
    e.Caret(0, 1);
    e.Type("xyz");
    EXPECT_EQ(e.view.Text(), Lines({"axyzb"}));
    EXPECT_EQ(e.view.caret, (TextPosition{0, 4}));
    EXPECT_TRUE(e.edit.IsModified());
    // Three characters were typed, but the view is told of the modified state once, when it
    // changes.
    EXPECT_EQ(e.view.modifiedNotices, std::vector<bool>({true}));
    // Typing elsewhere starts a new step.
    e.Caret(0, 0);
    e.Type("q");
    EXPECT_EQ(e.edit.UndoRecords().Count(), 2);
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), Lines({"axyzb"}));
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), Lines({"ab"}));
    EXPECT_TRUE(e.edit.IsModified()); // undo leaves the document modified
    // Redo begins with the step undone last, which is the one typed first: "xyz" comes back and
    // "q" does not.
    ASSERT_TRUE(e.edit.Redo());
    EXPECT_EQ(e.view.Text(), Lines({"axyzb"}));
}

TEST(TextEditingTyping, BeyondLineEndPadsAndUndoesInOneStep) {
    Editor e({"0123456789"}, {.caretPastLineEnd = true});
    e.Caret(0, 40);
    e.Type("x");
    // The line has 10 bytes and the caret stands at column 40, so 30 blanks fill the gap before
    // the "x".
    EXPECT_EQ(e.view.Text()[0], "0123456789" + std::string(30, ' ') + "x");
    EXPECT_EQ(e.view.caret, (TextPosition{0, 41}));
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), Lines({"0123456789"}));
    EXPECT_FALSE(e.edit.CanUndo());
}

TEST(TextEditingTyping, OverwriteReplacesAndOneUndoRestores) {
    Editor e({"abcdef"});
    e.edit.SetInsertMode(false);
    e.Caret(0, 1);
    // The three keys replace "bcd" as one run, so a single undo must bring back all three bytes.
    e.Type("XYZ");
    EXPECT_EQ(e.view.Text(), Lines({"aXYZef"}));
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), Lines({"abcdef"}));
    EXPECT_FALSE(e.edit.CanUndo());
    ASSERT_TRUE(e.edit.Redo());
    EXPECT_EQ(e.view.Text(), Lines({"aXYZef"}));
    EXPECT_FALSE(e.edit.CanRedo());
    // At the line's end overwriting inserts.
    e.Caret(0, 6);
    e.Type("!");
    EXPECT_EQ(e.view.Text(), Lines({"aXYZef!"}));
}

TEST(TextEditingTyping, OverwriteAfterInsertTypingUndoesInOrder) {
    // Typing in insert mode, then overwriting right behind it: each undo
    // must give a consistent text (no byte lost or duplicated).
    Editor e({"abc"});
    // The caret of a new editor is at the start of the text, so "12" goes before "abc" and the "X"
    // then replaces the "a".
    e.Type("12");
    e.edit.SetInsertMode(false);
    e.Type("X");
    EXPECT_EQ(e.view.Text(), Lines({"12Xbc"}));
    // The first undo takes back the overwriting alone and returns the "a"; "12" belongs to the
    // step before.
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), Lines({"12abc"}));
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), Lines({"abc"}));
}

TEST(TextEditingTyping, OverwriteAfterDeletingDoesNotJoinThatDeletion) {
    // A run of Backspaces leaves a deletion record whose columns belong to
    // the text before it; overwriting next to it must make a step of its own.
    Editor e({"abcdef"});
    e.Caret(0, 3);
    ASSERT_TRUE(e.edit.DeleteChar(true));
    ASSERT_TRUE(e.edit.DeleteChar(true));
    EXPECT_EQ(e.view.Text(), Lines({"adef"}));
    e.edit.SetInsertMode(false);
    // Column 3 is where the Backspaces began, but in the shortened text it holds the "f". A record
    // joined to the deletion would mix columns of two different texts.
    e.Caret(0, 3);
    e.Type("X");
    EXPECT_EQ(e.view.Text(), Lines({"adeX"}));
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), Lines({"adef"}));
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), Lines({"abcdef"}));
}

// With tab stops every 8 columns, a tab at column 5 becomes three blanks and ends at column 8. The
// switch is looked up at each key, so turning it off makes the next tab a single byte.
TEST(TextEditingTyping, TabAsBlanksReachesTheNextStop) {
    Editor e({"abcde"}, {.tabsAsBlanks = true});
    e.Caret(0, 5);
    e.Type("\t");
    EXPECT_EQ(e.view.Text(), Lines({"abcde   "}));
    e.view.switches.tabsAsBlanks = false;
    e.Type("\t");
    EXPECT_EQ(e.view.Text(), Lines({"abcde   \t"}));
}

TEST(TextEditingTyping, EnterSplitsWithAutomaticIndent) {
    Editor e({" \t  foo bar"});
    e.edit.SetAutoIndent(true);
    // The indent is four bytes: blank, tab, blank, blank. Column 8 lies just before "bar", which
    // gets a copy of these bytes, and the caret ends behind them at column 4.
    e.Caret(0, 8);
    e.Type("\r");
    EXPECT_EQ(e.view.Text(), Lines({" \t  foo ", " \t  bar"}));
    EXPECT_EQ(e.view.caret, (TextPosition{1, 4}));
    // The indent never exceeds the caret column.
    e.Caret(0, 2);
    // The caret stands inside the indent, so just the two bytes before it are copied. With the two
    // blanks that were behind the caret, the new line has its four bytes of indent again; copying
    // all four would give six.
    e.Type("\r");
    EXPECT_EQ(e.view.Text(), Lines({" \t", " \t  foo ", " \t  bar"}));
    e.UndoAll();
    EXPECT_EQ(e.view.Text(), Lines({" \t  foo bar"}));
}

TEST(TextEditingTyping, AutomaticWrapBreaksAfterTheLastBlank) {
    std::string words;
    while (words.size() < 68) words += "word ";
    words.resize(72, 'x'); // 72 bytes, the last word runs up to the limit
    Editor e({words});
    e.view.display.wrapMode = 1;
    e.view.display.wrapColumn = 72;
    e.Caret(0, 72);
    e.Type("y");
    // Fourteen times "word " makes 70 bytes, so the last blank is at 69 and "xx" follows it. The
    // typed "y" would be byte 73: the upper line keeps 70 bytes, "xxy" moves down, and the caret
    // lands at 72 - 69 = 3.
    size_t lastBlank = words.rfind(' ');
    ASSERT_EQ(e.view.Text().size(), 2u);
    EXPECT_EQ(e.view.Text()[0], words.substr(0, lastBlank + 1));
    EXPECT_EQ(e.view.Text()[1], words.substr(lastBlank + 1) + "y");
    EXPECT_EQ(e.view.caret, (TextPosition{1, static_cast<int>(words.size() - lastBlank)}));

    // Without a blank or hyphen there is no place to break, so the line may grow beyond the wrap
    // column.
    Editor longWord({std::string(72, 'w')});
    longWord.view.display.wrapMode = 1;
    longWord.view.display.wrapColumn = 72;
    longWord.Caret(0, 72);
    longWord.Type("w");
    EXPECT_EQ(longWord.view.Text(), Lines({std::string(73, 'w')}));
}

TEST(TextEditingTyping, AutomaticWrapAtTheWindowWidth) {
    Editor e({"aaaa bbbb"});
    e.view.display.wrapMode = 2;
    // Ten cells are the width. The tenth character still fits, and the eleventh causes the break.
    e.view.wrapWidth = 10 * FakeEditingView::Cell;
    e.Caret(0, 9);
    e.Type("c"); // exactly fills the width
    EXPECT_EQ(e.view.Text(), Lines({"aaaa bbbbc"}));
    e.Type("d");
    EXPECT_EQ(e.view.Text(), Lines({"aaaa ", "bbbbcd"}));
    EXPECT_EQ(e.view.caret, (TextPosition{1, 6}));
    ASSERT_TRUE(e.edit.Undo()); // the break is a step of its own
    // The typed "d" remains, so the line is wider than the window until a further undo takes back
    // the typing.
    EXPECT_EQ(e.view.Text(), Lines({"aaaa bbbbcd"}));
}

// Both numbers are byte positions, and the result is where the next line would begin. In "abc def
// ghi" candidate 9 is the "h", and the result 8 is the start of "ghi". A result equal to the
// text's length, as 10 for the long word, means no break.
TEST(TextEditingTyping, FindBreakCases) {
    struct Case {
        const char* text;
        int candidate;
        int expected;
    };
    const Case cases[] = {
        {"abc def ghi", 9, 8},   // inside a word: after the blank before it
        {"abc def  ghi", 7, 9},  // on a blank: after the run of blanks
        {"abc-defghi", 7, 4},    // after a hyphen
        {"abcdefghij", 5, 10},   // one long word: not broken
        {"abcdefgh-ij k", 4, 9}, // no break before: after the hyphen on the right
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextEditing::FindBreak(c.text, c.candidate), c.expected) << c.text;
}

TEST(TextEditingTyping, FullLineRefusesAnotherByte) {
    // One byte of room is left: the "b" brings the line exactly to the limit, which is allowed,
    // and the "c" would exceed it.
    Editor e({std::string(LineStore::MaxLineLength - 1, 'a')});
    e.Caret(0, 0);
    EXPECT_TRUE(e.edit.TypeChar('b'));
    EXPECT_FALSE(e.edit.TypeChar('c'));
    EXPECT_EQ(e.view.beeps, 1);
    EXPECT_EQ(e.view.Text()[0].size(), static_cast<size_t>(LineStore::MaxLineLength));
}

TEST(TextEditingTyping, DosModeStoresTheOemByte) {
    Editor e({""});
    e.view.dos = true;
    ASSERT_TRUE(e.edit.TypeUnicode(U'ä'));
    e.view.dos = false;
    ASSERT_TRUE(e.edit.TypeUnicode(U'ä'));
    // The same letter is stored as 0x84 in the DOS code page and as 0xE4 in the Windows one, so
    // one line can hold bytes of both kinds.
    EXPECT_EQ(e.view.Text()[0], "\x84\xE4");
    // An ignored key counts as handled: it returns true, adds no byte and does not beep, unlike a
    // character that has no byte in the code page.
    EXPECT_TRUE(e.edit.TypeUnicode(0x1B));       // control characters are ignored
    EXPECT_FALSE(e.edit.TypeUnicode(U'\u4E00')); // no byte for it
    EXPECT_EQ(e.view.Text()[0], "\x84\xE4");
    EXPECT_EQ(e.view.beeps, 1);
    // Code page 850 has no euro sign: a beep, not its look-alike "E".
    e.view.dos = true;
    EXPECT_FALSE(e.edit.TypeUnicode(U'€'));
    EXPECT_EQ(e.view.beeps, 2);
    e.view.dos = false;
    ASSERT_TRUE(e.edit.TypeUnicode(U'€'));
    EXPECT_EQ(e.view.Text()[0], "\x84\xE4\x80");
}

TEST(TextEditingDelete, BackspaceAndDeleteJoinLines) {
    Editor e({"ab", "cd"});
    e.Caret(1, 0);
    ASSERT_TRUE(e.edit.DeleteChar(true));
    EXPECT_EQ(e.view.Text(), Lines({"abcd"}));
    EXPECT_EQ(e.view.caret, (TextPosition{0, 2}));
    e.Caret(0, 4);
    // Neither end of the document causes a beep, but the results differ: Delete at the end returns
    // false, Backspace at the start returns true.
    EXPECT_FALSE(e.edit.DeleteChar(false)); // end of the last line
    e.Caret(0, 0);
    EXPECT_TRUE(e.edit.DeleteChar(true)); // start of the document: nothing
    EXPECT_EQ(e.view.Text(), Lines({"abcd"}));
    EXPECT_EQ(e.view.beeps, 0);
}

TEST(TextEditingDelete, DeleteBeyondLineEndPadsThenJoins) {
    Editor e({"ab", "cd"}, {.caretPastLineEnd = true});
    // Column 4 is two past the end of "ab", so two blanks are added before "cd" is drawn up.
    // Padding and join form one step, and the undo removes both.
    e.Caret(0, 4);
    ASSERT_TRUE(e.edit.DeleteChar(false));
    EXPECT_EQ(e.view.Text(), Lines({"ab  cd"}));
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), Lines({"ab", "cd"}));
}

TEST(TextEditingDelete, RunsOfBackspaceOrDeleteAreOneStep) {
    Editor e({"0123456789"});
    e.Caret(0, 8);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(e.edit.DeleteChar(true));
    EXPECT_EQ(e.view.Text(), Lines({"01289"}));
    // The Backspaces took columns 7 down to 3. The Deletes now take "1", "2" and "8" at a fixed
    // column, and this run must not merge with the one before.
    e.Caret(0, 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(e.edit.DeleteChar(false));
    EXPECT_EQ(e.view.Text(), Lines({"09"}));
    EXPECT_EQ(e.edit.UndoRecords().Count(), 2);
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), Lines({"01289"}));
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), Lines({"0123456789"}));
}

// The length of the joined line has to be checked before any text is removed; otherwise a refused
// deletion would leave half of it done.
TEST(TextEditingDelete, JoinThatWouldOverflowChangesNothing) {
    Lines text{std::string(20000, 'a'), "x", std::string(20000, 'b')};
    Editor e(text);
    e.view.block = {0, 2, 15000, 5}; // 15000 + 19995 bytes would remain on one line
    EXPECT_FALSE(e.edit.DeleteBlock());
    EXPECT_EQ(e.view.beeps, 1);
    EXPECT_TRUE(e.view.Text() == text);
    EXPECT_FALSE(e.edit.CanUndo());
    e.Caret(1, 0);
    ASSERT_TRUE(e.edit.DeleteChar(true)); // 20001 bytes fit
    e.Caret(1, 0);
    EXPECT_FALSE(e.edit.DeleteChar(true)); // 40001 do not
    EXPECT_EQ(e.view.Text().size(), 2u);
}

TEST(TextEditingDelete, CtrlYDeletesTheLineAndKeepsTheLastOne) {
    Editor e({"one", "two", "three"});
    e.Caret(1, 1);
    ASSERT_TRUE(e.edit.DeleteLine());
    EXPECT_EQ(e.view.Text(), Lines({"one", "three"}));
    e.Caret(1, 2);
    // The last line has no line after it to move up, so it is emptied and stays in the document.
    ASSERT_TRUE(e.edit.DeleteLine());
    EXPECT_EQ(e.view.Text(), Lines({"one", ""}));
}

TEST(TextEditingBlock, StreamBlockDeletionAndUndo) {
    Lines text{"alpha", "beta", "gamma", "delta"};
    Editor e(text);
    // A block gives its first and last line, then its first and last column. Here it runs from
    // column 2 of "alpha" to column 3 of "gamma", leaving "al" and "ma".
    e.view.block = {0, 2, 2, 3};
    ASSERT_TRUE(e.edit.DeleteBlock());
    EXPECT_EQ(e.view.Text(), Lines({"alma", "delta"}));
    EXPECT_EQ(e.view.caret, (TextPosition{0, 2}));
    EXPECT_TRUE(e.view.block.IsEmpty());
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), text);
    ASSERT_TRUE(e.edit.Redo());
    EXPECT_EQ(e.view.Text(), Lines({"alma", "delta"}));
}

TEST(TextEditingBlock, ColumnDeletionUndoesWithTheModeOff) {
    Lines text{"0123456789", "01", "012345"};
    Editor e(text, {.columnBlockMode = true});
    // The columns are given from right to left, 6 before 2, and still mean columns 2 to 6. "01"
    // ends where the block begins and loses nothing.
    e.view.block = {0, 2, 6, 2};
    ASSERT_TRUE(e.edit.DeleteBlock());
    EXPECT_EQ(e.view.Text(), Lines({"016789", "01", "01"}));
    // Undo and Redo must follow the kind of block that was deleted, not the mode in force when
    // they are called.
    e.view.switches.columnBlockMode = false;
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), text);
    ASSERT_TRUE(e.edit.Redo());
    EXPECT_EQ(e.view.Text(), Lines({"016789", "01", "01"}));
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), text);
}

TEST(TextEditingBlock, IndentAndUnindent) {
    Lines text{"a", "", "b", "c"};
    Editor e(text);
    e.view.block = {0, 3, 0, 0};
    e.view.caret = {3, 0};
    // An empty line gets the blank too, so that removing the indent later finds one on every line
    // of the block.
    ASSERT_TRUE(e.edit.IndentBlock(' '));
    // The last line, where the block ends at column 0, is left out.
    EXPECT_EQ(e.view.Text(), Lines({" a", " ", " b", "c"}));
    ASSERT_TRUE(e.edit.UnindentBlock(' '));
    EXPECT_EQ(e.view.Text(), text);
    // The refusal concerns the whole block: no line is changed when one of them lacks the
    // character.
    e.view.block = {0, 2, 0, 1};
    EXPECT_FALSE(e.edit.UnindentBlock(' ')); // "a" does not start with a blank
    EXPECT_EQ(e.view.beeps, 1);
    EXPECT_EQ(e.view.Text(), text);
    e.UndoAll();
    EXPECT_EQ(e.view.Text(), text);
}

TEST(TextEditingInsert, StreamLines) {
    Editor e({"head tail"});
    e.Caret(0, 5);
    // A single entry holds no line end, so the caret line is not split.
    ASSERT_TRUE(e.edit.InsertLines(Collection({"one"})));
    EXPECT_EQ(e.view.Text(), Lines({"head onetail"}));
    e.Caret(0, 5);
    // The first entry joins the text before the caret and the last one the text after it: "head "
    // + "A", "B", "C" + "onetail". The caret stops behind the "C".
    ASSERT_TRUE(e.edit.InsertLines(Collection({"A", "B", "C"})));
    EXPECT_EQ(e.view.Text(), Lines({"head A", "B", "Conetail"}));
    EXPECT_EQ(e.view.caret, (TextPosition{2, 1}));
    // A text ending with a line end splits the caret line after it.
    e.Caret(0, 0);
    ASSERT_TRUE(e.edit.InsertLines(Collection({"X", ""})));
    EXPECT_EQ(e.view.Text(), Lines({"X", "head A", "B", "Conetail"}));
    e.UndoAll();
    EXPECT_EQ(e.view.Text(), Lines({"head tail"}));
}

TEST(TextEditingInsert, ColumnLinesPadAndAppendAndUndoExactly) {
    Lines text{"0123456789", "01"};
    Editor e(text, {.columnBlockMode = true});
    e.Caret(0, 5);
    // Each entry goes to column 5 of its own line. "01" is padded with three blanks first, and the
    // third entry needs a new line with five blanks before it.
    ASSERT_TRUE(e.edit.InsertLines(Collection({"AA", "B", "CCC"})));
    EXPECT_EQ(e.view.Text(), Lines({"01234AA56789", "01   B", "     CCC"}));
    // Undo has to remove the padding and the appended line as well as the inserted text, all in
    // one step.
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), text);
    EXPECT_FALSE(e.edit.CanUndo());
    ASSERT_TRUE(e.edit.Redo());
    EXPECT_EQ(e.view.Text(), Lines({"01234AA56789", "01   B", "     CCC"}));
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text(), text);
}

TEST(TextEditingInsert, AFailedReplacementKeepsTheBlock) {
    Lines text{std::string(31995, 'a') + "bc", "next"};
    Editor e(text, {.tabsAsBlanks = true});
    e.Type("x"); // one step in the history
    // The expected text follows the typed "x", which brings the first line to 31998 bytes.
    text[0].insert(0, "x");
    Block block{0, 0, 10, 12};
    e.view.block = block;
    // Twenty bytes in place of two would give 32016. The check must come before the block is
    // deleted, or the refusal would cost the user the selected text.
    EXPECT_FALSE(e.edit.InsertLines(Collection({std::string(20, 'p')})));
    EXPECT_TRUE(e.view.Text() == text);
    EXPECT_EQ(e.view.block, block);
    e.view.block = block;
    // From column 10 the next tab stop is 16, hence six blanks, and the line would have 32002
    // bytes.
    EXPECT_FALSE(e.edit.TypeChar('\t')); // six blanks for two bytes
    EXPECT_TRUE(e.view.Text() == text);
    EXPECT_EQ(e.view.beeps, 2);
    // The refused attempts left no records, so the one undo takes back the typed "x".
    EXPECT_EQ(e.edit.UndoRecords().Count(), 1);
    ASSERT_TRUE(e.edit.Undo());
    EXPECT_EQ(e.view.Text()[0].size(), 31997u);
}

TEST(TextEditingInsert, DateAndTimeFromTheClock) {
    struct FixedClock : Clock {
        LocalTime Now() const override { return {2026, 3, 7, 9, 5}; }
    } clock;
    SetClock(&clock);
    // Day, month and minute are filled to two digits with a zero, but the hour is not.
    EXPECT_EQ(TextEditing::StampText(TextEditing::Stamp::DateAndTime), "07.03.2026   9:05");
    EXPECT_EQ(TextEditing::StampText(TextEditing::Stamp::Date), "07.03.2026");
    EXPECT_EQ(TextEditing::StampText(TextEditing::Stamp::Time), "9:05");
    // The clock is a local object, so it must be taken out before the test returns.
    SetClock(nullptr);
}

TEST(TextEditingUndo, NewEditEmptiesRedoAndHistoryIsLimited) {
    Editor e({""});
    for (int i = 0; i < 151; ++i) {
        e.Caret(0, 0); // never merges: each insertion starts at column 0
        ASSERT_TRUE(e.edit.TypeChar('a'));
    }
    EXPECT_EQ(e.edit.UndoRecords().Count(), 150);
    int undone = 0;
    while (e.edit.CanUndo()) {
        ASSERT_TRUE(e.edit.Undo());
        ++undone;
    }
    EXPECT_EQ(undone, 150);
    // The history holds 150 steps, so the 151st insertion pushed out the oldest one. Its "a" can
    // no longer be undone.
    EXPECT_EQ(e.view.Text(), Lines({"a"}));
    EXPECT_TRUE(e.edit.CanRedo());
    e.Type("b");
    EXPECT_FALSE(e.edit.CanRedo());
    EXPECT_FALSE(e.edit.Redo());
}

TEST(TextEditingUndo, ShortMemoryKeepsTheEditAndDropsTheHistory) {
    Editor e({"abc"});
    e.Type("x");
    ASSERT_TRUE(e.edit.CanUndo());
    // One byte below what a record needs to leave free is enough to refuse the record.
    SetMemoryProbe([]() -> int64_t { return UndoRecord::MemoryReserve - 1; });
    e.Type("y");
    SetMemoryProbe(nullptr);
    EXPECT_EQ(e.view.Text(), Lines({"xyabc"}));
    // The step for "x" is gone too. Older records describe the text before the "y" and would no
    // longer fit once an edit has gone unrecorded.
    EXPECT_FALSE(e.edit.CanUndo());
    EXPECT_EQ(e.view.beeps, 0);
}

TEST(TextEditingUndo, ReplacedLinePartsUndoAndRedoAsOneStepEach) {
    struct Case {
        TextPosition at;
        int length;
        std::string text, result;
    };
    const Case cases[] = {
        {{0, 2}, 3, "XY", "abXYfgh"},    // a part of the line
        {{0, 0}, 8, "neu", "neu"},       // the whole line
        {{0, 0}, 8, "", ""},             // the whole line, nothing in its place
        {{0, 3}, 0, "++", "abc++defgh"}, // nothing removed
        {{0, 7}, 1, "", "abcdefg"},      // the last byte
    };
    for (const Case& c : cases) {
        Editor e({"abcdefgh", "zweite"});
        // The mark stands at the line's end, behind the replaced part, so it has to come back to
        // column 8 when lengths change and are undone.
        e.edit.Marks().Set(0, {0, 8});
        ASSERT_TRUE(e.edit.ReplaceInLine(c.at, c.length, c.text)) << c.result;
        EXPECT_EQ(e.view.Text(), Lines({c.result, "zweite"}));
        // A replacement in another line must not merge with the first: the next undo restores
        // "zweite" and leaves the first result in place.
        ASSERT_TRUE(e.edit.ReplaceInLine({1, 0}, 6, "2"));
        ASSERT_TRUE(e.edit.Undo());
        EXPECT_EQ(e.view.Text(), Lines({c.result, "zweite"}));
        ASSERT_TRUE(e.edit.Undo()); // deletion and insertion go back together
        EXPECT_EQ(e.view.Text(), Lines({"abcdefgh", "zweite"})) << c.result;
        EXPECT_FALSE(e.edit.CanUndo());
        EXPECT_EQ(e.edit.Marks().Get(0), (TextPosition{0, 8})) << c.result;
        ASSERT_TRUE(e.edit.Redo());
        EXPECT_EQ(e.view.Text(), Lines({c.result, "zweite"}));
        ASSERT_TRUE(e.edit.Redo());
        EXPECT_EQ(e.view.Text(), Lines({c.result, "2"}));
        e.UndoAll();
        EXPECT_EQ(e.view.Text(), Lines({"abcdefgh", "zweite"}));
        EXPECT_EQ(e.view.beeps, 0);
    }
}

TEST(TextEditingUndo, ReplacedLineWithoutRecordStandsAndRefusesWhatDoesNotFit) {
    Editor e({"abcdef"});
    // Leaves "xcdef", five bytes, and one step in the history that the next replacement will drop.
    ASSERT_TRUE(e.edit.ReplaceInLine({0, 0}, 2, "x"));
    SetMemoryProbe([]() -> int64_t { return UndoRecord::MemoryReserve - 1; });
    // The removed text (part or whole line) is disposed with the record
    // that could not be kept.
    EXPECT_TRUE(e.edit.ReplaceInLine({0, 1}, 1, "y"));
    EXPECT_TRUE(e.edit.ReplaceInLine({0, 0}, 5, "whole"));
    SetMemoryProbe(nullptr);
    EXPECT_EQ(e.view.Text(), Lines({"whole"}));
    EXPECT_FALSE(e.edit.CanUndo());
    // Outside the line or beyond the line limit: nothing changes.
    EXPECT_FALSE(e.edit.ReplaceInLine({0, 3}, 3, "z"));
    EXPECT_FALSE(e.edit.ReplaceInLine({1, 0}, 0, "z"));
    EXPECT_FALSE(e.edit.ReplaceInLine({0, 0}, 0, std::string(32000, 'z')));
    EXPECT_FALSE(e.edit.ReplaceLine(1, nullptr));
    EXPECT_EQ(e.view.Text(), Lines({"whole"}));
    EXPECT_FALSE(e.edit.CanUndo());
}

TEST(TextEditingUndo, BookmarksFollowEdits) {
    Editor e({"abcdef", "ghij"});
    e.edit.Marks().Set(0, {0, 3}); // inside the text to be deleted
    e.edit.Marks().Set(1, {1, 2}); // after it
    e.edit.Marks().Set(2, {0, 1}); // before it
    // The block runs from column 2 of the first line to column 1 of the second, so "cdef", the
    // line end and the "g" go.
    e.view.block = {0, 1, 2, 1};
    ASSERT_TRUE(e.edit.DeleteBlock());
    EXPECT_EQ(e.view.Text(), Lines({"abhij"}));
    // A mark inside the deleted text falls back to where the deletion began.
    EXPECT_EQ(e.edit.Marks().Get(0), (TextPosition{0, 2}));
    // The mark stood one byte behind the block's end, so it now stands one byte behind column 2,
    // on the joined line.
    EXPECT_EQ(e.edit.Marks().Get(1), (TextPosition{0, 3}));
    EXPECT_EQ(e.edit.Marks().Get(2), (TextPosition{0, 1}));
    EXPECT_FALSE(e.edit.Marks().IsSet(3));
}

} // namespace
} // namespace tarquel
