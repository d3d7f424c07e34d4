#include "grep/GrepWindow.h"
#include "base/CodePage.h"
#include "base/WorkerPool.h"
#include "grep/GrepLines.h"
#include "grep/GrepMonitor.h"
#include "search/SearchOptions.h"
#include "search/SearchProposal.h"
#include "search/TextFinder.h"
#include "text/LineStore.h"

#include "base/WindowKind.h"
#include "fakes/FakeClipboard.h"
#include "fakes/FakeWindowHost.h"
#include "fakes/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace tarquel {
namespace {

using testing::FakeMetrics;
using testing::FakeWindowHost;

struct ResultWindow {
    test::TempDir dir;
    FakeWindowHost host;
    WindowKindSettings kindSettings;
    GrepSettings settings;
    std::unique_ptr<GrepWindow> window;
    std::vector<HitRequest> opened;

    ResultWindow() {
        test::WriteAll(dir.path / "a.txt", "eins\r\nzwei Kuckuck\r\n");
        test::WriteAll(dir.path / "b.bin", std::string("\0\0\0\0\0Kuckuck", 12));
        settings.searchDirectories = {dir.path.string()};
        settings.searchText = "Kuckuck";
        settings.fileSpecs = "*.txt;*.bin";
        kindSettings.font = std::make_shared<FakeMetrics>(8, 16, true);
        kindSettings.textColour = 0x000000;
        kindSettings.extraColour = 0x0000FF;
        window = std::make_unique<GrepWindow>(host, settings, kindSettings);
        GrepMonitor quiet;
        WorkerPool pool(2);
        EXPECT_EQ(window->RunSearch(quiet, pool).code, GrepFoundSomething);
        window->SetUp();
        window->SetActive(true);
        window->ClientResized(host.client.Width(), host.client.Height());
        window->SetHitHandler([this](const HitRequest& r) { opened.push_back(r); });
    }
    int32_t LineOf(std::string_view prefix) const {
        for (int32_t n = 0; n < window->LineCount(); ++n)
            if (window->LineText(n).substr(0, prefix.size()) == prefix) return n;
        return -1;
    }
};

TEST(GrepWindow, LinesLeadToTheirFileAndPosition) {
    ResultWindow r;
    EXPECT_EQ(r.window->Kind(), KindGrep);
    EXPECT_EQ(r.window->GetTitle(), "Grep: \"Kuckuck\"");
    HitRequest request;
    ASSERT_TRUE(r.window->RequestForLine(r.LineOf("     2: "), false, request));
    EXPECT_EQ(request.file, (r.dir.path / "a.txt").string());
    EXPECT_FALSE(request.hexEditor);
    EXPECT_EQ(request.position, 1);
    ASSERT_TRUE(r.window->RequestForLine(r.LineOf("x00000005: "), false, request));
    EXPECT_EQ(request.file, (r.dir.path / "b.bin").string());
    EXPECT_TRUE(request.hexEditor);
    EXPECT_EQ(request.position, 5);
    EXPECT_EQ(request.markLength, 7);
    ASSERT_TRUE(r.window->RequestForLine(r.LineOf("-  "), true, request));
    EXPECT_EQ(request.position, -1);
    EXPECT_TRUE(request.startAssociated);
}

// The caption cuts a title of more than 40 characters after 38 (UTF-8
// characters); the document title stays whole.
TEST(GrepWindow, ALongTitleIsCutInTheCaption) {
    FakeWindowHost host;
    WindowKindSettings kindSettings;
    kindSettings.font = std::make_shared<FakeMetrics>(8, 16, true);
    const std::pair<std::string, std::string> cases[] = {
        {"12345678901234567890123456789012", "Grep: \"12345678901234567890123456789012\""},
        {"123456789012345678901234567890123", "Grep: \"1234567890123456789012345678901..."},
        {"\xC3\xA4"
         "234567890123456789012345678901234",
         "Grep: \"\xC3\xA4"
         "234567890123456789012345678901..."},
    };
    for (const auto& [text, caption] : cases) {
        GrepSettings settings;
        settings.typedSearchText = text;
        size_t lacking = 0;
        settings.searchText = Utf8ToCodePage(text, false, lacking);
        GrepWindow window(host, settings, kindSettings);
        EXPECT_EQ(window.DisplayTitle(), caption) << text;
        EXPECT_EQ(window.GetTitle(), "Grep: \"" + text + "\"");
    }
}

TEST(GrepWindow, ListModeMovesTheHighlightAndEnterOpens) {
    ResultWindow r;
    ASSERT_TRUE(r.window->ListMode());
    int32_t target = r.LineOf("     2: ");
    for (int32_t n = 0; n < target; ++n) r.window->KeyDown(KeyCode::Down, {});
    EXPECT_EQ(r.window->CaretLine(), target);
    EXPECT_EQ(r.window->CaretColumn(), 0);
    r.window->KeyDown(KeyCode::Return, {});
    ASSERT_EQ(r.opened.size(), 1u);
    EXPECT_EQ(r.opened[0].position, 1);
    // Edit mode: Enter no longer opens.
    r.window->Command(136);
    EXPECT_FALSE(r.window->ListMode());
    EXPECT_EQ(r.window->WindowStatus().mode, 1);
    EXPECT_EQ(r.window->WindowStatus().fileCount, 2);
    EXPECT_EQ(r.window->WindowStatus().hitCount, 2);
}

// Edit mode is a text view to mark and copy: Shift and the keys, the
// mouse, select all and a mark range; a copy leaves out the prefix of file
// lines. List mode marks nothing.
TEST(GrepWindow, EditModeMarksAndCopiesWithoutTheFilePrefix) {
    ResultWindow r;
    FakeClipboard clipboard;
    const std::string a = (r.dir.path / "a.txt").string();
    r.window->KeyDown(KeyCode::Down, {true, false, false});
    EXPECT_FALSE(r.window->HasBlock());
    r.window->Command(136); // edit mode
    r.window->GotoStart(false);
    r.window->KeyDown(KeyCode::Down, {true, false, false});
    r.window->KeyDown(KeyCode::Down, {true, false, false});
    ASSERT_TRUE(r.window->HasBlock());
    ASSERT_TRUE(r.window->Copy());
    EXPECT_EQ(clipboard.text, a + "\r\n     2: zwei Kuckuck\r\n");
    PaintList list;
    r.window->Paint(r.host.client, list);
    EXPECT_FALSE(list.inversions.empty()); // the block is drawn

    r.window->MarkRange(14, 20, 2, 2); // "Kuckuck" of the hit line
    ASSERT_TRUE(r.window->Copy());
    EXPECT_EQ(clipboard.text, "Kuckuck");

    r.window->SelectAll();
    ASSERT_TRUE(r.window->Copy());
    EXPECT_EQ(clipboard.text.substr(0, a.size()), a);
    EXPECT_NE(clipboard.text.find("x00000005: "), std::string::npos);

    // The mouse: press on the hit line's start, drag to its eighth column.
    const int row = r.LineOf("     2: ");
    r.window->LeftButtonDown({r.window->Margin() + 1, row * 16 + 4}, {});
    r.window->MouseMove({r.window->Margin() + 8 * 8 + 1, row * 16 + 4});
    r.window->LeftButtonUp({r.window->Margin() + 8 * 8 + 1, row * 16 + 4});
    ASSERT_TRUE(r.window->Copy());
    EXPECT_EQ(clipboard.text, "     2: ");

    r.window->Command(136); // back to list mode: the block goes
    EXPECT_FALSE(r.window->HasBlock());
}

// In edit mode a search of the marked text keeps to the block, as in the
// text editor; the proposal is the word at the caret.
TEST(GrepWindow, FindInMarkedTextKeepsToTheBlock) {
    InstallTextFinder();
    ResultWindow r;
    r.window->Command(136); // edit mode
    const int32_t byteHit = r.LineOf("x00000005: ");
    ASSERT_GT(byteHit, r.LineOf("     2: "));
    // From the byte file's line to the end of its hit line.
    r.window->MoveCaretTo(0, byteHit - 1, false);
    r.window->MoveCaretTo(static_cast<int>(r.window->LineText(byteHit).size()), byteHit, true);
    SearchOptions options;
    PrepareSearch(options, *r.window, r.window.get());
    EXPECT_TRUE(options.markedTextOnly);
    options.searchText = "Kuckuck";
    ASSERT_TRUE(r.window->Find(options));
    EXPECT_EQ(r.window->CaretLine(), byteHit);
    EXPECT_FALSE(r.window->FindNext());
}

// A UTF-8 name is shown (and printed, and copied) by its characters in the
// window's set, and opened by its bytes; a name that is not UTF-8 stays
// as its bytes.
TEST(GrepWindow, Utf8NamesShowAsTheirCharactersAndOpenByTheirBytes) {
    test::TempDir dir;
    const std::string folder = "Gr\xC3\xB6\xC3\x9F"
                               "e"; // Größe
    const std::string file = "\xC3\x9C"
                             "bung \xE6\x97\xA5.txt"; // Übung 日.txt
    std::filesystem::create_directories(dir.path / folder);
    test::WriteAll(dir.path / folder / file, "Kuckuck\n");
    test::WriteAll(dir.path / "n\xE4me.txt", "Kuckuck\n");
    FakeWindowHost host;
    WindowKindSettings kindSettings;
    kindSettings.font = std::make_shared<FakeMetrics>(8, 16, true);
    GrepSettings settings;
    settings.searchDirectories = {dir.path.string()};
    settings.searchText = "Kuckuck";
    settings.fileSpecs = "*.txt";
    settings.subdirectories = true;
    GrepWindow window(host, settings, kindSettings);
    GrepMonitor quiet;
    WorkerPool pool(3);
    ASSERT_EQ(window.RunSearch(quiet, pool).code, GrepFoundSomething);
    std::map<std::string, std::string> opened; // shown line -> file opened
    for (int32_t n = 0; n < window.LineCount(); ++n) {
        HitRequest request;
        if (IsFileLine(window.LineText(n)) && window.RequestForLine(n, false, request))
            opened[std::string(window.LineText(n))] = request.file;
    }
    const std::string base = dir.path.string() + "/";
    EXPECT_EQ(opened, (std::map<std::string, std::string>{
                          {"-  " + base +
                               "Gr\xF6\xDF"
                               "e/\xDC"
                               "bung \xA4.txt",
                           base + folder + "/" + file},
                          {"-  " + base + "n\xE4me.txt", base + "n\xE4me.txt"}}));
}

TEST(GrepWindow, HitsAreDrawnInTheHitColour) {
    ResultWindow r;
    PaintList list;
    list.clip = r.host.client;
    int32_t line = r.LineOf("     2: ");
    r.window->DrawLine(list, r.window->LineText(line), line, 0, 0,
                       static_cast<int>(r.window->LineText(line).size()));
    bool coloured = false;
    for (const TextRun& run : list.texts)
        coloured = coloured || run.colour == r.window->ExtraColour();
    EXPECT_TRUE(coloured);
}

} // namespace
} // namespace tarquel
