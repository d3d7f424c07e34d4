/*
 * Paints pages through QPainter and reports the character widths the layout measures with;
 * gathered glyphs are placed by those same widths. The constructor fills tables for the 256 byte
 * values, while UTF-8 characters from 0x80 up are looked up on demand and cached. Document glyphs
 * are gathered with their positions and painted by EndPage, so BeginPage, the drawing calls and
 * EndPage must come in that order for each page. Labels and fallback text are painted at once.
 */
#include "print/qt/QtPageSurface.h"

#include "base/CodePage.h"
#include "base/Utf8.h"

#include <QFontInfo>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace tarquel {

QtPageSurface::QtPageSurface(QPainter& painter, QPrinter& printer, const QFont& font,
                             Charset charset)
    : painter(painter), printer(printer), font(font), metrics(font, &printer),
      raw(QRawFont::fromFont(font)), ascent(metrics.ascent()), utf8(charset == Charset::Utf8),
      fixedPitch(QFontInfo(font).fixedPitch()) {
    const bool oem = charset == Charset::Oem;
    painter.setFont(font);
    painter.setPen(Qt::black);
    // For a UTF-8 document the tables are filled from the ANSI set, but drawing and CharAdvance
    // then read only the entries below 0x80.
    for (int b = 0; b < 256; ++b) {
        char32_t cp = oem ? OemToUnicode(static_cast<unsigned char>(b))
                          : AnsiToUnicode(static_cast<unsigned char>(b));
        // Both sets lie in the basic plane.
        glyphs[b] = cp > 0xFFFF ? u'?' : static_cast<char16_t>(cp);
        QChar ch(glyphs[b]);
        blank[b] = ch.isSpace() || ch.category() == QChar::Other_Control;
        glyphIndexes[b] = 0;
        advances[b] = metrics.horizontalAdvance(ch);
        if (raw.isValid()) {
            QList<quint32> index = raw.glyphIndexesForString(QString(ch));
            // Index 0 is the font's missing-glyph entry. Such a character keeps the advance from
            // QFontMetrics and its 0 index, which later sends it to font fallback. For the others
            // the advance is rounded to whole pixels, so 24.6 counts as 25 in measuring and
            // drawing alike.
            if (index.size() == 1 && index[0] != 0) {
                glyphIndexes[b] = index[0];
                QList<QPointF> advance = raw.advancesForGlyphIndexes(index);
                advances[b] = static_cast<int>(std::lround(advance.value(0).x()));
            }
        }
    }
    advances[0] = 0;
    run.setRawFont(raw);
}

void QtPageSurface::BeginPage() {
    // Beginning the painter has already opened the first page, so newPage is called from the
    // second one on; calling it at once would put out an empty sheet first.
    if (pagesBegun++ > 0) printer.newPage();
}

void QtPageSurface::EndPage() {
    FlushGlyphs();
}

// The positions are already page coordinates, hence the origin (0, 0). This has to run before the
// next newPage, or the glyphs would land on the following page; clearing the lists keeps them from
// being painted twice.
void QtPageSurface::FlushGlyphs() {
    if (pageGlyphs.isEmpty()) return;
    run.setGlyphIndexes(pageGlyphs);
    run.setPositions(pagePositions);
    painter.drawGlyphRun(QPointF(0, 0), run);
    pageGlyphs.clear();
    pagePositions.clear();
}

// The returned reference stays valid while further characters are cached, since an unordered_map
// does not move its elements when it grows.
const QtPageSurface::Glyph& QtPageSurface::WideGlyph(char32_t codePoint) const {
    auto found = wideGlyphs.find(codePoint);
    if (found != wideGlyphs.end()) return found->second;
    Glyph glyph;
    const char32_t shown = codePoint == InvalidUtf8 ? U'\uFFFD' : codePoint;
    QString text = QString::fromUcs4(&shown, 1);
    if (raw.isValid()) {
        QList<quint32> index = raw.glyphIndexesForString(text);
        if (index.size() == 1) glyph.index = index[0];
    }
    // With a cell width of 50 pixels, taken from 'x', a character of two cells advances 100,
    // whatever its own glyph measures.
    if (fixedPitch)
        glyph.advance = CharCells(codePoint) * advances[static_cast<unsigned char>('x')];
    else if (CharCells(codePoint) == 0)
        glyph.advance = 0;
    else
        glyph.advance = metrics.horizontalAdvance(text);
    return wideGlyphs.emplace(codePoint, glyph).first->second;
}

int QtPageSurface::CharAdvance(char32_t codePoint) const {
    if (codePoint < 0x80) return advances[codePoint];
    return WideGlyph(codePoint).advance;
}

// The position moves once per character, not per byte: for the bytes 61 C3 A9, i goes 0, 1, 3 and
// the second character starts at x + advances['a']. The loop relies on DecodeUtf8 returning a
// length of at least 1.
void QtPageSurface::DrawUtf8(int x, int baseline, std::string_view bytes) {
    int at = x;
    for (size_t i = 0; i < bytes.size();) {
        Utf8Char ch = DecodeUtf8(bytes, i);
        i += static_cast<size_t>(ch.length);
        if (ch.codePoint < 0x80) {
            auto b = static_cast<unsigned char>(ch.codePoint);
            if (!blank[b] && glyphIndexes[b] != 0) {
                pageGlyphs.append(glyphIndexes[b]);
                pagePositions.append(QPointF(at, baseline));
            } else if (!blank[b]) {
                painter.drawText(QPoint(at, baseline), QString(QChar(glyphs[b])));
            }
            at += advances[b];
            continue;
        }
        const Glyph& glyph = WideGlyph(ch.codePoint);
        if (glyph.index != 0) {
            pageGlyphs.append(glyph.index);
            pagePositions.append(QPointF(at, baseline));
        } else {
            // Font fallback finds the characters the face lacks.
            const char32_t shown = ch.codePoint == InvalidUtf8 ? U'\uFFFD' : ch.codePoint;
            painter.drawText(QPoint(at, baseline), QString::fromUcs4(&shown, 1));
        }
        at += glyph.advance;
    }
}

void QtPageSurface::DrawBytes(int x, int y, std::string_view bytes) {
    const int baseline = y + ascent;
    if (utf8) {
        DrawUtf8(x, baseline, bytes);
        return;
    }
    bool lacking = !raw.isValid();
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        // Blanks do not count as lacking, as they need no glyph. One other byte without a glyph
        // sends the whole string through drawText.
        if (!blank[b] && glyphIndexes[b] == 0) lacking = true;
    }
    if (lacking) {
        // Font fallback finds the characters the face lacks.
        QString text;
        text.reserve(static_cast<qsizetype>(bytes.size()));
        for (char c : bytes) text += QChar(glyphs[static_cast<unsigned char>(c)]);
        painter.drawText(QPoint(x, baseline), text);
        return;
    }
    // The glyphs of a page are drawn in one run when it ends: one text object
    // per page instead of one per line keeps the job small and fast.
    int at = x;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if (!blank[b]) {
            pageGlyphs.append(glyphIndexes[b]);
            pagePositions.append(QPointF(at, baseline));
        }
        // Blank bytes add no glyph but still move the position, which keeps the gaps between
        // words.
        at += advances[b];
    }
}

void QtPageSurface::DrawLabel(int x, int y, const std::string& utf8) {
    painter.drawText(QPoint(x, y + ascent), QString::fromStdString(utf8));
}

int QtPageSurface::LabelWidth(const std::string& utf8) const {
    return metrics.horizontalAdvance(QString::fromStdString(utf8));
}

} // namespace tarquel
