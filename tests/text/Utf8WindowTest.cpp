// A text editor reading its bytes as UTF-8: detection in the load, the
// caret, blocks, typing, deleting, words, the clipboard and the drawing all
// go by whole characters, and the bytes themselves never change unasked.
#include "StoreTestFiles.h"
#include "base/Utf8.h"
#include "fakes/FakeEditingView.h"
#include "fakes/FakeWindowHost.h"

#include "fakes/FakeClipboard.h"
#include "fakes/ForwardingFileSystem.h"
#include "fakes/ScriptedMessages.h"
#include "fs/FaultInjectingFileSystem.h"
#include "text/CharsetConversion.h"
#include "text/LineLayout.h"
#include "text/LoadStatus.h"
#include "text/TextEditor.h"
#include "text/TextRework.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace tarquel {
namespace {

using testing::FakeMetrics;
using testing::FakeWindowHost;
using namespace tarquel::test;
using Lines = std::vector<std::string>;

// An 8 x 16 grid editor in a UTF-8 window.
struct Editor {
    FakeWindowHost host;
    WindowKindSettings settings;
    DisplayOptions options;
    EditingOptions switches;
    std::unique_ptr<TextEditor> editor;

    explicit Editor(const Lines& text, EditingOptions editingSwitches = {})
        : switches(editingSwitches) {
        settings.font = std::make_shared<FakeMetrics>(8, 16, true);
        // A title no file can have (SetUp looks the file up): no file of the machine
        // changes what the window knows.
        editor =
            std::make_unique<TextEditor>(host, "/dev/null/x.txt", settings, &options, &switches);
        auto store = std::make_unique<LineStore>(16, 16);
        for (const std::string& line : text) EXPECT_TRUE(store->AppendLine(line));
        editor->SetLines(std::move(store));
        editor->SetUp();
        editor->SetActive(true);
        editor->ClientResized(host.client.Width(), host.client.Height());
        editor->SetCharset(Charset::Utf8);
    }
    Lines Text() const {
        Lines out;
        for (int32_t n = 0; n < editor->LineCount(); ++n) out.emplace_back(editor->LineText(n));
        return out;
    }
    TextPosition Caret() const { return {editor->CaretLine(), editor->CaretColumn()}; }
    void Key(KeyCode key, bool shift = false, bool control = false) {
        editor->KeyDown(key, {shift, control, false});
    }
    int StatusColumn() const { return editor->DisplayColumn(editor->CaretLine(), Caret().column); }
};

// Every read hands out one byte, so every multi-byte sequence is split
// between reads.
struct OneByteReads final : ForwardingFileSystem {
    int64_t Read(int fd, void* b, size_t n) override { return real.Read(fd, b, n ? 1 : 0); }
};

// "a", "ä" (2 bytes), "b", "日" (3 bytes, 2 cells), "e" with a combining
// acute (1 + 2 bytes, one cell), "x", an invalid byte, "z".
const std::string Mixed = "a\xC3\xA4"
                          "b\xE6\x97\xA5"
                          "e\xCC\x81x\xFFz";

} // namespace

TEST(Utf8Load, DetectsValidMultiByteTextOrTheByteOrderMark) {
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"ASCII only", "plain\r\ntext\r\n", false},
        {"German",
         "Gr\xC3\xBC\xC3\x9F"
         "e\r\n",
         true},
        {"Japanese, no line end", "\xE6\x97\xA5\xE6\x9C\xAC", true},
        {"mark and ASCII", "\xEF\xBB\xBFplain", true},
        {"ANSI umlauts",
         "Gr\xFC\xDF"
         "e",
         false},
        {"overlong slash", "a\xC0\xAF\xC3\xA4", false},
        {"surrogate", "\xC3\xA4\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut at the end", "\xC3\xA4\xE6\x97", false},
        {"empty", "", false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteAll(dir / "t.txt", c.bytes);
        for (bool oneByte : {false, true}) {
            OneByteReads reads;
            std::optional<ScopedFiles> scope;
            if (oneByte) scope.emplace(reads);
            LineStore store(dir / "t.txt");
            ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok) << c.name;
            EXPECT_EQ(store.LoadedAsUtf8(), c.utf8) << c.name << (oneByte ? " (1-byte reads)" : "");
        }
        TextFileOptions noDetection;
        noDetection.detectUtf8 = false;
        LineStore store(dir / "t.txt", noDetection);
        EXPECT_FALSE(store.LoadedAsUtf8()) << c.name;
    }
}

TEST(Utf8Load, AUtf8FileOpensInAUtf8WindowAndSavesItsBytesUnchanged) {
    TempDir dir;
    const std::string bytes = "\xEF\xBB\xBF"
                              "Stra\xC3\x9F"
                              "e\r\n\xE6\x97\xA5\r\n";
    WriteAll(dir / "in.txt", bytes);
    FakeWindowHost host;
    WindowKindSettings settings;
    settings.font = std::make_shared<FakeMetrics>(8, 16, true);
    TextEditor editor(host, dir / "in.txt", settings);
    ASSERT_TRUE(editor.Load(settings));
    editor.SetUp();
    EXPECT_EQ(editor.CurrentCharset(), Charset::Utf8);
    ASSERT_TRUE(editor.Save(dir / "out.txt", false, 0));
    EXPECT_EQ(ReadAll(dir / "out.txt"), bytes);
}

