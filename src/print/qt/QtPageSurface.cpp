/*
 * Draws document bytes and labels on a printer page. The constructor decodes all 256 byte values
 * once into tables of characters, glyphs and widths, so drawing a line needs only lookups. Glyphs
 * collect in two parallel lists until EndPage draws them, so EndPage has to come before the next
 * BeginPage, or they would land on the wrong page.
 */
#include "print/qt/QtPageSurface.h"

#include "base/CodePage.h"

#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace tarquel {

// The metrics are taken for the printer, not the screen; ascent reads them and so must stay
// declared after them.
QtPageSurface::QtPageSurface(QPainter& painter, QPrinter& printer, const QFont& font, bool oem)
    : painter(painter), printer(printer), font(font), metrics(font, &printer),
      raw(QRawFont::fromFont(font)), ascent(metrics.ascent()) {
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int b = 0; b < 256; ++b) {
        char32_t cp = oem ? OemToUnicode(static_cast<unsigned char>(b))
                          : AnsiToUnicode(static_cast<unsigned char>(b));
        // Both sets lie in the basic plane.
        glyphs[b] = cp > 0xFFFF ? u'?' : static_cast<char16_t>(cp);
        QChar ch(glyphs[b]);
        blank[b] = ch.isSpace() || ch.category() == QChar::Other_Control;
        // Index 0 and the metrics' width hold unless the raw font yields exactly one real glyph
        // for the character.
        glyphIndexes[b] = 0;
        advances[b] = metrics.horizontalAdvance(ch);
        if (raw.isValid()) {
            QList<quint32> index = raw.glyphIndexesForString(QString(ch));
            if (index.size() == 1 && index[0] != 0) {
                glyphIndexes[b] = index[0];
                QList<QPointF> advance = raw.advancesForGlyphIndexes(index);
                advances[b] = static_cast<int>(std::lround(advance.value(0).x()));
            }
        }
    }
    // A NUL byte takes no room; this follows the loop, which would have given it a width.
    advances[0] = 0;
    run.setRawFont(raw);
}

void QtPageSurface::BeginPage() {
    // The painter's begin has already opened the first page, so a new one is asked for only from
    // the second on.
    if (pagesBegun++ > 0) printer.newPage();
}

void QtPageSurface::EndPage() {
    FlushGlyphs();
}

void QtPageSurface::FlushGlyphs() {
    if (pageGlyphs.isEmpty()) return;
    run.setGlyphIndexes(pageGlyphs);
    run.setPositions(pagePositions);
    painter.drawGlyphRun(QPointF(0, 0), run);
    pageGlyphs.clear();
    pagePositions.clear();
}

void QtPageSurface::DrawBytes(int x, int y, std::string_view bytes) {
    const int baseline = y + ascent;
    bool lacking = !raw.isValid();
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        // One drawable character without a glyph sends the whole call through fallback; blanks do
        // not count, as nothing is drawn for them.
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
