// Tab expansion and tag colouring of one line against plain recomputations:
// extents walk stop by stop, the column at a pixel is the smallest count
// reaching it, byte and display columns invert each other, and tag runs are
// ordered, bracketed and never overlap. Read as UTF-8, the measures by
// character and by cluster agree.
#include "text/LineLayout.h"
#include "text/HtmlColouring.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace tarquel;

namespace {

// Pixel extent of the first count bytes, stepping a tab one pixel at a time
// to the next stop.
int SlowExtent(std::string_view line, size_t count, const int* advances, int tabPixels) {
    int x = 0;
    for (size_t i = 0; i < count && i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '\t') {
            do ++x;
            while (x % tabPixels != 0);
        } else {
            x += advances[c];
        }
    }
    return x;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    int tabWidth = 2 + data[0] % 15;
    int cell = 1 + data[1] % 16;
    bool proportional = data[2] & 1;
    std::string_view line(reinterpret_cast<const char*>(data + 3), size - 3);
    if (line.size() > 2000) line = line.substr(0, 2000);

    int advances[256];
    for (int b = 0; b < 256; ++b) advances[b] = proportional ? 1 + (b * 7) % (2 * cell) : cell;
    int tabPixels = tabWidth * cell;
    LineLayout layout(advances, tabPixels);

    int previous = -1;
    for (size_t k = 0; k <= line.size(); ++k) {
        int extent = layout.Extent(line, k);
        if (extent != SlowExtent(line, k, advances, tabPixels)) std::abort();
        if (extent <= previous && k > 0) std::abort(); // every byte moves right
        previous = extent;
    }
    int whole = layout.Extent(line);
    for (int x = -3; x <= whole + 3; x += 1 + whole / 97) {
        size_t count = layout.CountAtPixel(line, x);
        if (count > line.size()) std::abort();
        if (count < line.size() && layout.Extent(line, count) < x) std::abort();
        if (count > 0 && layout.Extent(line, count - 1) >= x) std::abort();
    }
    for (int k = 0; k <= static_cast<int>(line.size()) + 3; ++k) {
        int d = DisplayColumnOf(line, k, tabWidth);
        if (ByteColumnOfDisplay(line, d, tabWidth) != k) std::abort();
    }

    // Read as UTF-8: the extent summed character by character is the sum of
    // the clusters' advances at every cluster start, and the one-pass
    // measure of the caret gives both figures.
    LineLayout utf8Layout(advances, tabPixels, cell);
    int sum = 0;
    for (size_t i = 0, next = 0; i < line.size(); i = next) {
        if (utf8Layout.Extent(line, i) != sum) std::abort();
        sum += utf8Layout.ClusterAdvance(line, i, sum, next);
        if (next <= i || next > line.size()) std::abort();
    }
    if (utf8Layout.Extent(line) != sum) std::abort();
    for (size_t k = 0; k <= line.size(); ++k) {
        int display = -1;
        int x = utf8Layout.Utf8ExtentAndColumn(line, k, tabWidth, display);
        if (x != utf8Layout.Extent(line, k)) std::abort();
        if (display != DisplayColumnOfUtf8(line, static_cast<int>(k), tabWidth)) std::abort();
    }

    size_t end = 0;
    for (const TagSpan& span : HtmlTagSpans(line)) {
        if (span.begin < end || span.end <= span.begin || span.end > line.size()) std::abort();
        if (line[span.begin] != '<' || line[span.end - 1] != '>') std::abort();
        end = span.end;
    }
    return 0;
}