// The byte-order mark is no character of the text: whatever edits the
// start of the first line, the saved file starts with the mark, once.
TEST(Utf8ByteOrderMark, NoCommandMovesOrRemovesIt) {
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    FakeClipboard clipboard;
    TempDir dir;
    const std::string mark = "\xEF\xBB\xBF";
    WriteAll(dir / "insert.txt", mark + "drei\r\n");
    using Action = std::function<void(TextEditor&)>;
    auto key = [](KeyCode code, bool shift = false, bool control = false) {
        return [=](TextEditor& t) { t.KeyDown(code, {shift, control, false}); };
    };
    auto type = [](std::u32string text) {
        return [=](TextEditor& t) {
            for (char32_t c : text) t.CharTyped(c);
        };
    };
    struct Case {
        const char* name;
        std::vector<Action> steps;
        std::string after; // the bytes after the mark
        bool columnMode = false;
        bool dropsMark = false;
    } cases[] = {
        {"Ctrl+Home, typing",
         {key(KeyCode::Home, false, true), type(U"abc")},
         "abc\xC3\xBCwei\neins"},
        {"Home, typing",
         {key(KeyCode::Right), key(KeyCode::Home), type(U"x")},
         "x\xC3\xBCwei\neins"},
        {"Backspace takes typed letters back",
         {type(U"ab"), key(KeyCode::Backspace), key(KeyCode::Backspace), key(KeyCode::Backspace)},
         "\xC3\xBCwei\neins"},
        {"Delete at the start", {key(KeyCode::Delete)}, "wei\neins"},
        {"Shift+Home, Delete",
         {key(KeyCode::End), key(KeyCode::Home, true), key(KeyCode::Delete)},
         "\neins"},
        {"column block",
         {[](TextEditor& t) {
             t.SetBlock({0, 1, 0, 1});
             t.DeleteBlock();
         }},
         "wei\nins",
         true},
        {"sort",
         {[](TextEditor& t) {
             t.SelectAll();
             SortText(t, {});
         }},
         "eins\n\xC3\xBCwei"},
        {"reformat",
         {[](TextEditor& t) { FormatText(t, {.joinLines = true}); }},
         "\xC3\xBCwei eins"},
        {"case change",
         {[](TextEditor& t) {
             t.SelectAll();
             ChangeTextCase(t, true);
         }},
         "\xC3\x9CWEI\nEINS"},
        {"paste",
         {[&](TextEditor& t) {
             clipboard.Offer("neu");
             t.Paste();
         }},
         "neu\xC3\xBCwei\neins"},
        {"Datei einfügen",
         {[&](TextEditor& t) { t.InsertFile(dir / "insert.txt", true); }},
         "drei\n\xC3\xBCwei\neins"},
        // Only the conversion to a single-byte set drops it, on purpose.
        {"conversion to Windows",
         {[](TextEditor& t) { ConvertTextUtf8(t, Charset::Utf8, Charset::Ansi, false, false); }},
         "\xFCwei\neins",
         false,
         true},
    };
    for (const Case& c : cases) {
        EditingOptions switches{.columnBlockMode = c.columnMode};
        WriteAll(dir / "t.txt", mark + "\xC3\xBCwei\neins");
        FakeWindowHost host;
        WindowKindSettings settings;
        settings.font = std::make_shared<FakeMetrics>(8, 16, true);
        TextEditor editor(host, dir / "t.txt", settings, nullptr, &switches);
        ASSERT_TRUE(editor.Load(settings));
        editor.SetUp();
        editor.SetActive(true);
        editor.ClientResized(host.client.Width(), host.client.Height());
        ASSERT_EQ(editor.CurrentCharset(), Charset::Utf8) << c.name;
        EXPECT_EQ(editor.LineText(0), "\xC3\xBCwei") << c.name; // the mark is no character
        for (const Action& step : c.steps) step(editor);
        ASSERT_TRUE(editor.Save(dir / "t.txt", false, 1)) << c.name;
        EXPECT_EQ(ReadAll(dir / "t.txt"), c.dropsMark ? c.after : mark + c.after) << c.name;
        if (!editor.CanUndo()) continue; // sort, case change, conversion: no undo steps
        while (editor.CanUndo()) editor.Undo();
        ASSERT_TRUE(editor.Save(dir / "t.txt", false, 1)) << c.name;
        EXPECT_EQ(ReadAll(dir / "t.txt"), mark + "\xC3\xBCwei\neins") << c.name << " (undone)";
    }
}

