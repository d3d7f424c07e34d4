#include "frame/qt/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <algorithm>

namespace tarquel {
namespace {

// One picture of size s by s pixels. Coordinates are in 1/32 of the size, so
// every size shows the same picture; outlines are at least one pixel wide.
QPixmap DrawIcon(int s) {
    QPixmap pixmap(s, s);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s / 32.0, s / 32.0);
    qreal pen = std::max(0.6, 32.0 / s); // at least one pixel

    // The sheet with its folded top right corner.
    QPainterPath sheet;
    sheet.moveTo(5, 2);
    sheet.lineTo(20, 2);
    sheet.lineTo(27, 9);
    sheet.lineTo(27, 30);
    sheet.lineTo(5, 30);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x33, 0x44, 0x66), pen));
    p.setBrush(QColor(0xFD, 0xFD, 0xF6));
    p.drawPath(sheet);
    p.setBrush(QColor(0xD8, 0xDE, 0xE8));
    p.drawPolygon(QPolygonF({QPointF(20, 2), QPointF(20, 9), QPointF(27, 9)}));

    // Lines of text; the small sizes get fewer so that they do not blur.
    p.setPen(QPen(QColor(0x55, 0x66, 0x88), std::max(pen, 1.4), Qt::SolidLine, Qt::FlatCap));
    const qreal step = s < 24 ? 5.0 : 3.5;
    for (qreal y = 12; y < 27; y += step) p.drawLine(QPointF(8, y), QPointF(y < 16 ? 23 : 18, y));

    // The pencil, lying from the lower right corner towards the sheet.
    p.save();
    p.translate(28.5, 29.5);
    p.rotate(-135);
    p.setPen(QPen(QColor(0x44, 0x33, 0x11), pen * 0.8));
    p.setBrush(QColor(0xF2, 0xB8, 0x2B)); // body
    p.drawRect(QRectF(0, -2.2, 14, 4.4));
    p.setBrush(QColor(0xE8, 0x8A, 0x9A)); // eraser
    p.drawRect(QRectF(-2.5, -2.2, 2.5, 4.4));
    p.setBrush(QColor(0xF0, 0xD2, 0xA0)); // sharpened wood
    p.drawPolygon(QPolygonF({QPointF(14, -2.2), QPointF(19, 0), QPointF(14, 2.2)}));
    p.setBrush(QColor(0x22, 0x22, 0x22)); // lead
    p.drawPolygon(QPolygonF({QPointF(17.3, -0.75), QPointF(19, 0), QPointF(17.3, 0.75)}));
    p.restore();
    return pixmap;
}

} // namespace

QIcon ProgramIcon() {
    static const QIcon icon = [] {
        QIcon made;
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) made.addPixmap(DrawIcon(size));
        return made;
    }();
    return icon;
}

} // namespace tarquel
