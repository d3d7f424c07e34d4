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
    // Whether DrawBytes reads UTF-8 (a UTF-8 window's text): the page
    // printer then measures each character with CharAdvance and never
    // breaks a row inside one. ASCII keeps its ByteAdvances.
    virtual bool DecodesUtf8() const { return false; }
    // The advance of one character of UTF-8 text (InvalidUtf8 for a byte
    // that starts no valid sequence, drawn as U+FFFD), in pixels.
    virtual int CharAdvance(char32_t) const {
        return ByteAdvances()[static_cast<unsigned char>('?')];
    }
    // Program text (header and footer lines), UTF-8.
    virtual void DrawLabel(int x, int y, const std::string& utf8) = 0;
    virtual int LabelWidth(const std::string& utf8) const = 0;
};

} // namespace tarquel