// A file with the mark that is read as bytes (a stray byte keeps it from
// being detected) and switched to UTF-8 by hand: the mark leaves the text.
TEST(Utf8ByteOrderMark, LeavesTheTextWhenTheWindowTurnsToUtf8) {
    TempDir dir;
    const std::string bytes = "\xEF\xBB\xBF"
                              "ab\xFF\n";
    WriteAll(dir / "t.txt", bytes);
    FakeWindowHost host;
    WindowKindSettings settings;
    settings.font = std::make_shared<FakeMetrics>(8, 16, true);
    TextEditor editor(host, dir / "t.txt", settings);
    ASSERT_TRUE(editor.Load(settings));
    editor.SetUp();
    ASSERT_EQ(editor.CurrentCharset(), Charset::Ansi);
    editor.SetCharset(Charset::Utf8);
    EXPECT_EQ(editor.LineText(0), "ab\xFF");
    ASSERT_TRUE(editor.Save(dir / "t.txt", false, 1));
    EXPECT_EQ(ReadAll(dir / "t.txt"), bytes);
    editor.KeyDown(KeyCode::Home, {false, true, false});
    editor.CharTyped(U'x');
    editor.SetCharset(Charset::Ansi);
    ASSERT_TRUE(editor.Save(dir / "t.txt", false, 1));
    EXPECT_EQ(ReadAll(dir / "t.txt"), "\xEF\xBB\xBF"
                                      "xab\xFF\n");
}

TEST(Utf8Caret, StepsOverWholeCharactersAndCountsCells) {
    Editor e({Mixed, "0123456789"});
    // Byte column after each Right, and the display column it shows.
    const std::pair<int, int> stops[] = {{1, 1},  {3, 2},  {4, 3},  {7, 5},
                                         {10, 6}, {11, 7}, {12, 8}, {13, 9}};
    for (const auto& [column, display] : stops) {
        e.Key(KeyCode::Right);
        EXPECT_EQ(e.Caret(), (TextPosition{0, column}));
        EXPECT_EQ(e.StatusColumn(), display) << column;
    }
    for (int i = 6; i >= 0; --i) {
        e.Key(KeyCode::Left);
        EXPECT_EQ(e.Caret().column, stops[i].first);
    }
    // Down keeps the display column; up into the wide character lands after it.
    e.editor->MoveCaretTo(7, 0, false);
    e.Key(KeyCode::Down);
    EXPECT_EQ(e.Caret(), (TextPosition{1, 5}));
    e.editor->MoveCaretTo(4, 1, false);
    e.Key(KeyCode::Up);
    EXPECT_EQ(e.Caret(), (TextPosition{0, 7}));
    // A column inside a character is never taken; End and Home stay whole.
    e.editor->MoveCaretTo(5, 0, false);
    EXPECT_EQ(e.Caret().column, 4);
    e.editor->MoveCaretTo(9, 0, false); // inside the combining mark
    EXPECT_EQ(e.Caret().column, 7);
    e.Key(KeyCode::End);
    EXPECT_EQ(e.Caret().column, 13);
    // Shift+Left marks the whole last characters.
    e.Key(KeyCode::Left, true);
    e.Key(KeyCode::Left, true);
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 0, 11, 13}));
}

TEST(Utf8Caret, ClicksAndTabsGoByCells) {
    Editor e({"\xE6\x97\xA5\t|", "a\tb"});
    // The wide character takes 16 pixels; the tab then reaches column 8.
    EXPECT_EQ(e.editor->PixelX(0, 3), 16);
    EXPECT_EQ(e.editor->PixelX(0, 4), 64);
    EXPECT_EQ(e.editor->DisplayColumn(0, 4), 8);
    int column = 0;
    int64_t line = 0;
    const int margin = e.editor->Margin();
    e.editor->PointToPosition(margin + 5, 0, false, column,
                              line); // left half of the wide character
    EXPECT_EQ(column, 0);
    e.editor->PointToPosition(margin + 9, 0, false, column, line); // right half
    EXPECT_EQ(column, 3);
}

TEST(Utf8Editing, TypingAndDeletingTakeWholeCharacters) {
    Editor e({"ab" + std::string("\xFF") + "c"});
    e.editor->MoveCaretTo(1, 0, false);
    for (char32_t c : U"\u00E4\u65E5") e.editor->CharTyped(c);
    EXPECT_EQ(e.Text(), Lines({"a\xC3\xA4\xE6\x97\xA5"
                               "b\xFF"
                               "c"}));
    EXPECT_EQ(e.Caret().column, 6);
    e.Key(KeyCode::Backspace);
    EXPECT_EQ(e.Text(), Lines({"a\xC3\xA4"
                               "b\xFF"
                               "c"}));
    e.editor->MoveCaretTo(4, 0, false);
    e.Key(KeyCode::Delete); // the invalid byte alone
    EXPECT_EQ(e.Text(), Lines({"a\xC3\xA4"
                               "bc"}));
    e.editor->MoveCaretTo(3, 0, false);
    e.Key(KeyCode::Backspace); // the umlaut, both bytes
    EXPECT_EQ(e.Text(), Lines({"abc"}));
    while (e.editor->CanUndo()) e.editor->Undo();
    EXPECT_EQ(e.Text(), Lines({"ab\xFF"
                               "c"}));
}

TEST(Utf8Editing, OverwritingReplacesTheWholeCharacterAndUndoRestoresIt) {
    const std::string original = "\xE6\x97\xA5\xC3\xA4"
                                 "e\xCC\x81!";
    Editor e({original});
    e.editor->ToggleInsertMode();
    for (char32_t c : U"x\u00DFy") e.editor->CharTyped(c);
    EXPECT_EQ(e.Text(), Lines({"x\xC3\x9Fy!"}));
    EXPECT_EQ(e.Caret().column, 4);
    while (e.editor->CanUndo()) e.editor->Undo();
    EXPECT_EQ(e.Text(), Lines({original}));
}

