#include "print/PagePrinter.h"

#include "base/Progress.h"
#include "base/Utf8.h"
#include "print/PageSurface.h"

#include <algorithm>
#include <cstdio>

namespace tarquel {

namespace {
constexpr char FormFeed = '\f';
}

PagePrinter::PagePrinter(PageSurface& surface, const PageLayout& layout, const PageSetup& setup,
                         Progress* progress)
    : surface(surface), layout(layout), setup(setup), progress(progress),
      numberLines(setup.printLineNumbers != 0 && setup.lineNumberBase >= 0) {
    if (numberLines) lineCounter = setup.lineNumberBase;
}

void PagePrinter::StartDoc(std::string_view path, const LocalTime& now) {
    header = ExpandTemplate(setup.headerTemplate, path, now);
    footer = ExpandTemplate(setup.footerTemplate, path, now);
}

void PagePrinter::BeginPage() {
    ++pageNumber;
    surface.BeginPage();
    DrawTemplate(header, layout.gap);
}

void PagePrinter::NewPage() {
    if (aborted) return;
    DrawTemplate(footer, layout.pageHeight - 1 - layout.lineHeight - layout.gap);
    surface.EndPage();
    ++pagesEnded;
    lineOnPage = 0;
}

void PagePrinter::EndDoc() {
    if (aborted) return;
    if (lineOnPage > 0) {
        NewPage();
    } else if (pagesEnded == 0) {
        BeginPage();
        NewPage();
    }
}

void PagePrinter::DrawTemplate(const ExpandedTemplate& line, int y) {
    if (line.Empty()) return;
    std::string text = line.ForPage(pageNumber);
    // Centred on the whole printable width, not between the margins.
    int x = std::max(0, (layout.pageWidth - surface.LabelWidth(text)) / 2);
    surface.DrawLabel(x, y, text);
}

void PagePrinter::PrintLine(std::string_view text) {
    if (aborted) return;
    if (progress && !progress->Step(++linesTaken, expectedLines)) {
        aborted = true;
        return;
    }
    if (lineOnPage == 0) BeginPage();
    ++lineCounter;
    ++lineOnPage;
    // Each leading form feed ends the page; the rest of the line is the first
    // line of the page after it and keeps its one line number.
    while (!text.empty() && text.front() == FormFeed) {
        NewPage();
        ++lineOnPage;
        BeginPage();
        text.remove_prefix(1);
    }
    size_t prefixLength = 0;
    if (numberLines) {
        char digits[24];
        int n = std::snprintf(digits, sizeof digits, "%6ld: ", static_cast<long>(lineCounter));
        numbered.assign(digits, static_cast<size_t>(n));
        numbered.append(text);
        prefixLength = static_cast<size_t>(n);
        text = numbered;
    }
    if (!text.empty()) DrawWrapped(text, prefixLength);
    if (lineOnPage >= layout.linesPerPage) NewPage();
}

void PagePrinter::DrawWrapped(std::string_view text, size_t prefixLength) {
    const int* advances = surface.ByteAdvances();
    const int origin = layout.leftMargin;
    const int rowWidth = std::max(1, layout.pageWidth - layout.leftMargin);
    // Continuation rows start under the text, not under the line number,
    // unless the number leaves no room.
    int indent = 0;
    for (size_t i = 0; i < prefixLength; ++i)
        indent += advances[static_cast<unsigned char>(text[i])];
    if (indent * 2 > rowWidth) indent = 0;

    int x = 0;           // position of the next byte in the unwrapped line
    int rowStart = 0;    // unwrapped position drawn at the row's left end
    int rowLeft = 0;     // where the row's left end is on the page, from origin
    size_t runStart = 0; // first byte of the run not drawn yet
    int runX = 0;
    bool rowHasText = false;
    auto flush = [&](size_t end) {
        if (end > runStart)
            surface.DrawBytes(origin + rowLeft + (runX - rowStart), RowY(),
                              text.substr(runStart, end - runStart));
    };
    auto nextRow = [&](int at) {
        if (lineOnPage >= layout.linesPerPage) NewPage();
        if (lineOnPage == 0) BeginPage();
        ++lineOnPage;
        rowStart = at;
        rowLeft = indent;
        rowHasText = false;
    };
    // A UTF-8 line is measured by characters: a row never ends inside one.
    const bool utf8 = surface.DecodesUtf8();
    size_t length = 1; // bytes of the character at i
    for (size_t i = 0; i < text.size(); i += length) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int end;
        length = 1;
        if (c == '\t') {
            // One tab stop every tabStopPixels from the line's origin.
            end = (x / layout.tabStopPixels + 1) * layout.tabStopPixels;
        } else if (utf8 && c >= 0x80) {
            Utf8Char ch = DecodeUtf8(text, i);
            length = static_cast<size_t>(ch.length);
            end = x + surface.CharAdvance(ch.codePoint);
        } else {
            end = x + advances[c];
        }
        if (rowHasText && end > x && rowLeft + (end - rowStart) > rowWidth) {
            flush(i);
            nextRow(c == '\t' ? end : x);
            runStart = c == '\t' ? i + 1 : i;
            runX = c == '\t' ? end : x;
            x = end;
            if (c != '\t') rowHasText = true;
            continue;
        }
        if (c == '\t') {
            flush(i);
            runStart = i + 1;
            runX = end;
        }
        rowHasText = true;
        x = end;
    }
    flush(text.size());
}

std::string SpoolerName(std::string_view path) {
    if (path.size() < 32) return std::string(path);
    size_t slash = path.find_last_of('/');
    std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (part.size() < 32) return std::string(part);
    size_t cut = 31;
    while (cut > 0 && (static_cast<unsigned char>(part[cut]) & 0xC0) == 0x80) --cut;
    return std::string(part.substr(0, cut));
}

} // namespace tarquel
