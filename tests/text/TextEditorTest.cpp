/*
 * Drives a TextEditor with keys, clicks, commands and direct calls, and compares its caret, block,
 * text, notices and beeps with literal values. Most tests build an Editor, which hands a filled
 * LineStore to a real TextEditor, sets it up, activates it and gives it a size before the first
 * step. Positions are written {line, column} from 0, but MoveCaretTo takes the column first, and a
 * Block is {first line, last line, first column, last column}. Clipboard and message box are
 * replaced by local fakes that the editor reaches without being given them, so they are declared
 * before the action that needs them.
 */
#include "fakes/FakeEditingView.h"
#include "fakes/FakeWindowHost.h"

#include "base/CommandIds.h"
#include "base/StringTable.h"
#include "fakes/FakeClipboard.h"
#include "fakes/ScriptedMessages.h"
#include "text/PrintSink.h"
#include "text/TextEditor.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

using testing::FakeMetrics;
using testing::FakeWindowHost;
using Lines = std::vector<std::string>;

// An editor on an 8 x 16 grid, 800 x 480 client, set up and active.
struct Editor {
    // The editor works on this host and keeps the addresses of options and switches. Members are
    // destroyed in reverse order, so these must stay declared above editor to outlive it.
    FakeWindowHost host;
    WindowKindSettings settings;
    DisplayOptions options;
    EditingOptions switches;
    std::unique_ptr<TextEditor> editor;

    // The editor gets the address of the member switches, not of the parameter, so a test can read
    // an option back from switches after a command has changed it.
    explicit Editor(const Lines& text, EditingOptions editingSwitches = {}, bool fixed = true)
        : switches(editingSwitches) {
        settings.font = std::make_shared<FakeMetrics>(8, 16, fixed);
        // A title no file can have (SetUp looks the file up): no file of the machine
        // changes what the window knows.
        editor =
            std::make_unique<TextEditor>(host, "/dev/null/x.txt", settings, &options, &switches);
        auto store = std::make_unique<LineStore>(
            std::max<int32_t>(16, static_cast<int32_t>(text.size())), 16);
        // EXPECT and not ASSERT: a fatal assertion returns from its function with a value, which a
        // constructor does not allow.
        for (const std::string& line : text) EXPECT_TRUE(store->AppendLine(line));
        editor->SetLines(std::move(store));
        editor->SetUp();
        editor->SetActive(true);
        editor->ClientResized(host.client.Width(), host.client.Height());
    }
    // Copies each line, so the result stays valid when a later edit changes or replaces the store.
    Lines Text() const {
        Lines out;
        for (int32_t n = 0; n < editor->LineCount(); ++n) out.emplace_back(editor->LineText(n));
        return out;
    }
    // Line first, the reverse of the argument order of MoveCaretTo.
    TextPosition Caret() const { return {editor->CaretLine(), editor->CaretColumn()}; }
    void Key(KeyCode key, bool shift = false, bool control = false) {
        editor->KeyDown(key, {shift, control, false});
    }
    // One call per code point, so the letter ä is one typed character and not the two bytes of its
    // UTF-8 form.
    void Type(const std::u32string& text) {
        for (char32_t c : text) editor->CharTyped(c);
    }
};

// Without free movement the arrows treat the text as one run of characters and cross line ends;
// with it the caret moves in its own line only. "abc" ends at column 3, so Right from {0, 3} gives
// {1, 0} in the first mode and {0, 4} in the second.
TEST(TextEditorCaret, ArrowsAtLineEnds) {
    struct Case {
        bool freeCaret;
        TextPosition start;
        KeyCode key;
        TextPosition expected;
    };
    const Case cases[] = {
        {false, {0, 3}, KeyCode::Right, {1, 0}}, // end of line: next line's start
        {false, {1, 0}, KeyCode::Left, {0, 3}},  // column 0: previous line's end
        {false, {1, 2}, KeyCode::Right, {1, 2}}, // end of the last line stays
        {true, {0, 3}, KeyCode::Right, {0, 4}},  // free movement: the column only
        {true, {1, 0}, KeyCode::Left, {1, 0}},   // never below 0
    };
    for (const Case& c : cases) {
        Editor e({"abc", "de"}, {.caretPastLineEnd = c.freeCaret});
        e.editor->MoveCaretTo(c.start.column, c.start.line, false);
        e.Key(c.key);
        EXPECT_EQ(e.Caret(), c.expected) << c.start.line << "," << c.start.column;
    }
}

