// Pages from arbitrary lines and layouts: every row lies inside the page
// between the margins, pages begin and end in pairs, and the bytes drawn are
// the lines' bytes in order (tabs and leading form feeds aside), so wrapping
// neither loses nor repeats text and always makes progress.
#include "print/PagePrinter.h"
#include "print/PageSurface.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tarquel;

namespace {

// Stands in for the printer and aborts on the first call that breaks a rule. The bytes of all
// pages go into one string, so text lost or repeated at a page break shows up as well.
class CheckingSurface final : public PageSurface {
public:
    explicit CheckingSurface(const PageLayout& layout) : layout(layout) {
        // Widths run from 1 to 13 and differ between neighbouring bytes (byte 0 is 1 wide, byte 1
        // is 6, byte 2 is 11), so wrapping by character count would overrun the width.
        for (int b = 0; b < 256; ++b) advances[b] = 1 + (b * 5) % 13;
    }
    void BeginPage() override {
        if (open) std::abort();
        open = true;
    }
    void EndPage() override {
        if (!open) std::abort();
        open = false;
    }
    void DrawBytes(int x, int y, std::string_view bytes) override {
        if (!open || bytes.empty()) std::abort();
        int width = 0;
        for (char c : bytes) width += advances[static_cast<unsigned char>(c)];
        // The text area may be 1 pixel wide and a byte up to 13, so a lone byte may stick out;
        // otherwise such a line could never advance.
        bool single = bytes.size() == 1;
        if (x < layout.leftMargin || (!single && x + width > layout.pageWidth)) std::abort();
        if (y < layout.topMargin || y >= layout.topMargin + layout.linesPerPage * layout.lineHeight)
            std::abort();
        drawn.append(bytes);
    }
    const int* ByteAdvances() const override { return advances; }
    // Label text stays out of the drawn bytes, so headers and footers do not disturb the final
    // comparison.
    void DrawLabel(int, int, const std::string&) override {
        if (!open) std::abort();
    }
    int LabelWidth(const std::string& utf8) const override { return static_cast<int>(utf8.size()); }

    PageLayout layout;
    int advances[256];
    bool open = false;
    std::string drawn;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    PageLayout layout;
    layout.lineHeight = 1 + data[0] % 20;
    layout.linesPerPage = 1 + data[1] % 10;
    layout.leftMargin = data[2] % 50;
    // Leaves 1 to 120 pixels for text, never zero.
    layout.pageWidth = layout.leftMargin + 1 + data[3] % 120;
    layout.topMargin = 3;
    layout.pageHeight = layout.topMargin + (layout.linesPerPage + 1) * layout.lineHeight + 10;
    layout.tabStopPixels = 1 + data[3] % 17;
    PageSetup setup;
    setup.printLineNumbers = data[0] & 1;
    setup.headerTemplate = data[1] & 1 ? "&S" : "";
    setup.footerTemplate = data[1] & 2 ? "&N" : "";
    CheckingSurface surface(layout);
    PagePrinter pages(surface, layout, setup);
    pages.StartDoc("/f", LocalTime{});

    std::string_view input(reinterpret_cast<const char*>(data + 4), size - 4);
    std::string expected;
    size_t lines = 0;
    while (!input.empty() && lines < 2000) {
        size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        // A final newline adds no empty line: "a\n" is one line.
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        pages.PrintLine(line);
        ++lines;
        while (!line.empty() && line.front() == '\f') line.remove_prefix(1);
        if (setup.printLineNumbers) {
            char digits[24];
            std::snprintf(digits, sizeof digits, "%6ld: ", static_cast<long>(lines));
            expected += digits;
        }
        expected.append(line);
    }
    pages.EndDoc();
    if (surface.open) std::abort();
    std::string withoutTabs;
    // Tabs only move the position and are never drawn; form feeds inside a line stay expected.
    for (char c : expected)
        if (c != '\t') withoutTabs += c;
    if (surface.drawn != withoutTabs) std::abort();
    return 0;
}
