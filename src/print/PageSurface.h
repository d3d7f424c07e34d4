// The device a PagePrinter draws on: a printer, a PDF file, or a recording
// fake in tests. Coordinates are device pixels from the top left corner of
// the printable area; y is the top of a text line.
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

class PageSurface {
public:
    virtual ~PageSurface() = default;
    // Before anything is drawn on a page; the device starts a new sheet for
    // every page after the first.
    virtual void BeginPage() = 0;
    virtual void EndPage() = 0;
    // Document bytes, decoded through the code page the surface was made for.
    virtual void DrawBytes(int x, int y, std::string_view bytes) = 0;
    // Advances of the 256 byte values in that code page, in pixels.
    virtual const int* ByteAdvances() const = 0;
    // Program text (header and footer lines), UTF-8.
    virtual void DrawLabel(int x, int y, const std::string& utf8) = 0;
    virtual int LabelWidth(const std::string& utf8) const = 0;
};

} // namespace tarquel
