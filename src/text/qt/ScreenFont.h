// A screen font for the document windows: a QFont with its metrics, seen by
// the core as TextMetrics. Fonts are made from the settings' font
// descriptions; every request asks for the typewriter style hint, so that a
// missing face never turns into a proportional one.
#pragma once

#include "settings/FontDescription.h"
#include "text/TextMetrics.h"

#include <QFont>
#include <QFontMetrics>
#include <memory>

namespace tarquel {

class ScreenFont : public TextMetrics {
public:
    explicit ScreenFont(const QFont& font);

    int AverageCharWidth() const override { return averageWidth; }
    int LineHeight() const override { return lineHeight; }
    int Ascent() const override { return ascent; }
    bool FixedPitch() const override { return fixedPitch; }
    int Advance(char16_t ch) const override;
    int TextWidth(std::u16string_view text) const override;
    const QFont& Font() const { return font; }

    // The font a description asks for. "Fixedsys" (and an empty face) stand
    // for the system's fixed-pitch font, "MS LineDraw" and OEM fonts for the
    // DOS font.
    static std::shared_ptr<const ScreenFont> FromDescription(const FontDescription& description);
    // The system's fixed-pitch font (DejaVu Sans Mono).
    static std::shared_ptr<const ScreenFont> SystemFixed();
    // The font of DOS mode: Px IBM VGA8 when it is installed, else the fixed font.
    static std::shared_ptr<const ScreenFont> Dos(int pixelHeight = 16, bool bold = false,
                                                 bool italic = false);
    // The pixel height Dos() draws for a requested one: the DOS face comes
    // in whole multiples of its 16-pixel cell, the fixed font in any size.
    static int DosPixelsFor(int pixelHeight);

private:
    QFont font;
    QFontMetrics metrics;
    int averageWidth;
    int lineHeight;
    int ascent;
    bool fixedPitch;
    int latinAdvances[256]; // U+0000..U+00FF, the common case, measured once
};

} // namespace tarquel
