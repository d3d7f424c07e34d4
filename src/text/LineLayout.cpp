#include "text/LineLayout.h"

#include <algorithm>

namespace tarquel {

int LineLayout::Extent(std::string_view line, size_t count) const {
    count = std::min(count, line.size());
    int x = 0;
    for (size_t i = 0; i < count; ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        x = c == '\t' ? NextTabStop(x) : x + advances[c];
    }
    return x;
}

size_t LineLayout::CountAtPixel(std::string_view line, int x) const {
    int extent = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (extent >= x) return i;
        unsigned char c = static_cast<unsigned char>(line[i]);
        extent = c == '\t' ? NextTabStop(extent) : extent + advances[c];
    }
    return line.size();
}

size_t LineLayout::NearestCount(std::string_view line, int x) const {
    int extent = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        int next = c == '\t' ? NextTabStop(extent) : extent + advances[c];
        if (x < next) return x - extent < next - x ? i : i + 1;
        extent = next;
    }
    return line.size();
}

int DisplayColumnOf(std::string_view line, int byteColumn, int tabWidth) {
    if (byteColumn <= 0) return 0;
    if (tabWidth < 1) tabWidth = 1;
    size_t inside = std::min(static_cast<size_t>(byteColumn), line.size());
    int d = 0;
    for (size_t i = 0; i < inside; ++i) d = line[i] == '\t' ? (d / tabWidth + 1) * tabWidth : d + 1;
    return d + (byteColumn - static_cast<int>(inside));
}

int ByteColumnOfDisplay(std::string_view line, int displayColumn, int tabWidth) {
    if (displayColumn <= 0) return 0;
    if (tabWidth < 1) tabWidth = 1;
    int d = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (d >= displayColumn) return static_cast<int>(i);
        d = line[i] == '\t' ? (d / tabWidth + 1) * tabWidth : d + 1;
    }
    if (d >= displayColumn) return static_cast<int>(line.size());
    return static_cast<int>(line.size()) + (displayColumn - d);
}

} // namespace tarquel
