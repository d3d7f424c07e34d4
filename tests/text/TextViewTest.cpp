/*
 * Drives a TextView through its public calls, with a fake host in place of a real window and fake
 * metrics in place of a font. Fixture supplies the lines, sets the view up, activates it and sends
 * it a size. The tests then send keys, mouse moves or edits and read back the caret, the scroll
 * position, the PaintList or what the host recorded. Pixel values follow from the cell, 8 x 16
 * unless a test changes the font, and from the 800 x 480 client. Loading and saving work on real
 * files in a temporary directory.
 */
#include "StoreTestFiles.h"
#include "fakes/FakeWindowHost.h"

#include "base/CodePage.h"
#include "text/LineStore.h"
#include "text/PrintSink.h"
#include "text/TextView.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace tarquel {
namespace {

using testing::FakeMetrics;
using testing::FakeWindowHost;

// A refused line is reported with EXPECT because ASSERT works only in functions that return void.
std::unique_ptr<LineStore> Store(std::initializer_list<std::string> texts) {
    auto store = std::make_unique<LineStore>(16, 16);
    for (const std::string& t : texts) EXPECT_TRUE(store->AppendLine(t));
    return store;
}

// Line i reads "Zeile i", counted from 0, so a painted row tells which line it shows. The line
// number column counts from 1.
std::unique_ptr<LineStore> Numbered(int count) {
    auto store = std::make_unique<LineStore>(count, 1024);
    for (int i = 0; i < count; ++i) EXPECT_TRUE(store->AppendLine("Zeile " + std::to_string(i)));
    return store;
}

// Widens byte by byte, which is right for ASCII only.
std::u16string U(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// A view of kind `kind` with an 8 x 16 grid on an 800 x 480 client (100
// columns, 30 lines per page), set up and active.
struct Fixture {
    FakeWindowHost host;
    WindowKindSettings settings;
    DisplayOptions options;
    // Declared last and so destroyed first, while the host and the options it was given still
    // exist.
    std::unique_ptr<TextView> view;

    // Without a font the view gets a fixed-pitch one, 8 pixels wide for each character.
    explicit Fixture(std::unique_ptr<LineStore> store,
                     std::shared_ptr<const TextMetrics> font = nullptr) {
        settings.font = font ? font : std::make_shared<FakeMetrics>(8, 16, true);
        settings.textColour = 0x000000;
        settings.extraColour = 0x808080;
        // A title no file can have (SetUp looks the file up): no file of the machine
        // changes what the window knows.
        view = std::make_unique<TextView>(host, "/dev/null/x.txt", settings, &options);
        view->SetLines(std::move(store));
        view->SetUp();
        view->SetActive(true);
        view->ClientResized(host.client.Width(), host.client.Height());
    }
    // Each call fills a new list, so counts and indexes belong to a single paint of the whole
    // client.
    PaintList Paint() const {
        PaintList list;
        view->Paint(host.client, list);
        return list;
    }
};

TEST(TextViewTest, PointToPositionRoundsToTheNearestCharacterBoundary) {
    Fixture f(Store({"\tab", "xy"}));
    // Tab stops every 64 pixels; "a" covers 64..72.
    struct Case {
        int x, y;
        bool dragging;
        int column;
        int32_t line;
    } cases[] = {
        {70, 0, false, 2, 0}, // right half of "a": after it
        {65, 0, false, 1, 0}, // left half of "a": before it
        {20, 0, false, 0, 0}, // left half of the tab: before it
        {40, 0, false, 1, 0}, // right half of the tab: after it
        {2, 0, false, 0, 0},   {3, 20, false, 0, 1},   {11, 20, false, 1, 1},
        {13, 20, false, 2, 1}, {500, 20, false, 2, 1}, // beyond the end: the line's end
        {-9, -40, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Neither -1 is a valid position, so an output that is left unset fails the comparison.
        int column = -1;
        int64_t line = -1;
        f.view->PointToPosition(c.x, c.y, c.dragging, column, line);
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(line, c.line) << c.x << "," << c.y;
    }
}

TEST(TextViewTest, ProportionalFontMeasuresEachCharacterAndCountsBytes) {
    auto font =
        std::make_shared<FakeMetrics>(8, 16, false, std::map<char16_t, int>{{u'i', 3}, {u'm', 12}});
    Fixture f(Store({"mim\tx"}), font);
    // "m" is 12 wide and "i" is 3, so three characters end at 12 + 3 + 12 = 27. The tab then runs
    // to the stop at 64, eight cells of 8 pixels, whatever the widths before it.
    EXPECT_EQ(f.view->PixelX(0, 1), 12);
    EXPECT_EQ(f.view->PixelX(0, 3), 27);
    EXPECT_EQ(f.view->PixelX(0, 4), 64);
    int column = -1;
    int64_t line = -1;
    f.view->PointToPosition(10, 0, true, column, line); // the right half of "m": after it
    EXPECT_EQ(column, 1);
    // With a proportional font the display column of a tab is its byte column.
    EXPECT_EQ(f.view->DisplayColumn(0, 4), 4);
    EXPECT_EQ(f.view->LineNumberWidth(), 6 * 8 + 18); // "999999" at 8 each
}

TEST(TextViewTest, PaintsOnlyTheVisibleLines) {
    Fixture f(Numbered(100000));
    f.view->GotoPosition(50000, 0);
    int32_t top = f.view->Scroller().yPos;
    // A page holds 480 / 16 = 30 lines, and the jump leaves the top that many lines above the
    // target, at 49970.
    EXPECT_EQ(top, 50000 - 30);
    PaintList list = f.Paint();
    ASSERT_GE(list.texts.size(), 30u);
    // The upper bound leaves room for rows added by rounding. A paint that walked the whole store
    // would give 100000 runs.
    EXPECT_LE(list.texts.size(), 32u);
    EXPECT_EQ(list.texts.front().text, U("Zeile " + std::to_string(top)));
    EXPECT_EQ(list.texts.front().y, 0);
    EXPECT_EQ(list.texts[1].y, 16);
    // A partial update rectangle paints only its rows.
    PaintList part;
    f.view->Paint({0, 32, 800, 48}, part);
    ASSERT_EQ(part.texts.size(), 2u); // row 2, and the row the rounding adds
    EXPECT_EQ(part.texts[0].text, U("Zeile " + std::to_string(top + 2)));
}

TEST(TextViewTest, TabsExpandAndTrailingTabsDrawOnlyTheirMarks) {
    // "a" covers 0 to 8 and its tab runs to 64, "b c" covers 64 to 88, and the two trailing tabs
    // end at 128 and 192. The expected positions below come from these.
    Fixture f(Store({"a\tb c\t\t", ""}));
    PaintList plain = f.Paint();
    ASSERT_GE(plain.texts.size(), 2u);
    EXPECT_EQ(plain.texts[0].x, 0);
    EXPECT_EQ(plain.texts[0].text, u"a");
    EXPECT_EQ(plain.texts[1].x, 64);
    EXPECT_EQ(plain.texts[1].text, u"b c");
    EXPECT_TRUE(plain.segments.empty());

    f.view->SetShowNonPrintable(true);
    PaintList marked = f.Paint();
    // Three tabs, each an arrow of three strokes, in the third colour.
    ASSERT_EQ(marked.segments.size(), 9u);
    EXPECT_EQ(marked.segments[0].from,
              (Point{8 + 4, 8})); // wider than two cells: starts half a cell in
    // The shaft stops 2 pixels before the tab's end at 64, at half the height of the row. With
    // three strokes to an arrow, segment 6 is the shaft of the third tab.
    EXPECT_EQ(marked.segments[0].to, (Point{62, 8}));
    EXPECT_EQ(marked.segments[2].to, (Point{60, 10}));
    EXPECT_EQ(marked.segments[6].to, (Point{190, 8})); // the last trailing tab ends at 192
    EXPECT_EQ(marked.segments[0].colour, 0x808080u);
    char16_t space = static_cast<char16_t>(AnsiToUnicode(0xB7));
    char16_t lineEnd = static_cast<char16_t>(AnsiToUnicode(0xB6));
    int spaces = 0;
    std::vector<TextRun> ends;
    for (const TextRun& r : marked.texts) {
        if (r.text == std::u16string(1, space)) {
            ++spaces;
            // The blank follows "b", which starts at 64, so its mark stands one cell further on.
            EXPECT_EQ(r.x, 72);
        }
        if (r.text == std::u16string(1, lineEnd)) ends.push_back(r);
    }
    EXPECT_EQ(spaces, 1);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].x, 192);
    EXPECT_EQ(ends[1].x, 0); // the empty line: just its line-end mark at the origin
    EXPECT_EQ(ends[1].y, 16);
}

TEST(TextViewTest, DosModeDrawsTheSameMarksInTheDosFont) {
    Fixture f(Store({"a b"}));
    f.view->SetShowNonPrintable(true);
    // Picks the marks out by their colour, since the text itself is drawn in black. The loop binds
    // to a member of the returned list, which keeps the whole temporary list alive until the loop
    // ends.
    auto marks = [&] {
        std::u16string shown;
        for (const TextRun& r : f.Paint().texts)
            if (r.colour == 0x808080) shown += r.text;
        return shown;
    };
    EXPECT_EQ(marks(), u"\u00B7\u00B6"); // middle dot for the blank, pilcrow at the end
    // The return value is the mode before the call, hence false here and true when it is switched
    // back below.
    EXPECT_FALSE(f.view->SetDOSMode(true));
    EXPECT_EQ(f.view->CurrentFont(), f.host.dos);
    EXPECT_EQ(f.view->CellWidth(), 9);
    // A tab stays eight cells wide and so follows the DOS font: 8 * 9 = 72 pixels.
    EXPECT_EQ(f.view->TabPixels(), 8 * 9);
    EXPECT_EQ(marks(), u"\u00B7\u00B6");
    EXPECT_TRUE(f.view->SetDOSMode(false));
    EXPECT_EQ(f.view->CurrentFont(), f.view->UserFont());
    EXPECT_EQ(f.view->CellWidth(), 8);
}

TEST(TextViewTest, LineNumberColumnHasRoomForEveryDigitOfTheLineCount) {
    Fixture f(Numbered(1300000));
    EXPECT_FALSE(f.view->SetLineNumbers(true));
    const int margin = 7 * 8 + 18; // seven digits
    EXPECT_EQ(f.view->Margin(), margin);
    EXPECT_TRUE(f.view->SetLineNumbers(true)); // already on: stays as it is
    EXPECT_EQ(f.view->Margin(), margin);
    // Lines count from 0 here, so 1234566 is the line shown as number 1234567.
    f.view->GotoPosition(1234566, 0);
    PaintList list = f.Paint();
    ASSERT_FALSE(list.marginLines.empty());
    // With a margin of 74 the dividing line stands at 66 and the numbers end at 58.
    EXPECT_EQ(list.marginLines[0].from.x, margin - 8);
    int32_t top = f.view->Scroller().yPos;
    bool shown = false;
    for (const TextRun& r : list.marginTexts) {
        EXPECT_EQ(r.x + static_cast<int>(r.text.size()) * 8, margin - 16); // right-aligned
        shown |= r.text == u"1234567";
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(list.marginTexts[0].text, U(std::to_string(top + 1)));
    // The text starts after the column.
    EXPECT_EQ(list.texts[0].x, margin);
    EXPECT_TRUE(f.view->SetLineNumbers(false));
    EXPECT_EQ(f.view->Margin(), 0);

    Fixture small(Store({"x"}));
    small.view->SetLineNumbers(true);
    EXPECT_EQ(small.view->Margin(), 6 * 8 + 18); // never fewer than six digits
    // Shorter numbers are filled with blanks on the left up to the six digits.
    EXPECT_EQ(small.Paint().marginTexts[0].text, u"     1");
    // New lines alone must widen the column; the setting is not touched again. 1000000 is the
    // first count with seven digits.
    small.view->SetLines(Numbered(1000000));
    EXPECT_EQ(small.view->Margin(), 7 * 8 + 18);
}

TEST(TextViewTest, HtmlTagsAreDrawnInTheTagColour) {
    Fixture f(Store({"ein <b>Wort</b>", "x > <i> y"}));
    f.view->SetHtmlTags(true, 0x0000FF);
    PaintList list = f.Paint();
    std::vector<std::pair<std::u16string, uint32_t>> row0, row1;
    for (const TextRun& r : list.texts) {
        // The end mark below two lines is drawn at y = 24, so neither row picks it up.
        if (r.y == 0) row0.push_back({r.text, r.colour});
        if (r.y == 16) row1.push_back({r.text, r.colour});
    }
    std::vector<std::pair<std::u16string, uint32_t>> expected0 = {
        {u"ein ", 0}, {u"<b>", 0xFF}, {u"Wort", 0}, {u"</b>", 0xFF}};
    EXPECT_EQ(row0, expected0);
    // With a lone ">" ahead of it, the "<i>" of the second line stays in the text colour.
    for (const auto& run : row1) EXPECT_EQ(run.second, 0u);
    // The tag keeps its place in the line.
    EXPECT_EQ(list.texts[1].x, 4 * 8);
}

struct ResultView : TextView {
    using TextView::TextView;
    // Lets a test choose the window kind. The tests call it before the lines are set or loaded.
    void MakeKind(int k) { SetKind(k); }
};

TEST(TextViewTest, EndMarkHalfALineBelowTheLastLineButNotInResultWindows) {
    Fixture f(Store({"a", "b"}));
    PaintList list = f.Paint();
    ASSERT_FALSE(list.texts.empty());
    EXPECT_EQ(list.texts.back().text, u"___");
    // The two lines end at 32. The mark's cell covers 24 to 40, so its bottom, where the
    // underscores lie, is 8 pixels below the text.
    EXPECT_EQ(list.texts.back().y, 2 * 16 - 8);

    FakeWindowHost host;
    WindowKindSettings settings;
    settings.font = std::make_shared<FakeMetrics>(8, 16, true);
    ResultView result(host, "Suche", settings);
    result.MakeKind(KindGrep);
    result.SetLines(Store({"a", "b"}));
    result.SetUp();
    PaintList grep;
    result.Paint(host.client, grep);
    for (const TextRun& r : grep.texts) EXPECT_NE(r.text, u"___");
}

TEST(TextViewTest, ArrowAndPageKeys) {
    Fixture f(Numbered(200));
    auto key = [&](KeyCode k, bool shift = false) { f.view->KeyDown(k, {shift, false, false}); };
    key(KeyCode::Up); // on line 0: nothing
    EXPECT_EQ(f.view->CaretLine(), 0);
    key(KeyCode::Left); // column 0 of line 0 stays
    EXPECT_EQ(f.view->CaretColumn(), 0);
    key(KeyCode::End);
    // "Zeile 0" has seven characters.
    EXPECT_EQ(f.view->CaretColumn(), 7);
    key(KeyCode::Right); // end of line: to the start of the next one
    EXPECT_EQ(f.view->CaretLine(), 1);
    EXPECT_EQ(f.view->CaretColumn(), 0);
    key(KeyCode::Left); // column 0: to the end of the previous one
    EXPECT_EQ(f.view->CaretLine(), 0);
    EXPECT_EQ(f.view->CaretColumn(), 7);

    // Cleared so that the tooltip count below covers the two page keys alone.
    f.host.notices.clear();
    key(KeyCode::PageDown);
    EXPECT_EQ(f.view->Scroller().yPos, 30);
    EXPECT_EQ(f.view->CaretLine(), 30);
    key(KeyCode::PageUp);
    EXPECT_EQ(f.view->Scroller().yPos, 0);
    EXPECT_EQ(f.view->CaretLine(), 0);
    EXPECT_EQ(f.host.Count(NotifyCloseTooltip), 1);
    key(KeyCode::End, true);
    key(KeyCode::Home, false);
    // Home without shift follows End with shift; the caret goes to column 0 although the key
    // before it extended a block.
    EXPECT_EQ(f.view->CaretColumn(), 0);
    // The frame learns the caret position (line and column from 1).
    ASSERT_FALSE(f.host.notices.empty());
    EXPECT_EQ(f.host.notices.back().code, NotifyCaretPosition);
    EXPECT_EQ(f.host.notices.back().notice.line, 1);
    EXPECT_EQ(f.host.notices.back().notice.column, 1);

    key(KeyCode::End, false);
    // With the second modifier, End goes to the end of the whole text instead of the line.
    f.view->KeyDown(KeyCode::End, {false, true, false});
    EXPECT_EQ(f.view->CaretLine(), 199);
    EXPECT_EQ(f.view->Scroller().yPos, 199 - 30);
    key(KeyCode::PageDown); // on the last page: caret stays on the last line
    EXPECT_EQ(f.view->CaretLine(), 199);
    // The page before started at 169, and 169 + 30 = 199: the last line itself may become the top
    // row.
    EXPECT_EQ(f.view->Scroller().yPos, 199);
}

TEST(TextViewTest, VerticalMovesKeepTheDisplayColumn) {
    Fixture f(Store({"\tx", "abcdefghijk", "ab"}));
    f.view->MoveCaretTo(1, 0, false); // after the tab: display column 8
    f.view->KeyDown(KeyCode::Down, {});
    EXPECT_EQ(f.view->CaretLine(), 1);
    // The move aims at display column 8, not at byte column 1 where the caret stood. In a line
    // without tabs both counts are the same.
    EXPECT_EQ(f.view->CaretColumn(), 8);
    f.view->KeyDown(KeyCode::Down, {});
    EXPECT_EQ(f.view->CaretColumn(), 2); // shorter line: its end
}

TEST(TextViewTest, LongLinesScrollHorizontallyToKeepTheCaretInView) {
    Fixture f(Store({std::string(300, 'x'), "kurz"}));
    // The host's caret is compared below, so the view takes the focus first.
    f.view->FocusIn();
    f.view->KeyDown(KeyCode::End, {});
    // Caret at 2400 px; right edge 800: x position (2400 - 800) / 8 + 100 / 4.
    EXPECT_EQ(f.view->Scroller().xPos, 200 + 25);
    // This leaves the caret at 600, a quarter of the window away from the right edge, so there is
    // room to go on typing without scrolling at once.
    EXPECT_EQ(f.view->CaretPixelPosition().x, 2400 - 225 * 8);
    EXPECT_EQ(f.host.caret, f.view->CaretPixelPosition());
    f.view->KeyDown(KeyCode::Down, {}); // end of the short line: back to the left
    // The end of "kurz" is at 4 * 8 = 32 pixels. The view scrolls back just far enough to put the
    // caret at its left edge.
    EXPECT_EQ(f.view->Scroller().xPos, 4);
    f.view->KeyDown(KeyCode::Home, {});
    EXPECT_EQ(f.view->Scroller().xPos, 0);
    // A line of tabs is wider than its bytes: the range grows to reach its end.
    Fixture tabs(Store({std::string(150, '\t') + "x"}));
    tabs.view->KeyDown(KeyCode::End, {});
    EXPECT_GT(tabs.view->TextWidth(), 151);
    // The caret is at 150 * 64 + 8 = 9608 pixels, which gives position 1101 + 25 = 1126. A range
    // of 151, the line's length in bytes, would stop far short of it.
    EXPECT_EQ(tabs.view->Scroller().xPos, (150 * 64 + 8 - 800) / 8 + 25);
    EXPECT_GE(tabs.view->CaretPixelPosition().x, 0);
    EXPECT_LT(tabs.view->CaretPixelPosition().x, 800);
}

TEST(TextViewTest, EveryColumnOfTheLongestLineIsReachableAndDrawn) {
    // 32000 bytes are 256000 pixels: far beyond a 16-bit coordinate.
    std::string longest(LineStore::MaxLineLength - 1, 'w');
    // A last character that occurs nowhere else shows whether the end of the line was really
    // painted.
    longest += 'Z';
    Fixture f(Store({longest, "kurz"}));
    f.view->FocusIn();
    f.view->KeyDown(KeyCode::End, {});
    EXPECT_EQ(f.host.beeps, 0);
    EXPECT_EQ(f.view->CaretColumn(), LineStore::MaxLineLength);
    Point caret = f.view->CaretPixelPosition();
    EXPECT_GE(caret.x, 0);
    EXPECT_LT(caret.x, 800);
    bool lastDrawn = false;
    // The painted run may start anywhere in the line, so the place of "Z" is worked out from the
    // run's own x and length. It must be the cell just before the caret.
    for (const TextRun& run : f.Paint().texts)
        if (run.y == 0 && !run.text.empty() && run.text.back() == u'Z')
            lastDrawn = run.x + static_cast<int>(run.text.size() - 1) * 8 == caret.x - 8;
    EXPECT_TRUE(lastDrawn);
    f.view->KeyDown(KeyCode::Left, {});
    EXPECT_EQ(f.view->CaretColumn(), LineStore::MaxLineLength - 1);
}

TEST(TextViewTest, DraggingAboveTheTopScrollsUpALineAStepAndStopsAtLineZero) {
    Fixture f(Numbered(100));
    f.view->GotoPosition(50, 0);
    f.view->ScrollToPosition(0, 5);
    f.view->LeftButtonDown({40, 5 * 16 + 4}, {});
    ASSERT_TRUE(f.host.autoScrolling);
    ASSERT_TRUE(f.host.captured);
    // -30 is almost two rows above the window, yet the view moves by one line only. Distance does
    // not speed up the scrolling.
    f.view->MouseMove({40, -30});
    EXPECT_EQ(f.view->CaretLine(), 4); // the row above the view, which scrolls into view
    EXPECT_EQ(f.view->Scroller().yPos, 4);
    // A step takes the pointer from the host, not from the last mouse move, so scrolling goes on
    // while the mouse is still.
    f.host.pointer = {40, -30};
    for (int step = 1; step <= 10; ++step) {
        f.view->AutoScrollStep();
        EXPECT_EQ(f.view->Scroller().yPos, std::max(0, 4 - step));
        EXPECT_EQ(f.view->CaretLine(), std::max(0, 4 - step));
    }
    EXPECT_EQ(f.view->CaretLine(), 0);
    f.view->LeftButtonUp({40, -30});
    EXPECT_FALSE(f.host.autoScrolling);
    EXPECT_FALSE(f.host.captured);
    EXPECT_FALSE(f.view->Selecting());
}

TEST(TextViewTest, DraggingSidewaysInAMaximisedWindowScrollsAColumnAStep) {
    Fixture f(Store({std::string(400, 'y')}));
    // At the edge of a maximised window the pointer cannot go further left, so x = 0 has to count
    // as outside. Both flags are set for this; clearing one of them below turns it off.
    f.host.maximised = f.host.parentMaximised = true;
    f.view->LeftButtonDown({100, 4}, {});
    f.host.pointer = {900, 4};
    f.view->AutoScrollStep();
    f.view->AutoScrollStep();
    EXPECT_EQ(f.view->Scroller().xPos, 2);
    // On the screen edge (x = 0) it scrolls left while it can.
    f.host.pointer = {0, 4};
    // Two steps use up the scrolled columns and the other three must stay at 0.
    for (int i = 0; i < 5; ++i) f.view->AutoScrollStep();
    EXPECT_EQ(f.view->Scroller().xPos, 0);
    // Not maximised, x = 0 is inside the window: no scrolling.
    f.host.maximised = false;
    f.view->ScrollToPosition(3, 0);
    f.view->AutoScrollStep();
    EXPECT_EQ(f.view->Scroller().xPos, 3);
}

TEST(TextViewTest, RepaintAfterAnEditCoversTheLineFromBeforeTheColumn) {
    Fixture f(Store({"abcdefgh", "x", "y"}));
    f.host.invalidated.clear();
    f.view->InvalidateFrom(0, 5, false);
    ASSERT_EQ(f.host.invalidated.size(), 1u);
    // The edit is at column 5 but the repaint starts two columns earlier, at 3 * 8 = 24, and runs
    // to the right edge. Without the last argument it covers that one row.
    EXPECT_EQ(f.host.invalidated[0], (Rect{3 * 8, 0, 800, 16}));
    f.host.invalidated.clear();
    f.view->InvalidateFrom(1, 0, true);
    EXPECT_EQ(f.host.invalidated[0].top, 16);
    // With the flag set, the lines below may have moved too, so the area reaches the bottom of the
    // client.
    EXPECT_EQ(f.host.invalidated[0].bottom, 480);
    f.host.invalidated.clear();
    // A line before the start of the text asks for no repaint.
    f.view->InvalidateFrom(-1, 0, true);
    EXPECT_TRUE(f.host.invalidated.empty());
}

TEST(TextViewTest, LoadTurnsStoreFailuresIntoCreationResults) {
    test::TempDir dir;
    test::WriteAll(dir / "ok.txt", "eins\r\nzweite Zeile\r\n");
    // The length is given because the string would otherwise end at the zero byte, the one that
    // makes this no text file.
    test::WriteAll(dir / "binary.dat", std::string("ab\0cd", 5));
    // "ok.txt" counts three lines because an empty one follows its last line end. "unbenannt", in
    // either case of letters, needs no file and starts with one empty line.
    struct Case {
        std::string title;
        bool loaded;
        CreationResult result;
        int32_t lines;
    } cases[] = {
        {dir / "ok.txt", true, CreationResult::Ok, 3},
        {dir / "missing.txt", false, CreationResult::FileMissing, 0},
        {dir / "binary.dat", false, CreationResult::NotTextFile, 0},
        {"unbenannt", true, CreationResult::Ok, 1},
        {"UNBENANNT", true, CreationResult::Ok, 1},
    };
    for (const Case& c : cases) {
        FakeWindowHost host;
        WindowKindSettings settings;
        settings.tabWidth = 1; // raised to 2
        // The creation result is shared by all views, so a failure from the case before must not
        // still be standing.
        ClearCreationResult();
        TextView view(host, c.title, settings);
        EXPECT_EQ(view.Load(settings), c.loaded) << c.title;
        EXPECT_EQ(view.LoadResult(), c.result) << c.title;
        EXPECT_EQ(CurrentCreationResult(), c.result) << c.title;
        EXPECT_EQ(view.LineCount(), c.lines) << c.title;
        if (c.loaded) {
            EXPECT_EQ(view.TabWidth(), 2);
        }
    }
    FakeWindowHost host;
    TextView view(host, dir / "ok.txt", {});
    ASSERT_TRUE(view.Load({}));
    // "zweite Zeile" has twelve characters.
    EXPECT_EQ(view.TextWidth(), 12); // the longest line is the horizontal range
}

TEST(TextViewTest, SaveWritesTheDocumentAndOnlySuccessRenamesTheWindow) {
    test::TempDir dir;
    test::WriteAll(dir / "alt.txt", "a\r\nb");
    FakeWindowHost host;
    ResultView view(host, dir / "alt.txt", {});
    view.MakeKind(KindText);
    ASSERT_TRUE(view.Load({}));
    view.SetUp();
    view.SetActive(true);

    EXPECT_FALSE(view.Save(dir / "nirgends/neu.txt", false, 0));
    EXPECT_EQ(view.LastSaveResult().messageId, 53);
    // A failed save must not leave the window under a name that has no file.
    EXPECT_EQ(view.GetTitle(), dir / "alt.txt");
    EXPECT_FALSE(view.Save(dir / "block.txt", true, 0)); // no block to save

    // Cleared so that the file notice counted below can come only from this save.
    host.notices.clear();
    ASSERT_TRUE(view.Save(dir / "neu.txt", false, 1));
    EXPECT_EQ(test::ReadAll(dir / "neu.txt"), "a\nb");
    EXPECT_EQ(view.GetTitle(), dir / "neu.txt");
    ASSERT_NE(view.GetFileInfo(), nullptr);
    // Kind 1 writes a single LF, so the new file has three bytes where the old one had four.
    EXPECT_EQ(view.GetFileInfo()->size, 3);
    EXPECT_EQ(host.Count(NotifyFileInfo), 1);
    EXPECT_EQ(test::ReadAll(dir / "alt.txt"), "a\r\nb");

    // The backup name is free to take: renaming replaces it in one step.
    test::WriteAll(dir / "neu.bak", "old");
    EXPECT_TRUE(view.RenameFile(dir / "neu.txt", dir / "neu.bak"));
    EXPECT_EQ(test::ReadAll(dir / "neu.bak"), "a\nb");
    // The source does not exist. The rename must fail without first removing the file that holds
    // the target name.
    EXPECT_FALSE(view.RenameFile(dir / "fehlt.txt", dir / "neu.bak"));
    EXPECT_EQ(test::ReadAll(dir / "neu.bak"), "a\nb");
}

struct PrintedLines : PrintSink {
    std::vector<std::string> lines;
    // The line is only a view, so the text is copied into a string that outlasts the call.
    void PrintLine(std::string_view line) override { lines.emplace_back(line); }
};

TEST(TextViewTest, EmitLinesHandsTheRangeToThePrinter) {
    Fixture f(Store({"a", "", "c", "d"}));
    EXPECT_FALSE(f.view->EmitLines(nullptr, PrintRange::Document, 0, 0));
    // Both ends of a line range are included, and an end past the text is cut to the last line. A
    // whole document ignores the two numbers, empty lines are printed too, and marked lines
    // without a block print nothing but still succeed.
    struct Case {
        PrintRange range;
        int32_t first, last;
        std::vector<std::string> lines;
    } cases[] = {
        {PrintRange::Document, 0, 0, {"a", "", "c", "d"}},
        {PrintRange::LineRange, 1, 2, {"", "c"}},
        {PrintRange::LineRange, 2, 99, {"c", "d"}},
        {PrintRange::MarkedLines, 0, 3, {}}, // no block
    };
    for (const Case& c : cases) {
        PrintedLines printed;
        EXPECT_TRUE(f.view->EmitLines(&printed, c.range, c.first, c.last));
        EXPECT_EQ(printed.lines, c.lines) << static_cast<int>(c.range) << " " << c.first;
    }
    FakeWindowHost host;
    ResultView result(host, "Suche", {});
    result.MakeKind(KindGrep);
    result.SetLines(Store({"*  /a/b.txt", "+  12: Treffer", "ohne"}));
    PrintedLines printed;
    result.EmitLines(&printed, PrintRange::Document, 0, 0);
    // A result window prints its lines without the three leading characters, "*  " or "+  ". A
    // line without such a mark, like "ohne", comes out whole.
    EXPECT_EQ(printed.lines, (std::vector<std::string>{"/a/b.txt", "12: Treffer", "ohne"}));
}

} // namespace
} // namespace tarquel