// The limit itself is still a valid caret column and is reached without a beep. Only the step
// beyond it is refused, with one beep and the caret left where it was.
TEST(TextEditorCaret, FreeMovementStopsAtTheLongestPossibleLine) {
    Editor e({"abc"}, {.caretPastLineEnd = true});
    e.editor->MoveCaretTo(LineStore::MaxLineLength, 0, false);
    EXPECT_EQ(e.host.beeps, 0);
    e.Key(KeyCode::Right); // nothing could be typed there
    EXPECT_EQ(e.host.beeps, 1);
    EXPECT_EQ(e.Caret(), (TextPosition{0, LineStore::MaxLineLength}));
}

// Down carries over the display column and turns it back into a character column of the new line.
// That line has no tab, so display column 8 is column 8 there; carrying over the character column
// would give 1.
TEST(TextEditorCaret, DownKeepsTheDisplayColumnAfterATab) {
    Editor e({"\tx", "0123456789abc"});
    e.editor->MoveCaretTo(1, 0, false); // after the tab: display column 8
    e.Key(KeyCode::Down);
    EXPECT_EQ(e.Caret(), (TextPosition{1, 8}));
}

TEST(TextEditorCaret, WordMoves) {
    // The literal is cut after \xDF because the following "e" is a hexadecimal digit and would be
    // read as part of the escape.
    Editor e({"Gr\xFC\xDF"
              "e, Welt",
              "zwei"});
    // ü and ß are word characters of the ANSI set.
    e.editor->MoveCaretTo(8, 0, false);
    // In "Grüße, Welt" the W is at column 7. From 8 the first step goes to the start of the word
    // the caret is in, the second skips the comma and the space and stops at 0; were ß no word
    // character, it would stop at the "e" in column 4.
    e.Key(KeyCode::Left, false, true);
    EXPECT_EQ(e.Caret(), (TextPosition{0, 7}));
    e.Key(KeyCode::Left, false, true);
    EXPECT_EQ(e.Caret(), (TextPosition{0, 0}));
    e.Key(KeyCode::Right, false, true);
    EXPECT_EQ(e.Caret(), (TextPosition{0, 7}));
    e.editor->MoveCaretTo(4, 1, false);
    e.Key(KeyCode::Right, false, true); // end of the last line stays there
    EXPECT_EQ(e.Caret(), (TextPosition{1, 4}));
}

TEST(TextEditorCaret, AClickIsMeasuredFromTheTextsLeftEdge) {
    // The text starts after the 6-pixel margin; each character is 8 pixels.
    Editor e({std::string(200, 'x'), "ab"});
    // The column is the distance from the margin divided by 8, rounded to the nearest character
    // edge: 17 gives 2, 21 gives 3. A remainder of exactly 4 goes to the right, as 12 gives 2 in
    // the last case. A y of 16 is the top pixel of the second row.
    struct Case {
        int x, y;
        TextPosition caret;
    } cases[] = {
        {6 + 16 + 1, 0, {0, 2}}, // left half of column 2: before it
        {6 + 16 + 5, 0, {0, 3}}, // right half: after it
        {6 + 16 + 7, 0, {0, 3}}, // its last pixel
        {3, 16, {1, 0}},         // in the margin
        {6 + 12, 16, {1, 2}},    // right half of "b"
    };
    for (const Case& c : cases) {
        e.editor->LeftButtonDown({c.x, c.y}, {});
        // All cases share one editor, so the button is released to end each click before the next
        // one.
        e.editor->LeftButtonUp({c.x, c.y});
        EXPECT_EQ(e.Caret(), c.caret) << c.x;
    }
    // The click lies 5 pixels into the first visible column, which is now column 10; 5 is past the
    // middle, so the caret goes to 11. The line of 200 characters leaves room to scroll that far.
    e.editor->ScrollToPosition(10, 0); // ten columns scrolled off to the left
    e.editor->LeftButtonDown({6 + 5, 0}, {});
    EXPECT_EQ(e.Caret(), (TextPosition{0, 11}));
}

