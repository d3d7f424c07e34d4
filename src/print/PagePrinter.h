// Turns the lines a document window hands over into pages: header and footer
// lines, optional line numbers, tabs, page breaks at the page's last line and
// at form feeds, and lines wider than the page wrapped onto further rows, so
// that no printed text is lost. It draws through a PageSurface and reports
// each line to a Progress whose "Abbruch" ends the job: the lines after it
// are taken and dropped.
#pragma once

#include "base/Clock.h"
#include "print/PageLayout.h"
#include "print/PageTemplate.h"
#include "settings/PageSetup.h"
#include "text/PrintSink.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarquel {

class PageSurface;
class Progress;

class PagePrinter final : public PrintSink {
public:
    // setup is copied; line numbers are printed when its printLineNumbers is
    // set and its lineNumberBase is not negative, starting at base + 1.
    PagePrinter(PageSurface& surface, const PageLayout& layout, const PageSetup& setup,
                Progress* progress = nullptr);

    // Expands the header and footer for the document at path (date and time
    // are read now).
    void StartDoc(std::string_view path, const LocalTime& now);
    void PrintLine(std::string_view line) override;
    // Prints the footer and ends the page.
    void NewPage();
    // Ends the last page when it has begun; a job that printed nothing gets
    // one page with its header and footer, so that it is never empty.
    void EndDoc();

    // How many lines the window is going to hand over (for the progress).
    void ExpectLines(int64_t count) { expectedLines = count; }
    bool Aborted() const { return aborted; }
    int PagesPrinted() const { return pagesEnded; }
    int32_t LineCounter() const { return lineCounter; }
    const PageLayout& Layout() const { return layout; }

private:
    void BeginPage();
    void DrawTemplate(const ExpandedTemplate& line, int y);
    // Draws text (a numbered line: its first prefixLength bytes are the
    // number) on as many rows as it needs.
    void DrawWrapped(std::string_view text, size_t prefixLength);
    int RowY() const { return (lineOnPage - 1) * layout.lineHeight + layout.topMargin; }

    PageSurface& surface;
    PageLayout layout;
    PageSetup setup;
    Progress* progress;
    bool numberLines;
    int32_t lineCounter = 0; // last line number printed
    int pageNumber = 0;      // current page, from 1
    int lineOnPage = 0;      // rows used on the current page, 0 = page not begun
    int pagesEnded = 0;
    ExpandedTemplate header;
    ExpandedTemplate footer;
    int64_t linesTaken = 0;
    int64_t expectedLines = 0;
    bool aborted = false;
    std::string numbered; // reused buffer for a line with its number
};

// The job name given to the spooler for a document: the path when it is
// shorter than 32 characters, else its part after the last "/" when that
// is, else the first 31 characters of that part.
std::string SpoolerName(std::string_view path);

} // namespace tarquel