TEST(Utf8Editing, WordsKnowLettersOfAnyScript) {
    Editor e({"gr\xC3\xB6\xC3\x9F"
              "e \xE6\x97\xA5\xE6\x9C\xAC; Stra\xC3\x9F"
              "e"});
    e.editor->MoveCaretTo(4, 0, false); // after "grö"
    e.editor->LeftDoubleClick({}, {});
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 0, 0, 7}));
    e.editor->ClearBlock();
    e.editor->MoveCaretTo(0, 0, false);
    e.Key(KeyCode::Right, false, true);
    EXPECT_EQ(e.Caret().column, 8);
    e.Key(KeyCode::Right, false, true);
    EXPECT_EQ(e.Caret().column, 16);
    e.Key(KeyCode::End);
    e.Key(KeyCode::Left, false, true);
    EXPECT_EQ(e.Caret().column, 16);
    std::string word;
    e.editor->MoveCaretTo(8, 0, false);
    EXPECT_EQ(e.editor->WordAtCaret(word), CaretOffer::Word);
    EXPECT_EQ(word, "\xE6\x97\xA5\xE6\x9C\xAC");
}

TEST(Utf8Editing, CaseChangesGoByCharacterAndKeepTheLength) {
    const std::string line = "gr\xC3\xB6\xC3\x9F"
                             "e \xCF\x89\xE6\x97\xA5\xFF";
    Editor e({line});
    e.editor->SetBlock({0, 0, 0, static_cast<int>(line.size())});
    ASSERT_TRUE(ChangeCase(e.editor->Editing(), e.editor->EditView(), true));
    // "ß" keeps its form (its capital is longer); the invalid byte stays.
    EXPECT_EQ(e.Text(), Lines({"GR\xC3\x96\xC3\x9F"
                               "E \xCE\xA9\xE6\x97\xA5\xFF"}));
    ASSERT_TRUE(ChangeCase(e.editor->Editing(), e.editor->EditView(), false));
    EXPECT_EQ(e.Text(), Lines({line}));
    // The DOS/Windows byte tables are refused here: they would break sequences.
    EXPECT_FALSE(ConvertCharset(e.editor->Editing(), e.editor->EditView(), false, false));
    EXPECT_EQ(e.Text(), Lines({line}));
}

TEST(Utf8Conversion, BothWaysWithTheLackingCharactersReportedFirst) {
    Editor e({"Gr\xFC\xDF"
              "e \x80",
              "x"});
    e.editor->SetCharset(Charset::Ansi);
    auto convert = [&](Charset from, Charset to, bool replace) {
        return ConvertTextUtf8(*e.editor, from, to, false, replace);
    };
    EXPECT_EQ(convert(Charset::Ansi, Charset::Utf8, false).outcome, Utf8ConversionOutcome::Done);
    EXPECT_EQ(e.Text(), Lines({"Gr\xC3\xBC\xC3\x9F"
                               "e \xE2\x82\xAC",
                               "x"}));
    EXPECT_EQ(e.editor->CurrentCharset(), Charset::Utf8);
    EXPECT_FALSE(e.editor->CanUndo()); // the old positions no longer hold

    // "€" is no DOS character: reported, nothing changed, then "?" on request.
    Utf8ConversionResult lacking = convert(Charset::Utf8, Charset::Oem, false);
    EXPECT_EQ(lacking.outcome, Utf8ConversionOutcome::Lacking);
    EXPECT_EQ(lacking.lacking, 1u);
    EXPECT_EQ(e.editor->LineText(0), "Gr\xC3\xBC\xC3\x9F"
                                     "e \xE2\x82\xAC");
    EXPECT_EQ(convert(Charset::Utf8, Charset::Oem, true).outcome, Utf8ConversionOutcome::Done);
    EXPECT_EQ(e.Text(), Lines({"Gr\x81\xE1"
                               "e ?",
                               "x"}));
    EXPECT_EQ(e.editor->CurrentCharset(), Charset::Oem);

    // A line that would pass the limit stops everything before a change.
    Editor wide({std::string(20000, '\xE4'), "\xE4"});
    wide.editor->SetCharset(Charset::Ansi);
    EXPECT_EQ(ConvertTextUtf8(*wide.editor, Charset::Ansi, Charset::Utf8, false, false).outcome,
              Utf8ConversionOutcome::TooLong);
    EXPECT_EQ(wide.editor->LineText(1), "\xE4");

    // Marked lines alone would leave the others in the other set.
    Editor marked({"\xC3\xA4", "\xC3\xB6"});
    marked.editor->SetBlock({0, 1, 0, 0});
    EXPECT_EQ(ConvertTextUtf8(*marked.editor, Charset::Utf8, Charset::Ansi, true, true).outcome,
              Utf8ConversionOutcome::WholeFileOnly);
    EXPECT_EQ(marked.Text(), Lines({"\xC3\xA4", "\xC3\xB6"}));
    EXPECT_EQ(marked.editor->CurrentCharset(), Charset::Utf8);
}