// The margin is 8 pixels for each digit of the highest line number, plus 18. Return at the end
// turns 999,999 lines into 1,000,000, so it grows from 66 to 74 pixels, and Undo has to shrink it
// again. The caret stands at column 0 of the new line, so its x must equal the new margin.
TEST(TextEditorKeys, TheLineNumberColumnWidensWhenALineGetsASeventhDigit) {
    Editor e(Lines(999999, "x"));
    e.editor->SetLineNumbers(true);
    EXPECT_EQ(e.editor->Margin(), 6 * 8 + 18);
    e.editor->GotoEnd(false);
    e.Key(KeyCode::Return);
    EXPECT_EQ(e.editor->Margin(), 7 * 8 + 18);
    EXPECT_EQ(e.editor->CaretPixelPosition().x, 7 * 8 + 18);
    ASSERT_TRUE(e.editor->Undo());
    EXPECT_EQ(e.editor->Margin(), 6 * 8 + 18);
}

// The block runs from the place where Shift was first used to the caret. When the caret comes back
// to that place the block is empty, and an empty block counts as none.
TEST(TextEditorSelection, ShiftDownAndUpLeavesNoBlock) {
    Editor e({"abcdef", "ghijkl"});
    e.editor->MoveCaretTo(3, 0, false);
    e.Key(KeyCode::Down, true);
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 1, 3, 3}));
    e.Key(KeyCode::Up, true);
    EXPECT_FALSE(e.editor->HasBlock());
}

// What is marked depends on the caret and not on the point passed, which is {} in each call. At
// column 0 the whole line is marked, up to column 0 of the next one; elsewhere it is the word at
// the caret, here columns 4 up to but not including 7.
TEST(TextEditorSelection, DoubleClickMarksTheLineOrTheWord) {
    Editor e({"one two three", "next"});
    e.editor->MoveCaretTo(0, 0, false);
    e.editor->LeftDoubleClick({}, {});
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 1, 0, 0})); // with its line end
    EXPECT_EQ(e.Caret(), (TextPosition{0, 0}));
    for (int column : {5, 4}) { // inside "two", and at its start
        e.editor->MoveCaretTo(column, 0, false);
        e.editor->LeftDoubleClick({}, {});
        EXPECT_EQ(e.editor->GetBlock(), (Block{0, 0, 4, 7})) << column;
    }
}

// In column mode the caret keeps column 6 while it passes the short line "01", then goes back to
// 4. The block keeps the start column 6 ahead of the smaller end column 4; painting has to order
// them, which gives the pixels 38 to 54 over three rows of 16.
TEST(TextEditorSelection, ColumnBlockFollowsTheCaretAndIsPainted) {
    Editor e({"0123456789", "01", "0123456789"}, {.columnBlockMode = true});
    e.editor->MoveCaretTo(6, 0, false);
    e.Key(KeyCode::Down, true);
    e.Key(KeyCode::Down, true);
    e.Key(KeyCode::Left, true);
    e.Key(KeyCode::Left, true);
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 2, 6, 4}));
    PaintList list;
    e.editor->Paint(e.host.client, list);
    ASSERT_EQ(list.inversions.size(), 1u);
    EXPECT_EQ(list.inversions[0], (Rect{6 + 4 * 8, 0, 6 + 6 * 8, 48}));
}

