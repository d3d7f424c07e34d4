/*
 * Feeds lines to a PagePrinter that draws on a recording surface, then compares the texts and
 * positions found on the pages. Job joins the two and starts the document in its constructor, so a
 * test goes straight to PrintLine and, where the end of the job matters, to EndDoc. PageText joins
 * the drawn texts of a page with "|" and puts header and footer in brackets. A character is 10
 * pixels wide, so a row holds 40 of them.
 */
#include "print/PagePrinter.h"

#include "RecordingSurface.h"
#include "fakes/ScriptedProgress.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// A page 400 pixels wide (40 bytes) with rows of 10 pixels.
PageLayout SmallPage(int linesPerPage) {
    // linesPerPage is set directly and not worked out from the height; the height of 1000 matters
    // for the place of the footer. A tab stop of 40 pixels is four characters.
    PageLayout page;
    page.pageWidth = 400;
    page.pageHeight = 1000;
    page.lineHeight = 10;
    page.charWidth = 10;
    page.gap = 5;
    page.topMargin = 20;
    page.linesPerPage = linesPerPage;
    page.tabStopPixels = 40;
    return page;
}

// An empty template leaves that header or footer out. &S becomes the page number and &N the file
// name without its folder.
PageSetup WithTemplates(std::string header, std::string footer) {
    PageSetup setup;
    setup.headerTemplate = std::move(header);
    setup.footerTemplate = std::move(footer);
    return setup;
}

struct Job {
    explicit Job(int linesPerPage, const PageSetup& setup = PageSetup(),
                 Progress* progress = nullptr)
        : printer(surface, SmallPage(linesPerPage), setup, progress) {
        printer.StartDoc("/tmp/brief.txt", {1996, 3, 5, 9, 5});
    }
    RecordingSurface surface;
    PagePrinter printer;
};

TEST(PagePrinter, BreaksPagesAndPrintsHeaderAndFooterOnEach) {
    PageSetup setup = WithTemplates("Seite &S", "&N");
    Job job(2, setup);
    for (const char* line : {"a", "b", "c"}) job.printer.PrintLine(line);
    // The second page holds only one of its two lines, so it is EndDoc that finishes it with its
    // footer.
    job.printer.EndDoc();
    ASSERT_EQ(job.surface.pages.size(), 2u);
    EXPECT_EQ(job.surface.ended, 2);
    EXPECT_EQ(job.surface.PageText(0), "[Seite 1]|a|b|[brief.txt]");
    EXPECT_EQ(job.surface.PageText(1), "[Seite 2]|c|[brief.txt]");
    const auto& first = job.surface.pages[0];
    // Header at the gap, centred; lines from the top margin; footer above the bottom.
    EXPECT_EQ(first[0].y, 5);
    // "Seite 1" has 7 characters, so it is 70 pixels wide and starts at 165.
    EXPECT_EQ(first[0].x, (400 - 70) / 2);
    EXPECT_EQ(first[1].y, 20);
    EXPECT_EQ(first[2].y, 30);
    // Counted up from the last pixel row, less one line and the gap: 984.
    EXPECT_EQ(first[3].y, 1000 - 1 - 10 - 5);
}

// A page is broken when a further line needs room, not when the last row fills up. An empty job
// still gets a page, with its footer.
TEST(PagePrinter, AFullLastPageGetsNoExtraSheetAndAnEmptyJobOnePage) {
    Job full(2);
    full.printer.PrintLine("a");
    full.printer.PrintLine("b");
    full.printer.EndDoc();
    EXPECT_EQ(full.surface.pages.size(), 1u);
    EXPECT_EQ(full.printer.PagesPrinted(), 1);

    PageSetup setup = WithTemplates("", "&S");
    Job empty(2, setup);
    empty.printer.EndDoc();
    ASSERT_EQ(empty.surface.pages.size(), 1u);
    EXPECT_EQ(empty.surface.PageText(0), "[1]");
}

TEST(PagePrinter, LineNumbersStartAfterTheBase) {
    PageSetup setup;
    setup.printLineNumbers = 1;
    // The base is the number before the first line: 9 + 1 gives 10. The number is padded to six
    // places, and an empty line uses one up too.
    setup.lineNumberBase = 9; // a line range 10 to 12
    Job job(10, setup);
    for (const char* line : {"x", "", "z"}) job.printer.PrintLine(line);
    job.printer.EndDoc();
    EXPECT_EQ(job.surface.PageText(0), "    10: x|    11: |    12: z");

    // A base of -1 turns the numbers off although printLineNumbers is still set.
    setup.lineNumberBase = -1; // the hex window
    Job hex(10, setup);
    hex.printer.PrintLine("00000000: 41");
    EXPECT_EQ(hex.surface.PageText(0), "00000000: 41");
}