TEST(Utf8Clipboard, TextTravelsAsTheBytesThemselves) {
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    FakeClipboard clipboard;
    Editor e({"\xC3\xA4\xE6\x97\xA5\xFF|"});
    e.editor->SetBlock({0, 0, 0, 6});
    ASSERT_TRUE(e.editor->Copy());
    EXPECT_EQ(clipboard.text, "\xC3\xA4\xE6\x97\xA5\xFF");
    EXPECT_EQ(clipboard.utf8, "\xC3\xA4\xE6\x97\xA5\xFF");
    e.editor->ClearBlock();
    e.editor->MoveCaretTo(7, 0, false);
    ASSERT_TRUE(e.editor->Paste());
    clipboard.Offer("\xE2\x82\xAC\xE6\x9C\xAC"); // "€本" from another program
    ASSERT_TRUE(e.editor->Paste());
    EXPECT_EQ(e.Text(), Lines({"\xC3\xA4\xE6\x97\xA5\xFF|\xC3\xA4\xE6\x97\xA5\xFF"
                               "\xE2\x82\xAC\xE6\x9C\xAC"}));
    EXPECT_TRUE(messages.shown.empty()); // nothing was lacking
}

TEST(Utf8View, DrawsCharactersWhereTheLayoutPutsThem) {
    using Runs = std::vector<std::pair<int, std::u16string>>;
    const std::pair<std::string, Runs> cases[] = {
        // "a", "日", "e" with a combining acute, an invalid byte, "bc".
        {"a\xE6\x97\xA5"
         "e\xCC\x81\xFF"
         "bc",
         {{0, u"a\u65E5"}, {24, u"e\u0301"}, {32, u"\uFFFD"}, {40, u"bc"}}},
        // "x", "ä", "y", "z" with a combining acute, "w": the run breaks
        // before the character with a mark.
        {"x\xC3\xA4yz\xCC\x81w", {{0, u"x\u00E4y"}, {24, u"z\u0301"}, {32, u"w"}}},
    };
    for (const auto& [line, expected] : cases) {
        Editor e({line});
        PaintList list;
        e.editor->Paint(e.host.client, list);
        Runs runs;
        for (const TextRun& run : list.texts)
            if (run.y == 0) runs.emplace_back(run.x - e.editor->Margin(), run.text);
        EXPECT_EQ(runs, expected) << line;
    }
}

TEST(Utf8View, SwitchingTheSetKeepsTheCaretOnACharacter) {
    Editor e({"\xE6\x97\xA5z"});
    e.editor->SetCharset(Charset::Ansi);
    e.editor->MoveCaretTo(2, 0, false); // a byte inside the character
    e.editor->SetBlock({0, 0, 1, 2});
    e.editor->SetCharset(Charset::Utf8);
    EXPECT_EQ(e.Caret().column, 0);
    EXPECT_FALSE(e.editor->HasBlock());
    e.editor->SetDOSMode(true); // DOS mode leaves UTF-8
    EXPECT_EQ(e.editor->CurrentCharset(), Charset::Oem);
    e.editor->SetDOSMode(false);
    EXPECT_EQ(e.editor->CurrentCharset(), Charset::Ansi);
}

TEST(Utf8Layout, DisplayAndByteColumns) {
    // "日" (3 bytes, 2 cells), tab, "ä", combining acute after "e".
    const std::string line = "\xE6\x97\xA5\t\xC3\xA4"
                             "e\xCC\x81";
    struct Case {
        int byteColumn;
        int display;
    } cases[] = {{0, 0}, {3, 2}, {4, 4}, {6, 5}, {9, 6}, {10, 7}, {12, 9}};
    for (const Case& c : cases)
        EXPECT_EQ(DisplayColumnOfUtf8(line, c.byteColumn, 4), c.display) << c.byteColumn;
    // Display columns to byte columns: a cell inside the wide character goes
    // to its end, a combining mark is never parted from its base.
    const std::pair<int, int> back[] = {{1, 3}, {2, 3}, {3, 4}, {5, 6}, {6, 9}, {7, 10}, {9, 12}};
    for (const auto& [display, byte] : back)
        EXPECT_EQ(ByteColumnOfDisplayUtf8(line, display, 4), byte) << display;
}