TEST(TextEditorSelection, EditingSwitchesKeepTheBlock) {
    // Ctrl+Alt+A, Ctrl+Alt+E and Ctrl+Alt+W only toggle their option.
    struct Case {
        int command;
        bool (*option)(const EditingOptions&);
    } cases[] = {
        {CmdAutoIndent, [](const EditingOptions& o) { return o.autoIndent; }},
        {CmdCaretPastEnd, [](const EditingOptions& o) { return o.caretPastLineEnd; }},
        {CmdAutoWrap, [](const EditingOptions& o) { return o.wrapOption == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Editor e({"abcdef", "ghijkl"});
        e.editor->MoveCaretTo(1, 0, false);
        e.Key(KeyCode::Down, true);
        const Block marked = e.editor->GetBlock();
        ASSERT_TRUE(e.editor->Command(c.command));
        // The command changes the options object the editor was given by address, so the result
        // shows in e.switches. The second command has to bring the option back, again without
        // touching the block.
        EXPECT_TRUE(c.option(e.switches));
        EXPECT_EQ(e.editor->GetBlock(), marked);
        ASSERT_TRUE(e.editor->Command(c.command));
        EXPECT_FALSE(c.option(e.switches));
        EXPECT_EQ(e.editor->GetBlock(), marked);
    }
    // Free movement going off brings a caret beyond the end back, with its
    // end of the block.
    Editor e({"abc", "de"}, {.caretPastLineEnd = true});
    e.editor->MoveCaretTo(1, 0, false);
    // Column 5 lies three columns past the end of "de", which only free movement allows. Switching
    // it off pulls the caret to column 2, and the end of the block has to follow or it would point
    // past the text.
    e.editor->MoveCaretTo(5, 1, true);
    ASSERT_TRUE(e.editor->Command(CmdCaretPastEnd));
    EXPECT_EQ(e.Caret(), (TextPosition{1, 2}));
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 1, 1, 2}));
}

TEST(TextEditorSelection, MarkRangeIncludesBothGivenColumns) {
    Editor e({"0123456789", "abcdefghij"});
    // Columns and lines count from 1 and the last column is included, whereas a Block counts from
    // 0 and ends before its last column. So 3 becomes 2, and 5 stays 5.
    e.editor->MarkRange(3, 5, 1, 1); // counted from 1: "234"
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 0, 2, 5}));
    // The last column may be smaller than the first when the range covers more than one line, as
    // the two belong to different lines.
    e.editor->MarkRange(3, 2, 1, 2);
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 1, 2, 2}));
}

// Deleting the columns 6 to 11 moves the bookmarks in two ways. The one at 8 lies inside the
// deleted text and falls back to its start at 6; the one at 12 lies behind it and moves left by
// the five deleted characters to 7.
TEST(TextEditorBookmarks, SetGotoAndFollowDeletion) {
    Editor e({"alpha beta gamma"});
    e.editor->MoveCaretTo(8, 0, false);
    e.Key(KeyCode::Digit1, true, true); // inside "beta"
    e.editor->MoveCaretTo(12, 0, false);
    e.editor->Command(CmdSetBookmarkFirst + 2); // inside "gamma"
    e.editor->MarkRange(7, 11, 1, 1);           // "beta "
    ASSERT_TRUE(e.editor->DeleteBlock());
    EXPECT_EQ(e.Text(), Lines({"alpha gamma"}));
    e.editor->MoveCaretTo(0, 0, false);
    // Ctrl with the digit goes to the bookmark that Ctrl+Shift with the same digit has set.
    e.Key(KeyCode::Digit1, false, true);
    EXPECT_EQ(e.Caret(), (TextPosition{0, 6}));
    e.editor->Command(CmdGotoBookmarkFirst + 2);
    EXPECT_EQ(e.Caret(), (TextPosition{0, 7}));
    e.editor->Command(CmdGotoBookmarkFirst + 5); // unset: nothing
    EXPECT_EQ(e.Caret(), (TextPosition{0, 7}));
}

