// One concrete screen font as the core sees it: its cell metrics and the
// advance of each character. The Qt layer implements it on QFontMetrics; tests
// use fixed numbers. Objects are immutable once made and shared by the windows
// that use the font.
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Average character width in pixels (the cell width of the grid).
    virtual int AverageCharWidth() const = 0;
    // Character height plus external leading (the line height of the grid).
    virtual int LineHeight() const = 0;
    // Distance from the top of a line to the text baseline.
    virtual int Ascent() const = 0;
    virtual bool FixedPitch() const = 0;
    // Horizontal advance of one character in pixels.
    virtual int Advance(char16_t ch) const = 0;
    // Width of a whole string; the sum of the advances unless the font knows better.
    virtual int TextWidth(std::u16string_view text) const {
        int width = 0;
        for (char16_t ch : text) width += Advance(ch);
        return width;
    }
};

} // namespace tarquel
