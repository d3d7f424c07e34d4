// The page surface of a real print job: a QPainter on a QPrinter (a CUPS
// printer or a PDF file) with the printing font. Document bytes are decoded
// through the document's character set (ANSI, in DOS mode OEM, in a UTF-8
// window UTF-8) and drawn as glyph runs of the font, each character where the
// page printer measured it, one run a page; characters the face lacks go
// through font fallback.
#pragma once

#include "base/Charset.h"
#include "print/PageSurface.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <unordered_map>

class QPainter;
class QPrinter;

namespace tarquel {

class QtPageSurface final : public PageSurface {
public:
    // The painter is active on printer; font is the printing font, its size
    // in the printer's pixels.
    QtPageSurface(QPainter& painter, QPrinter& printer, const QFont& font, Charset charset);

    void BeginPage() override;
    void EndPage() override;
    void DrawBytes(int x, int y, std::string_view bytes) override;
    const int* ByteAdvances() const override { return advances; }
    bool DecodesUtf8() const override { return utf8; }
    // On a fixed-pitch font a character takes its cells (CharCells) of the
    // font's cell width, as in the window; else its own advance.
    int CharAdvance(char32_t codePoint) const override;
    void DrawLabel(int x, int y, const std::string& utf8) override;
    int LabelWidth(const std::string& utf8) const override;

    int CharWidth() const { return metrics.averageCharWidth(); }
    // Character height plus external leading.
    int LineHeight() const { return metrics.height() + metrics.leading(); }

private:
    QPainter& painter;
    QPrinter& printer;
    QFont font;
    QFontMetrics metrics;
    QRawFont raw;
    int ascent;
    int pagesBegun = 0;
    int advances[256];
    char16_t glyphs[256];
    quint32 glyphIndexes[256]; // in raw; 0 = the face lacks the character
    bool blank[256];           // nothing to draw: blanks and control codes
    void FlushGlyphs();
    // A character beyond the 256 of the tables: its glyph in raw (0 = none)
    // and its advance, looked up once.
    struct Glyph {
        quint32 index = 0;
        int advance = 0;
    };
    const Glyph& WideGlyph(char32_t codePoint) const;
    void DrawUtf8(int x, int baseline, std::string_view bytes);

    bool utf8 = false;
    bool fixedPitch = false;
    mutable std::unordered_map<char32_t, Glyph> wideGlyphs;

    QGlyphRun run;
    QList<quint32> pageGlyphs; // what the current page has drawn so far
    QList<QPointF> pagePositions;
};

} // namespace tarquel