TEST(TextEditorKeys, TypingNotifiesAndUndoKeepsModified) {
    Editor e({"x"});
    // Typed letters in a row make one undo step, Return and Tab one each, so three undos remove
    // all of it.
    e.Type(U"äb");
    e.Key(KeyCode::Return);
    e.Key(KeyCode::Tab);
    EXPECT_EQ(e.Text(), Lines({"\xE4"
                               "b",
                               "\tx"}));
    EXPECT_TRUE(e.editor->IsModified());
    // The notice is sent when the state changes and not for each edit: four edits, one notice.
    EXPECT_EQ(e.host.Count(NotifyModified), 1);
    EXPECT_TRUE(e.editor->Command(CmdUndo));
    EXPECT_TRUE(e.editor->Command(CmdUndo));
    EXPECT_TRUE(e.editor->Command(CmdUndo));
    EXPECT_EQ(e.Text(), Lines({"x"}));
    // Undoing all changes does not bring the unmodified state back.
    EXPECT_TRUE(e.editor->IsModified());
    // Command returns true although nothing was undone: it tells that the command was handled, and
    // the beep reports the empty history.
    EXPECT_TRUE(e.editor->Command(CmdUndo)); // nothing left: beeps
    EXPECT_EQ(e.host.beeps, 1);
    // One redo brings both letters back, as they were one step.
    EXPECT_TRUE(e.editor->Command(CmdRedo));
    EXPECT_EQ(e.Text(), Lines({"\xE4"
                               "bx"}));
}

// The caret is 3 pixels wide while inserting and a whole 8-pixel cell while overwriting, where the
// typed "X" replaces the "a" under it.
TEST(TextEditorKeys, InsertKeyTogglesTheModeAndTheCaret) {
    Editor e({"abc"});
    EXPECT_EQ(e.editor->CaretWidth(), 3);
    e.Key(KeyCode::Insert);
    EXPECT_FALSE(e.editor->InsertMode());
    EXPECT_EQ(e.editor->CaretWidth(), 8);
    // Fatal, because back() on an empty list of notices would be undefined.
    ASSERT_GE(e.host.Count(NotifyInsertMode), 1);
    EXPECT_FALSE(e.host.notices.back().notice.flag);
    e.Type(U"X");
    EXPECT_EQ(e.Text(), Lines({"Xbc"}));
}

TEST(TextEditorKeys, CtrlBackspaceAndCtrlDeleteTakeWords) {
    Editor e({"one two three"});
    e.editor->MoveCaretTo(7, 0, false);
    e.Key(KeyCode::Backspace, false, true);
    EXPECT_EQ(e.Text(), Lines({"one  three"}));
    // The caret is now at column 4, on the second of two spaces. Ctrl+Delete takes just that space
    // and leaves the word behind it alone.
    e.Key(KeyCode::Delete, false, true);
    EXPECT_EQ(e.Text(), Lines({"one three"}));
    e.editor->CharTyped(0x19); // Ctrl+Y on the last line empties it
    // A text keeps at least one line, so deleting the last one leaves an empty line.
    EXPECT_EQ(e.Text(), Lines({""}));
}