TEST(Utf8Layout, CellSpansTakeWholeCharactersOnly) {
    // Cells: "a" 0, "日" 1-2, "b" 3, a tab 4-7 (tab width 4), "e" with a
    // combining acute 8. Bytes: a 0, 日 1-3, b 4, tab 5, e 6, the mark 7-8.
    const std::string line = "a\xE6\x97\xA5"
                             "b\te\xCC\x81";
    struct Case {
        int left, right;
        Utf8CellSpan span; // from, to, padBefore, padAfter
    } cases[] = {
        {0, 3, {0, 4, 0, 0}},  // whole characters
        {2, 4, {4, 5, 1, 0}},  // the wide character cut at the left stays out
        {1, 2, {1, 1, 0, 1}},  // and cut at the right
        {5, 9, {6, 9, 3, 0}},  // a cut tab; the mark stays with its base
        {8, 12, {6, 9, 0, 3}}, // beyond the end: blanks
        {10, 12, {9, 9, 0, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellSpanOfUtf8(line, c.left, c.right, 4), c.span) << c.left << "-" << c.right;
    const std::pair<int, int> before[] = {{1, 1}, {2, 1}, {3, 4}, {7, 5}, {8, 6}, {9, 9}, {11, 11}};
    for (const auto& [display, byte] : before)
        EXPECT_EQ(ByteColumnBeforeDisplayUtf8(line, display, 4), byte) << display;
}

// German, Japanese (two cells a character), a combining mark, a short line.
const Lines Rectangle = {"Gr\xC3\xB6\xC3\x9F"
                         "e",
                         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "e\xCC\x81tude", "ab"};

TEST(Utf8ColumnBlock, IsARectangleOfCellsThatNeverCutsACharacter) {
    FakeClipboard clipboard;
    Editor e(Rectangle, {.columnBlockMode = true});
    ASSERT_TRUE(e.editor->IsColumnMode());
    // Cells 1 and 2: from after "G" down to the short line's third column.
    e.editor->MoveCaretTo(1, 0, false);
    e.editor->MoveCaretTo(3, 3, true);
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 3, 1, 3}));

    // "日" and "本" are both cut by an edge: that line gives blanks only.
    ASSERT_TRUE(e.editor->Copy());
    EXPECT_EQ(clipboard.text, "r\xC3\xB6\r\n  \r\ntu\r\nb ");

    // The mark covers each line's part; the cut characters stay unmarked.
    PaintList list;
    e.editor->Paint(e.host.client, list);
    const int margin = e.editor->Margin();
    EXPECT_EQ(list.inversions, (std::vector<Rect>{{margin + 8, 0, margin + 24, 16},
                                                  {margin + 8, 32, margin + 24, 48},
                                                  {margin + 8, 48, margin + 24, 64}}));

    ASSERT_TRUE(e.editor->Cut());
    const Lines cut = {"G\xC3\x9F"
                       "e",
                       Rectangle[1],
                       "e\xCC\x81"
                       "de",
                       "a"};
    EXPECT_EQ(e.Text(), cut);
    EXPECT_EQ(e.Caret(), (TextPosition{0, 1}));

    // Back at the same cell: after "日", which that cell cuts; the short
    // line gets its blank.
    ASSERT_TRUE(e.editor->Paste());
    EXPECT_EQ(e.Text(),
              (Lines{Rectangle[0], "\xE6\x97\xA5  \xE6\x9C\xAC\xE8\xAA\x9E", Rectangle[2], "ab "}));
    ASSERT_TRUE(e.editor->Undo());
    EXPECT_EQ(e.Text(), cut);
    // Moved elsewhere: to the cell after "Gße", padding the short lines.
    e.editor->MoveCaretTo(4, 0, false);
    ASSERT_TRUE(e.editor->Paste());
    EXPECT_EQ(e.Text(), (Lines{"G\xC3\x9F"
                               "er\xC3\xB6",
                               "\xE6\x97\xA5\xE6\x9C\xAC  \xE8\xAA\x9E",
                               "e\xCC\x81"
                               "detu",
                               "a  b "}));

    // Every step undoes to the exact bytes and redoes again.
    ASSERT_TRUE(e.editor->Undo());
    ASSERT_TRUE(e.editor->Undo());
    EXPECT_EQ(e.Text(), Rectangle);
    ASSERT_TRUE(e.editor->Redo());
    EXPECT_EQ(e.Text(), cut);
    ASSERT_TRUE(e.editor->Redo());
    EXPECT_EQ(e.Text()[3], "a  b ");
    while (e.editor->CanUndo()) e.editor->Undo();
    EXPECT_EQ(e.Text(), Rectangle);
}

TEST(Utf8ColumnBlock, LinesOfOneWidthUndoAtTheirOwnColumns) {
    FakeClipboard clipboard;
    clipboard.Offer("xy\r\nzw");
    const Lines text = {"\xC3\xA4\xC3\xB6", "ab"};
    Editor e(text, {.columnBlockMode = true});
    e.editor->MoveCaretTo(2, 0, false); // after "ä": cell 1, byte 2 here and 1 below
    ASSERT_TRUE(e.editor->Paste());
    const Lines pasted = {"\xC3\xA4xy\xC3\xB6", "azwb"};
    EXPECT_EQ(e.Text(), pasted);
    ASSERT_TRUE(e.editor->Undo());
    EXPECT_EQ(e.Text(), text);
    ASSERT_TRUE(e.editor->Redo());
    EXPECT_EQ(e.Text(), pasted);
    e.editor->SetBlock({0, 1, 2, 3}); // "xy" over "zw" again
    ASSERT_TRUE(e.editor->DeleteBlock());
    EXPECT_EQ(e.Text(), text);
    ASSERT_TRUE(e.editor->Undo());
    EXPECT_EQ(e.Text(), pasted);
}