TEST(PagePrinter, LeadingFormFeedsEndPagesAndTheLineKeepsItsNumber) {
    PageSetup setup = WithTemplates("&S", "");
    setup.printLineNumbers = 1;
    Job job(10, setup);
    job.printer.PrintLine("eins");
    // The first form feed ends page 1, the second ends page 2 with nothing but its header. Neither
    // counts as a line, so "zwei" is number 2.
    job.printer.PrintLine("\f\fzwei");
    job.printer.PrintLine("drei");
    job.printer.EndDoc();
    ASSERT_EQ(job.surface.pages.size(), 3u);
    EXPECT_EQ(job.surface.PageText(0), "[1]|     1: eins");
    EXPECT_EQ(job.surface.PageText(1), "[2]"); // only header (and footer)
    EXPECT_EQ(job.surface.PageText(2), "[3]|     2: zwei|     3: drei");
    EXPECT_EQ(job.surface.pages[2][1].y, 20); // first row of its page
}

TEST(PagePrinter, TabsGoToTheNextStopFromTheLineOrigin) {
    Job job(10);
    // "ab" ends at 20 and the tab leads to 40; "c" ends at 50, and its two tabs lead to 80 and
    // then 120. Tabs themselves draw nothing, which leaves three pieces.
    job.printer.PrintLine("ab\tc\t\td");
    const auto& page = job.surface.pages[0];
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0].text, "ab");
    EXPECT_EQ(page[0].x, 0);
    EXPECT_EQ(page[1].text, "c");
    EXPECT_EQ(page[1].x, 40);
    EXPECT_EQ(page[2].text, "d");
    EXPECT_EQ(page[2].x, 120);
}

TEST(PagePrinter, WideLinesWrapUnderTheTextAndAcrossPages) {
    PageSetup setup;
    setup.printLineNumbers = 1;
    Job job(2, setup);
    // 8 bytes of number, then 80 bytes: 32 on the first row, 32 and 16 below.
    std::string line(32, 'a');
    line += std::string(32, 'b');
    line += std::string(16, 'c');
    job.printer.PrintLine(line);
    // The long line took three rows but only one number, so this one is number 2.
    job.printer.PrintLine("next");
    job.printer.EndDoc();
    ASSERT_EQ(job.surface.pages.size(), 2u);
    const auto& first = job.surface.pages[0];
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].text, "     1: " + std::string(32, 'a'));
    EXPECT_EQ(first[1].text, std::string(32, 'b'));
    EXPECT_EQ(first[1].x, 80); // under the text, not under the number
    EXPECT_EQ(first[1].y, 30);
    const auto& second = job.surface.pages[1];
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].text, std::string(16, 'c'));
    EXPECT_EQ(second[0].y, 20);
    EXPECT_EQ(second[1].text, "     2: next");
    EXPECT_EQ(second[1].y, 30);
}

// A UTF-8 window's line wraps by characters and cells: no row ends inside
// a character, a wide one takes two cells, a combining mark stays with its
// letter.
TEST(PagePrinter, Utf8LinesWrapByCharactersAndCells) {
    PageSetup setup;
    setup.printLineNumbers = 1;
    Job job(10, setup);
    // Set after Job has already started the document, so it must take effect when the line is
    // printed.
    job.surface.utf8 = true;
    // 8 cells of number, then 20 "ä" (40 bytes), 10 "日" (20 cells), "e" + acute.
    std::string umlauts;
    for (int i = 0; i < 20; ++i) umlauts += "\xC3\xA4";
    std::string wide;
    for (int i = 0; i < 10; ++i) wide += "\xE6\x97\xA5";
    job.printer.PrintLine(umlauts + wide + "xe\xCC\x81");
    job.printer.EndDoc();
    std::vector<std::string> rows;
    for (const DrawnText& d : job.surface.pages.at(0)) rows.push_back(d.text);
    // 18 bytes are six characters of three bytes. The other four fill 8 cells of the next row,
    // before the "x" and the accented "e".
    std::string first = umlauts + wide.substr(0, 18); // 8 + 20 + 12 cells: 40
    EXPECT_EQ(rows, (std::vector<std::string>{"     1: " + first, wide.substr(18) + "xe\xCC\x81"}));
}

TEST(PagePrinter, AbbruchDropsTheRestOfTheJob) {
    // The job stops at the third line: "a" and "b" stay drawn, "c" and "d" are dropped. The page
    // is not ended, even though EndDoc is still called.
    ScriptedProgress progress(3);
    Job job(10, {}, &progress);
    for (const char* line : {"a", "b", "c", "d"}) job.printer.PrintLine(line);
    job.printer.EndDoc();
    EXPECT_TRUE(job.printer.Aborted());
    EXPECT_EQ(job.surface.PageText(0), "a|b");
    EXPECT_EQ(job.surface.ended, 0);
}

TEST(PagePrinter, SpoolerName) {
    EXPECT_EQ(SpoolerName("/tmp/brief.txt"), "/tmp/brief.txt");
    // This path has 42 characters, too many for a spooler name, so only its last part is used. A
    // last part that is itself too long is cut to its first 31 characters.
    std::string deep = "/home/anna/projekte/2026/kunden/" + std::string(10, 'a');
    EXPECT_EQ(SpoolerName(deep), std::string(10, 'a'));
    std::string longPart = std::string(40, 'b');
    EXPECT_EQ(SpoolerName("/x/" + longPart), std::string(31, 'b'));
}

} // namespace
} // namespace tarquel
