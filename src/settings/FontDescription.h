// A font as the settings describe it: the fields of a logical font. The
// Qt side makes the actual font from it (negative height = pixel height of
// the characters, weight 400 normal / 700 bold, italic, face).
#pragma once

#include <cstdint>
#include <string>

namespace tarquel {

struct FontDescription {
    int16_t height = 0;
    int16_t width = 0;
    int16_t escapement = 0;
    int16_t orientation = 0;
    int16_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0; // 0 ANSI, 1 default, 2 symbol, 255 OEM
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName; // at most 31 bytes

    bool operator==(const FontDescription&) const = default;

    // The system's fixed font: what the window fonts are before (and
    // without) section "Fonts".
    static FontDescription SystemFixed();
    // The stock OEM fixed font: the DOS-mode font without section "Fonts"
    // or when its face is not installed.
    static FontDescription OemFixed();
    // The DOS-mode font before key "OEM" is applied ("MS LineDraw").
    static FontDescription LineDraw();
};

} // namespace tarquel