TEST(TextEditorKeys, IndentingABlockEndingAtTheCaretLineReportsTheCaretAtItsStart) {
    // Shift+Down over two lines leaves the caret at column 0 of the third,
    // which indenting leaves out; the caret goes to the block's first line,
    // and the status line must be told so.
    struct Case {
        int command;
        Lines before;
        Lines after;
    };
    const Case cases[] = {
        {CmdIndentBlock, {"eins", "zwei", "drei"}, {" eins", " zwei", "drei"}},
        {CmdUnindentBlock, {" eins", " zwei", " drei"}, {"eins", "zwei", " drei"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Editor e(c.before);
        e.Key(KeyCode::Down, true);
        e.Key(KeyCode::Down, true);
        ASSERT_EQ(e.Caret(), (TextPosition{2, 0}));
        // Drops the notices of the two key presses, so that the search below finds only what the
        // command has sent.
        e.host.notices.clear();
        EXPECT_TRUE(e.editor->Command(c.command));
        EXPECT_EQ(e.Text(), c.after);
        EXPECT_EQ(e.Caret(), (TextPosition{0, 0}));
        // The last caret notice decides what a status line ends up showing, so earlier ones sent
        // during the command are passed over. Its line and column count from 1, so {0, 0} is
        // reported as 1, 1.
        const testing::RecordedNotice* last = nullptr;
        for (const testing::RecordedNotice& n : e.host.notices)
            if (n.code == NotifyCaretPosition) last = &n;
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->notice.line, 1);
        EXPECT_EQ(last->notice.column, 1);
        Block block = e.editor->GetBlock();
        EXPECT_EQ(block.firstLine, 0);
        EXPECT_EQ(block.lastLine, 1);
    }
}

// In column mode both columns apply to each line, so "01" gives "1" and three spaces. Otherwise
// the first column applies to the first line and the last column to the last line, and the lines
// between are whole. Lines are joined by CR LF, with none after the last.
TEST(TextEditorClipboard, CopyForms) {
    struct Case {
        bool column;
        Block block;
        const char* expected;
    };
    const Case cases[] = {
        {true, {0, 2, 1, 5}, "1234\r\n1   \r\n1234"}, // padded to equal widths
        {false, {0, 1, 8, 0}, "89\r\n"},              // ends at column 0: a final line end
        {false, {0, 2, 8, 3}, "89\r\n01\r\n012"},
    };
    for (const Case& c : cases) {
        FakeClipboard clipboard;
        Editor e({"0123456789", "01", "012345"}, {.columnBlockMode = c.column});
        e.editor->SetBlock(c.block);
        ASSERT_TRUE(e.editor->Copy());
        EXPECT_EQ(clipboard.text, c.expected);
    }
}

// In column mode the caret may stand past the end of its line. At column 4 of "de" two spaces fill
// the gap, and the two lines the text lacks are added with four spaces each. The single Undo must
// take back the padding and the added lines together with the pasted text.
TEST(TextEditorClipboard, PasteForms) {
    struct Case {
        bool column;
        const char* text;
        TextPosition caret;
        Lines expected;
    };
    const Case cases[] = {
        {false, "xy", {0, 1}, {"axybc", "de"}},         // one line: into the caret line
        {false, "xy\r\n", {0, 1}, {"axy", "bc", "de"}}, // a final line end splits
        {true, "1\r\n2\r\n3", {1, 4}, {"abc", "de  1", "    2", "    3"}}, // pads, appends
    };
    for (const Case& c : cases) {
        FakeClipboard clipboard;
        clipboard.Offer(c.text);
        Editor e({"abc", "de"}, {.columnBlockMode = c.column});
        e.editor->MoveCaretTo(c.caret.column, c.caret.line, false);
        ASSERT_TRUE(e.editor->Paste());
        EXPECT_EQ(e.Text(), c.expected) << c.text;
        ASSERT_TRUE(e.editor->Undo());
        EXPECT_EQ(e.Text(), Lines({"abc", "de"})) << c.text;
    }
}

TEST(TextEditorClipboard, CutAndFailures) {
    FakeClipboard clipboard;
    Editor e({"\x84\x94 DOS", "next"});
    EXPECT_TRUE(e.editor->Cut()); // no block: nothing, no beep
    EXPECT_EQ(clipboard.writes, 0);
    e.editor->SetBlock({0, 0, 0, 2});
    // A refused write must be noticed before the deletion, or the text would be in neither place.
    clipboard.refuseWrite = true;
    EXPECT_FALSE(e.editor->Cut()); // the text stays when copying failed
    EXPECT_EQ(e.Text()[0], "\x84\x94 DOS");
    clipboard.refuseWrite = false;
    ASSERT_TRUE(e.editor->Cut());
    EXPECT_EQ(clipboard.text, "\x84\x94"); // bytes exactly, whatever the code page
    e.editor->MoveCaretTo(0, 1, false);
    ASSERT_TRUE(e.editor->Paste());
    EXPECT_EQ(e.Text(), Lines({" DOS", "\x84\x94next"}));
    // One character more than a line can hold. The paste is refused as a whole, so the text is
    // compared again to show that nothing of it went in.
    clipboard.Offer(std::string(LineStore::MaxLineLength + 1, 'x'));
    EXPECT_FALSE(e.editor->Paste()); // a line over the limit
    EXPECT_EQ(e.Text(), Lines({" DOS", "\x84\x94next"}));
    EXPECT_EQ(e.host.beeps, 0); // the frame beeps for these results
}

TEST(TextEditorClipboard, ForeignTextComesInAsTheWindowsCharacterSet) {
    // Text from another program is characters, like typed ones: a DOS-mode
    // window stores them as OEM bytes; the program's own copies stay exact
    // and say which set they are in.
    ScriptedMessages messages;
    // Has to be in place before the first paste, so that a message about lost characters would be
    // recorded; the test ends by checking that there was none.
    ScopedMessages scope(messages);
    FakeClipboard clipboard;
    Editor e({"x"});
    e.editor->SetDOSMode(true);
    // Four bytes of UTF-8 become two bytes in the DOS set, 84 for ä and E1 for ß, which is why the
    // block below is two columns wide.
    clipboard.Offer("äß"); // from another program
    ASSERT_TRUE(e.editor->Paste());
    EXPECT_EQ(e.Text(), Lines({"\x84\xE1x"}));
    e.editor->SetBlock({0, 0, 0, 2});
    ASSERT_TRUE(e.editor->Copy());
    EXPECT_EQ(clipboard.text, "\x84\xE1");
    EXPECT_EQ(clipboard.utf8, "äß"); // what other programs see
    EXPECT_TRUE(clipboard.oemText);
    e.editor->MoveCaretTo(3, 0, false);
    // The text is the program's own copy in OEM bytes and the window is in DOS mode, so it goes in
    // unchanged; a second conversion would alter both bytes.
    ASSERT_TRUE(e.editor->Paste());
    EXPECT_EQ(e.Text(), Lines({"\x84\xE1x\x84\xE1"}));
    // Switching the mode does not convert the lines already there: they keep 84 and E1, while the
    // newly pasted ä is stored as E4.
    e.editor->SetDOSMode(false);
    clipboard.Offer("ä");
    ASSERT_TRUE(e.editor->Paste());
    EXPECT_EQ(e.Text(), Lines({"\x84\xE1x\x84\xE1\xE4"}));
    EXPECT_TRUE(messages.shown.empty());
}

// Each character without a place in the window's set becomes one "?" and is counted. The Windows
// set has the euro sign at 80, so the same two characters count as 2 in DOS mode and as 1
// otherwise.
TEST(TextEditorClipboard, CharactersTheSetLacksAreCountedAndThePasteGoesOn) {
    struct Case {
        bool dos;
        const char* offered;
        const char* pasted;
        const char* count; // in the message; none without one
    } cases[] = {
        {true, "1 € = 1,96 DM \u4E00", "1 ? = 1,96 DM ?", "2"}, // 850 has no euro sign
        {false, "1 € \u4E00", "1 \x80 ?", "1"},
        {false, "Grüße",
         "Gr\xFC\xDF"
         "e",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        ScriptedMessages messages;
        ScopedMessages scope(messages);
        FakeClipboard clipboard;
        Editor e({""});
        if (c.dos) e.editor->SetDOSMode(true);
        clipboard.Offer(c.offered);
        ASSERT_TRUE(e.editor->Paste());
        EXPECT_EQ(e.Text(), Lines({c.pasted}));
        if (!c.count) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.Last().caption, Caption(24));
        // Only the end of the message is compared, a colon, a space and the count, so its wording
        // may change. For "2" that is the last 3 characters.
        const std::string& text = messages.Last().text;
        EXPECT_EQ(text.substr(text.size() - std::string(c.count).size() - 2),
                  std::string(": ") + c.count)
            << text;
    }
}

TEST(TextEditorPrint, MarkedLinesAreWholeLinesOutsideColumnMode) {
    struct PrintedLines : PrintSink {
        Lines lines;
        // Copies the line, since a string_view does not own its characters and need not be valid
        // after the call.
        void PrintLine(std::string_view line) override { lines.emplace_back(line); }
    };
    struct Case {
        bool column;
        Lines printed;
    } cases[] = {
        {false, {"0123456789", "01", "012345"}}, // the lines of the block, whole
        {true, {"89", "  ", "  "}},              // the rectangle's columns
    };
    for (const Case& c : cases) {
        Editor e({"0123456789", "01", "012345", "rest"}, {.columnBlockMode = c.column});
        e.editor->MoveCaretTo(8, 0, false);
        e.editor->MoveCaretTo(10, 2, true);
        PrintedLines printed;
        ASSERT_TRUE(e.editor->EmitLines(&printed, PrintRange::MarkedLines, 0, 0));
        EXPECT_EQ(printed.lines, c.printed) << c.column;
    }
}

TEST(TextEditorSetup, ColoursTagsOfHtmlFiles) {
    FakeWindowHost host;
    WindowKindSettings settings;
    struct Case {
        const char* title;
        bool tags;
    };
    // Only the extension of the last path component counts, in upper or lower case; the "htm" of a
    // directory name does not. The title alone decides it, before any lines or SetUp.
    for (Case c :
         {Case{"/w/index.html", true}, Case{"/w/INDEX.SHTM", true}, Case{"/w/a.txt", false},
          Case{"/w.htm/readme", false}, Case{"unbenannt", false}}) {
        TextEditor editor(host, c.title, settings);
        EXPECT_EQ(editor.HtmlTags(), c.tags) << c.title;
    }
    EditingOptions noTags{.htmlTags = false};
    // With the option off, an HTML title is not enough.
    EXPECT_FALSE(TextEditor(host, "/w/index.html", settings, nullptr, &noTags).HtmlTags());
}

// Undo steps and bookmarks refer to lines of the store they were made on. If they outlived it,
// Undo would apply old positions to the new text, so SetLines has to drop both.
TEST(TextEditorSetup, ANewStoreDropsTheOldHistory) {
    Editor e({"abc"});
    e.editor->SetBookmark(1);
    e.Type(U"x");
    EXPECT_TRUE(e.editor->CanUndo());
    EXPECT_TRUE(e.editor->Editing().Marks().IsSet(1));
    auto store = std::make_unique<LineStore>(4, 4);
    EXPECT_TRUE(store->AppendLine("other"));
    e.editor->SetLines(std::move(store));
    EXPECT_FALSE(e.editor->Undo());
    EXPECT_EQ(e.Text(), Lines({"other"}));
    EXPECT_FALSE(e.editor->Editing().Marks().IsSet(1));
}

TEST(TextEditorSave, WholeSaveClearsModified) {
    Editor e({"abc"});
    e.Type(U"x");
    ASSERT_TRUE(e.editor->IsModified());
    std::string path = ::testing::TempDir() + "/editor-save.txt";
    ASSERT_TRUE(e.editor->Save(path, false, 1));
    EXPECT_FALSE(e.editor->IsModified());
    // The return to the unmodified state is notified as well, and after the save it is the last
    // notice sent.
    EXPECT_EQ(e.host.notices.back().code, NotifyModified);
    std::remove(path.c_str());
}

} // namespace
} // namespace tarquel