TEST(Utf8ColumnBlock, KeysMarkByCellsAndTypingReplacesTheBlock) {
    Editor e(Rectangle, {.columnBlockMode = true});
    // From after "日" two cells right and two lines down.
    e.editor->MoveCaretTo(3, 1, false);
    e.Key(KeyCode::Right, true);
    e.Key(KeyCode::Down, true);
    e.Key(KeyCode::Down, true);
    // "本" is cells 2-3: the caret stands at cell 4 in every line.
    EXPECT_EQ(e.editor->GetBlock(), (Block{1, 3, 3, 4}));
    e.editor->CharTyped(U'\u00FC');
    EXPECT_EQ(e.Text(), (Lines{Rectangle[0],
                               "\xE6\x97\xA5\xC3\xBC\xE8\xAA\x9E", // "本" replaced
                               "e\xCC\x81te", "ab"}));
    while (e.editor->CanUndo()) e.editor->Undo();
    EXPECT_EQ(e.Text(), Rectangle);
    // Ctrl+Shift+End keeps the caret's cell, not its byte column.
    e.editor->MoveCaretTo(4, 2, false); // after "ét": cell 2
    e.Key(KeyCode::Right, true);
    e.editor->GotoEnd(true);
    EXPECT_EQ(e.editor->GetBlock(), (Block{2, 3, 4, 3}));
}

TEST(Utf8ColumnBlock, MarkingARangeTakesTheLastCharacterWhole) {
    // Columns counted from 1 as bytes ("Markierung" turns the typed cells
    // into them); the later end reaches past its whole character.
    {
        Editor e({"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"});
        e.editor->MarkRange(4, 4, 1, 1);
        EXPECT_EQ(e.editor->GetBlock(), (Block{0, 0, 3, 6}));
    }
    Editor e({"\xC3\xA4"
              "bc",
              "\xE6\x97\xA5\xE6\x9C\xAC"},
             {.columnBlockMode = true});
    e.editor->MarkRange(3, 4, 1, 2); // cells 1 to 3
    EXPECT_EQ(e.editor->GetBlock(), (Block{0, 1, 2, 6}));
}

TEST(Utf8ColumnBlock, SortingAndCaseGoByEachLinesPart) {
    const Lines text = {"1 \xE6\x9C\xAC"
                        "x",
                        "2 ab!", "3 \xC3\xA4\xC3\xB6z"};
    {
        Editor e(text, {.columnBlockMode = true});
        e.editor->SetBlock({0, 2, 2, 6}); // cells 2-3 of each line
        ASSERT_TRUE(SortText(*e.editor, {.matchCase = true, .wholeLines = false}));
        EXPECT_EQ(e.Text(), (Lines{"1 abx", "2 \xC3\xA4\xC3\xB6!",
                                   "3 \xE6\x9C\xAC"
                                   "z"}));
        while (e.editor->CanUndo()) ASSERT_TRUE(e.editor->Undo()); // the two steps
        EXPECT_EQ(e.Text(), text);
    }
    {
        Editor e(text, {.columnBlockMode = true});
        e.editor->SetBlock({0, 2, 2, 6});
        ASSERT_TRUE(SortText(*e.editor, {.matchCase = true}));
        EXPECT_EQ(e.Text(), (Lines{text[1], text[2], text[0]}));
    }
    {
        Editor e(text, {.columnBlockMode = true});
        e.editor->SetBlock({0, 2, 2, 6});
        ASSERT_TRUE(ChangeTextCase(*e.editor, true));
        EXPECT_EQ(e.Text(), (Lines{text[0], "2 AB!", "3 \xC3\x84\xC3\x96z"}));
    }
}

TEST(Utf8Reformat, MeasuresCellsAndBreaksBetweenCharacters) {
    std::string row;
    for (int i = 0; i < 20; ++i) row += "\xE6\x97\xA5\xE6\x9C\xAC ";
    struct Case {
        const char* name;
        std::string text;
        FormatOptions format;
        Lines utf8;
        size_t ansiLines; // the same bytes in a Windows window (counted as bytes)
    } cases[] = {
        {"umlauts, 8 columns",
         "\xC3\xA4\xC3\xB6\xC3\xBC \xC3\xA4\xC3\xB6\xC3\xBC \xC3\xA4\xC3\xB6\xC3\xBC",
         {.wrapColumns = 8},
         {"\xC3\xA4\xC3\xB6\xC3\xBC \xC3\xA4\xC3\xB6\xC3\xBC ", "\xC3\xA4\xC3\xB6\xC3\xBC"},
         3},
        {"wide characters, 10 columns",
         "\xE6\x97\xA5\xE6\x9C\xAC \xE6\x97\xA5\xE6\x9C\xAC \xE6\x97\xA5\xE6\x9C\xAC",
         {.wrapColumns = 10},
         {"\xE6\x97\xA5\xE6\x9C\xAC \xE6\x97\xA5\xE6\x9C\xAC ", "\xE6\x97\xA5\xE6\x9C\xAC"},
         3},
        // 780 pixels of text: 19 words of 5 cells fit, the 20th does not.
        {"window width", row, {.wrapBy = 3}, {row.substr(0, 19 * 7), row.substr(19 * 7)}, 2},
        // A combining mark after a blank stays with it at a break.
        {"combining mark",
         "ab \xCC\x81"
         "cd",
         {.wrapColumns = 3},
         {"ab \xCC\x81", "cd"},
         2},
    };
    for (const Case& c : cases) {
        Editor e({c.text});
        ASSERT_TRUE(FormatText(*e.editor, c.format)) << c.name;
        EXPECT_EQ(e.Text(), c.utf8) << c.name;
        Editor ansi({c.text});
        ansi.editor->SetCharset(Charset::Ansi);
        ASSERT_TRUE(FormatText(*ansi.editor, c.format)) << c.name;
        EXPECT_EQ(ansi.Text().size(), c.ansiLines) << c.name;
    }
}

