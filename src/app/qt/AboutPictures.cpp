/*
 * Paints two pixmaps with QPainter and returns them by value. Both start transparent and are
 * painted from back to front, so the order of the drawing calls decides what covers what. A
 * QGuiApplication must exist before either is called, because QPixmap depends on it.
 */
#include "app/qt/AboutPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace tarquel {
namespace {

// One sheet of the emblem: a white page with a dark outline at rect.
void DrawSheet(QPainter& p, const QRectF& rect) {
    // The pen and brush stay set on the painter afterwards, so the caller must choose its own pen
    // for whatever follows.
    p.setPen(QPen(QColor(0x33, 0x44, 0x66), 1));
    p.setBrush(QColor(0xFD, 0xFD, 0xF6));
    p.drawRect(rect);
}

} // namespace

QPixmap AboutBanner() {
    constexpr int Width = 260;
    constexpr int Height = 44;
    QPixmap pixmap(Width, Height);
    // A new QPixmap has undefined content; the transparent fill also keeps the corners outside the
    // rounded band clear.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, Width, 0);
    band.setColorAt(0, QColor(0x10, 0x28, 0x60));
    band.setColorAt(1, QColor(0x40, 0x70, 0xB8));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    // The half-pixel inset puts the edges at 0.5 and 259.5 across, which keeps the smoothed
    // outline inside the pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, Width - 1, Height - 1), 6, 6);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, Width, Height), Qt::AlignCenter, QStringLiteral("TARQUEL"));
    p.setPen(QPen(QColor(0xF0, 0xC0, 0x40), 2));
    p.drawLine(QPointF(16, Height - 7), QPointF(Width - 16, Height - 7));
    return pixmap;
}

QPixmap AboutEmblem() {
    constexpr int Width = 96;
    constexpr int Height = 72;
    QPixmap pixmap(Width, Height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The text sheet behind, with its lines of text.
    DrawSheet(p, QRectF(2.5, 2.5, 52, 64));
    p.setPen(QPen(QColor(0x55, 0x66, 0x88), 2, Qt::SolidLine, Qt::FlatCap));
    // Draws eight lines at y = 12, 19 and so on to 61; the first three end at x = 48, the others
    // at 40. The front sheet then covers everything from x = 38.5 and y = 14.5, so only the line
    // at 12 stays visible in full.
    for (int y = 12; y < 62; y += 7) p.drawLine(8, y, y < 30 ? 48 : 40, y);
    // The hex sheet in front, with its columns of byte values.
    DrawSheet(p, QRectF(38.5, 14.5, 54, 54));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(9);
    p.setFont(mono);
    p.setPen(QColor(0x10, 0x28, 0x60));
    const char* rows[4] = {"47 72 FC", "DF 65 0D", "0A 54 61", "72 71 75"};
    // The point is the text's baseline: 28, 39, 50 and 61, the last still above the sheet's lower
    // edge at 68.5.
    for (int i = 0; i < 4; ++i) p.drawText(QPointF(43, 28 + i * 11), QString::fromLatin1(rows[i]));
    return pixmap;
}

} // namespace tarquel