namespace {

// The layout's measures, walked cluster by cluster with the general
// decoder: what the in-line paths for ASCII and the Latin letters must agree with.
int RefClusterCells(std::string_view line, size_t at, size_t& next) {
    Utf8Char ch = DecodeUtf8(line, at);
    next = at + static_cast<size_t>(ch.length);
    int cells = static_cast<unsigned char>(line[at]) < 0x80 ? 1 : CharCells(ch.codePoint);
    while (next < line.size() && static_cast<unsigned char>(line[next]) >= 0xCC) {
        Utf8Char mark = DecodeUtf8(line, next);
        if (mark.codePoint == InvalidUtf8 || CharCells(mark.codePoint) != 0) break;
        next += static_cast<size_t>(mark.length);
    }
    return cells;
}

// Extent and display column of the first count bytes (count within the line).
std::pair<int, int> RefMeasure(std::string_view line, size_t count, const int* advances, int tab,
                               int cell) {
    int x = 0;
    int d = 0;
    for (size_t i = 0, next = 0; i < count; i = next) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '\t') {
            x = (x / (tab * cell) + 1) * tab * cell;
            d = (d / tab + 1) * tab;
            next = i + 1;
            continue;
        }
        int cells = RefClusterCells(line, i, next);
        x += c < 0x80 ? advances[c] : cells * cell;
        d += cells;
    }
    return {x, d};
}

} // namespace

TEST(Utf8Layout, MeasuresAgreeWithAClusterWalk) {
    const std::string lines[] = {
        "",
        "Zeile 00000007\t\xC3\xA4\xC3\xB6\xC3\xBC: Gr\xC3\xB6\xC3\x9F"
        "e <b>x</b>",
        "a\xCC\x81\xC3\xA4\xCC\x88x\t\xCC\x81y",     // marks after ASCII, a letter, a tab
        "\xCB\xBF\xCC\x80\xC2\xA0",                  // U+02FF with a mark, a no-break space
        "\xD7\x91\xD6\xB0x\xE6\x97\xA5\xE6\x9C\xAC", // Hebrew with its mark, wide ones
        "\xFF\xC3(\xE6\xCC\x81\xC0\x80\xED\xA0\x80", // invalid bytes, one with a mark
        "\xF0\x9F\x98\x80 x\xC3",                    // beyond the BMP; cut short at the end
    };
    int advances[256];
    for (int b = 0; b < 256; ++b) advances[b] = 3 + b % 7;
    const int tab = 4;
    const int cell = 8;
    LineLayout layout(advances, tab * cell, cell);
    for (const std::string& line : lines) {
        SCOPED_TRACE(::testing::PrintToString(line));
        int lastDisplay = 0;
        for (size_t k = 0; k <= line.size() + 2; ++k) {
            auto [x, d] = RefMeasure(line, std::min(k, line.size()), advances, tab, cell);
            if (k > line.size()) d += static_cast<int>(k - line.size());
            EXPECT_EQ(layout.Extent(line, k), x) << k;
            EXPECT_EQ(DisplayColumnOfUtf8(line, static_cast<int>(k), tab), d) << k;
            if (k <= line.size()) {
                int display = -1;
                EXPECT_EQ(layout.Utf8ExtentAndColumn(line, k, tab, display), x) << k;
                EXPECT_EQ(display, d) << k;
            }
            lastDisplay = d;
        }
        // Back from display columns and pixels: always a cluster's start (a
        // tab takes the marks after it along).
        std::vector<size_t> starts;
        for (size_t i = 0, next = 0; i < line.size(); i = next) {
            starts.push_back(i);
            RefClusterCells(line, i, next);
        }
        starts.push_back(line.size());
        for (int display = 0; display <= lastDisplay; ++display) {
            size_t expected = line.size() + 1;
            for (size_t s : starts)
                if (RefMeasure(line, s, advances, tab, cell).second >= display) {
                    expected = s;
                    break;
                }
            if (expected > line.size())
                expected = line.size() +
                           static_cast<size_t>(
                               display - RefMeasure(line, line.size(), advances, tab, cell).second);
            EXPECT_EQ(ByteColumnOfDisplayUtf8(line, display, tab), static_cast<int>(expected))
                << display;
        }
        auto pixel = [&](size_t at) { return RefMeasure(line, at, advances, tab, cell).first; };
        for (int x = -1; x <= layout.Extent(line) + 2; ++x) {
            size_t at = line.size();
            for (size_t start : starts)
                if (pixel(start) >= x) {
                    at = start;
                    break;
                }
            size_t nearest = line.size();
            for (size_t n = 0; n + 1 < starts.size(); ++n)
                if (x < pixel(starts[n + 1])) {
                    nearest =
                        x - pixel(starts[n]) < pixel(starts[n + 1]) - x ? starts[n] : starts[n + 1];
                    break;
                }
            EXPECT_EQ(layout.CountAtPixel(line, x), at) << x;
            EXPECT_EQ(layout.NearestCount(line, x), nearest) << x;
        }
    }
}

} // namespace tarquel
