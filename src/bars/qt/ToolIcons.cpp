/*
 * Draws the toolbar's pictures as vector shapes and renders them into pixmaps. PaintToolPicture
 * picks one Paint function by id, and that function stacks its shapes from back to front, largely
 * through shared helpers such as Page, Window, Folder and Magnifier. ink, navy, steel and
 * titleBlue are file-wide variables that SetGround switches before a picture is drawn and puts
 * back to the light-ground values afterwards, so pictures have to be drawn one at a time.
 * ToolPicture supplies a transparent pixmap for the drawing, and DisabledPicture works on a
 * finished pixmap without drawing the shapes again.
 */
#include "bars/qt/ToolIcons.h"

#include "bars/ToolbarGeometry.h"

#include <QPainter>
#include <QPainterPath>

namespace tarquel {

namespace {

// The outline and line colours follow the ground the pictures stand on
// (SetGround): dark lines on a light toolbar, light ones on a dark toolbar,
// so that no line vanishes into a dark theme. The fills keep their colours.
QColor ink(0, 0, 0);
const QColor paper(255, 255, 255);
const QColor folder(240, 200, 64);
const QColor folderDark(200, 150, 32);
QColor navy(0, 0, 128);
QColor steel(128, 128, 128);
const QColor silver(192, 192, 192);
const QColor glass(176, 216, 255);
const QColor board(176, 120, 56);
QColor titleBlue(0, 64, 192);

// The light-ground values repeat the initial values of the four variables above, so a changed
// colour has to be changed in both places.
void SetGround(bool dark) {
    ink = dark ? QColor(230, 230, 230) : QColor(0, 0, 0);
    navy = dark ? QColor(128, 170, 255) : QColor(0, 0, 128);
    steel = dark ? QColor(170, 170, 170) : QColor(128, 128, 128);
    titleBlue = dark ? QColor(96, 150, 255) : QColor(0, 64, 192);
}

// A flat cap ends a line exactly at its end point, where Qt's default square cap would add half
// the pen width; mitred joins keep the corners square.
QPen Pen(const QColor& c, qreal width = 1.0) {
    QPen pen(c, width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Rectangles are given in whole pixels (left, top, right, bottom inclusive)
// and drawn on pixel centres so that one-pixel outlines stay crisp.
QRectF Box(qreal l, qreal t, qreal r, qreal b) {
    // Box(4, 1, 14, 6) gives a rectangle at (4.5, 1.5) of 10 x 5, whose one-pixel outline fills
    // columns 4 and 14 and rows 1 and 6.
    return QRectF(l + 0.5, t + 0.5, r - l, b - t);
}

// A closed outlined shape through whole-pixel corners.
void Shape(QPainter& p, std::initializer_list<QPointF> corners, const QColor& fill) {
    QPolygonF polygon;
    for (const QPointF& c : corners) polygon << c + QPointF(0.5, 0.5);
    p.setPen(Pen(ink));
    p.setBrush(fill);
    p.drawPolygon(polygon);
}

void Outlined(QPainter& p, const QRectF& r, const QColor& fill) {
    p.setPen(Pen(ink));
    p.setBrush(fill);
    p.drawRect(r);
}

void TextLines(QPainter& p, qreal left, qreal right, qreal top, qreal bottom, qreal step) {
    p.setPen(Pen(steel));
    // The bottom row is included: top 2, bottom 4 and step 2 give lines on rows 2 and 4. Only y
    // moves to the pixel centre; with flat caps a line from 7 to 12 fills columns 7 to 11.
    for (qreal y = top; y <= bottom; y += step)
        p.drawLine(QPointF(left, y + 0.5), QPointF(right, y + 0.5));
}

// A sheet of paper with a folded top-right corner.
void Page(QPainter& p, qreal l, qreal t, qreal r, qreal b, bool lines) {
    const qreal fold = 4;
    Shape(p, {{l, t}, {r - fold, t}, {r, t + fold}, {r, b}, {l, b}}, paper);
    // Drawn after the sheet, so that the turned-down corner lies on top of it.
    Shape(p, {{r - fold, t}, {r - fold, t + fold}, {r, t + fold}}, silver);
    if (lines) TextLines(p, l + 2, r - 2, t + fold + 2, b - 2, 2);
}

// A document window with a blue title bar.
void Window(QPainter& p, qreal l, qreal t, qreal r, qreal b) {
    Outlined(p, Box(l, t, r, b), paper);
    p.fillRect(QRectF(l + 1, t + 1, r - l, 2), titleBlue);
}

// A closed folder.
void Folder(QPainter& p, qreal l, qreal t, qreal r, qreal b) {
    // The tab rises two pixels above the body, from l + 1 to l + 5; the body's top edge is at t +
    // 2, and the light line below runs on the row right under it.
    Shape(p, {{l, t + 2}, {l + 1, t}, {l + 5, t}, {l + 6, t + 2}, {r, t + 2}, {r, b}, {l, b}},
          folder);
    p.setPen(Pen(paper));
    p.drawLine(QPointF(l + 1.5, t + 3.5), QPointF(r - 0.5, t + 3.5));
}

void Magnifier(QPainter& p, QPointF centre, qreal radius, QPointF handleEnd) {
    // The unit vector from the centre towards the handle's end, which must therefore differ from
    // the centre. For PaintFind it is about (0.73, 0.69), so the handle starts 5.7 from the
    // centre, near (11.6, 10.9), just outside the rim.
    const QPointF dir =
        (handleEnd - centre) / std::hypot(handleEnd.x() - centre.x(), handleEnd.y() - centre.y());
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + dir * (radius + 0.5), handleEnd);
    p.setPen(Pen(ink, 1.3));
    p.setBrush(glass);
    p.drawEllipse(centre, radius, radius);
    p.setPen(Pen(paper, 1.0));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
    // highlight runs from 100 to 170 degrees, at the upper left and 1.5 inside the rim.
    p.drawArc(QRectF(centre.x() - radius + 1.5, centre.y() - radius + 1.5, 2 * radius - 3,
                     2 * radius - 3),
              100 * 16, 70 * 16);
}

void PaintNew(QPainter& p) {
    Page(p, 3, 0, 15, 16, false);
}

void PaintOpen(QPainter& p) {
    Folder(p, 0, 3, 14, 15);
    Shape(p, {{3, 8}, {18, 8}, {14, 15}, {0, 15}}, folderDark); // the opened front
    QPainterPath arrow;                                         // bent arrow out of the folder
    p.setPen(QPen(navy, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Shape left its fill colour in the painter; without this the open curve of the arrow would be
    // filled as well.
    p.setBrush(Qt::NoBrush);
    arrow.moveTo(10, 5);
    arrow.quadTo(12, 0.8, 16.5, 2);
    p.drawPath(arrow);
    p.setBrush(navy);
    p.drawPolygon(QPolygonF({QPointF(16.8, 0), QPointF(18.5, 2.6), QPointF(15.4, 3.6)}));
}

void PaintSave(QPainter& p) {
    Shape(p, {{1, 1}, {15, 1}, {17, 3}, {17, 15}, {1, 15}}, navy);
    Outlined(p, Box(4, 1, 14, 6), silver); // shutter
    p.fillRect(QRectF(11, 2, 2, 4), navy); // its window
    Outlined(p, Box(4, 9, 15, 15), paper); // label
    TextLines(p, 6, 13, 11, 13, 2);
}

void PaintPrint(QPainter& p) {
    Outlined(p, Box(5, 0, 14, 6), paper); // sheet going in
    TextLines(p, 7, 12, 2, 4, 2);
    Outlined(p, Box(0, 7, 18, 13), silver); // body
    p.setPen(Pen(paper));
    p.drawLine(QPointF(1.5, 8.5), QPointF(17.5, 8.5));
    p.fillRect(QRectF(14, 10, 2, 1), QColor(0, 176, 0)); // lamp
    Outlined(p, Box(4, 11, 15, 16), paper);              // sheet coming out
    TextLines(p, 6, 13, 13, 15, 2);
}

void PaintCut(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(steel, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6.5, 10), QPointF(12.5, 0.8)); // blades
    p.drawLine(QPointF(12.5, 10), QPointF(6.5, 0.8));
    // The thinner dark line goes over the middle of the 1.6 wide steel one, which leaves a steel
    // edge of 0.4 on both sides of the blade.
    p.setPen(Pen(ink, 0.8));
    p.drawLine(QPointF(6.5, 10), QPointF(12.5, 0.8));
    p.drawLine(QPointF(12.5, 10), QPointF(6.5, 0.8));
    p.setPen(Pen(navy, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(5, 13), 2.6, 2.6); // handles
    p.drawEllipse(QPointF(14, 13), 2.6, 2.6);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(9.5, 5.6), 0.9, 0.9); // pivot
}

void PaintCopy(QPainter& p) {
    Page(p, 1, 0, 10, 11, true);
    Page(p, 7, 5, 17, 16, true);
}

void PaintPaste(QPainter& p) {
    Outlined(p, Box(1, 2, 13, 16), board);
    Outlined(p, Box(4, 0, 10, 3), silver); // clip
    Page(p, 7, 6, 17, 16, true);
}

void PaintColumnBlock(QPainter& p) {
    Outlined(p, Box(0, 0, 18, 16), paper);
    TextLines(p, 2, 17, 3, 14, 3);
    p.fillRect(QRectF(6, 2, 7, 13), navy); // the marked columns
    p.setPen(Pen(paper));
    // The same rows as the text lines above (3, 6, 9 and 12), redrawn in white because the block
    // has just covered them.
    for (qreal y = 3; y <= 14; y += 3) p.drawLine(QPointF(6, y + 0.5), QPointF(13, y + 0.5));
}

void PaintFind(QPainter& p) {
    Magnifier(p, QPointF(7.5, 7), 5.2, QPointF(17, 16));
}

void PaintFindNext(QPainter& p) {
    Magnifier(p, QPointF(6.5, 6.5), 4.8, QPointF(12, 12.5));
    p.setPen(Qt::NoPen);
    p.setBrush(navy); // "again": an arrow pointing on
    p.drawPolygon(QPolygonF({QPointF(12, 10), QPointF(15, 10), QPointF(15, 7.5), QPointF(19, 12),
                             QPointF(15, 16.5), QPointF(15, 14), QPointF(12, 14)}));
}

void PaintGlobalSearch(QPainter& p) {
    Folder(p, 0, 4, 12, 16);
    Page(p, 4, 0, 11, 9, false);
    Magnifier(p, QPointF(12.5, 9.5), 4.2, QPointF(18, 16));
}

void PaintCascade(QPainter& p) {
    // Back to front. A step of three pixels leaves the outline row and the two title rows of the
    // window behind in view.
    Window(p, 0, 0, 11, 9);
    Window(p, 3, 3, 14, 12);
    Window(p, 6, 6, 18, 16);
}

void PaintTileAbove(QPainter& p) {
    Window(p, 0, 0, 18, 7);
    Window(p, 0, 9, 18, 16);
}

void PaintTileSideBySide(QPainter& p) {
    Window(p, 0, 0, 8, 16);
    Window(p, 10, 0, 18, 16);
}

void PaintSingleWindow(QPainter& p) {
    Outlined(p, Box(3, 0, 18, 10), silver); // windows hidden behind
    Window(p, 0, 3, 15, 16);
    TextLines(p, 2, 13, 7, 14, 2);
}

void PaintNonPrintable(QPainter& p) {
    // A pilcrow: the bowl and two stems.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPainterPath bowl;
    bowl.moveTo(9, 1);
    // The arc starts at the top (7, 1) and sweeps over the left side to the bottom (7, 9); closing
    // the path joins that point to (9, 1).
    bowl.arcTo(QRectF(3, 1, 8, 8), 90, 180);
    bowl.closeSubpath();
    p.drawPath(bowl);
    p.fillRect(QRectF(7, 1, 9, 1.5), ink);
    p.fillRect(QRectF(9, 1, 1.8, 15), ink);
    p.fillRect(QRectF(13, 1, 1.8, 15), ink);
    p.setBrush(navy); // blanks shown as dots
    p.drawEllipse(QPointF(2, 14.5), 1.2, 1.2);
    p.drawEllipse(QPointF(17.5, 14.5), 1.2, 1.2);
}

} // namespace

bool PaintToolPicture(QPainter& p, int id, bool darkGround) {
    void (*paint)(QPainter&) = nullptr;
    // The function is chosen before anything is touched, so an unknown id leaves painter and
    // colours as they were. 512, 513 and 515 have no picture and end in the default case.
    switch (id) {
    case 501:
        paint = PaintNew;
        break;
    case 502:
        paint = PaintOpen;
        break;
    case 503:
        paint = PaintSave;
        break;
    case 504:
        paint = PaintPrint;
        break;
    case 505:
        paint = PaintCut;
        break;
    case 506:
        paint = PaintCopy;
        break;
    case 507:
        paint = PaintPaste;
        break;
    case 508:
        paint = PaintColumnBlock;
        break;
    case 509:
        paint = PaintFind;
        break;
    case 510:
        paint = PaintFindNext;
        break;
    case 511:
        paint = PaintGlobalSearch;
        break;
    case 514:
        paint = PaintSingleWindow;
        break;
    case 516:
        paint = PaintTileAbove;
        break;
    case 517:
        paint = PaintTileSideBySide;
        break;
    case 518:
        paint = PaintCascade;
        break;
    case 519:
        paint = PaintNonPrintable;
        break;
    default:
        return false;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The Paint functions read the colours while they run, so the ground must be set before the
    // call.
    SetGround(darkGround);
    paint(p);
    SetGround(false);
    p.restore();
    return true;
}

QPixmap ToolPicture(int id, qreal dpr, bool darkGround) {
    if (dpr <= 0) dpr = 1;
    // Rounded up so that a fractional ratio cuts nothing off: at 1.25 the 19 x 17 box needs 23.75
    // x 21.25 and gets 24 x 22 device pixels.
    QPixmap pixmap(QSize(qCeil(ToolPictureWidth * dpr), qCeil(ToolPictureHeight * dpr)));
    // Must come before the painter is opened, which then scales logical coordinates to device
    // pixels by itself.
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (!PaintToolPicture(p, id, darkGround)) return {};
    return pixmap;
}

bool IsDarkGround(const QColor& ground) {
    // Qt's lightness runs from 0 to 255, halfway between the strongest and the weakest channel: a
    // grey of 60 counts as dark, one of 240 as light.
    return ground.lightness() < 128;
}

QPixmap DisabledPicture(const QPixmap& picture) {
    if (picture.isNull()) return picture;
    // The copy shares its pixels with the original until the painter opens on it and detaches it,
    // so the caller's picture stays unchanged.
    QPixmap out = picture;
    QPainter p(&out);
    // This mode keeps the picture's colours and multiplies its opacity by that of the fill: cells
    // with an odd x + y vanish, the others keep 150/255, about 59 percent.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    const QSizeF size = picture.deviceIndependentSize();
    // Rounded up to reach a partial last cell: 24 device pixels at ratio 1.25 are 19.2 logical
    // ones, so 20 columns are visited.
    for (int y = 0; y < qCeil(size.height()); ++y)
        for (int x = 0; x < qCeil(size.width()); ++x)
            p.fillRect(QRectF(x, y, 1, 1),
                       ((x + y) % 2) ? QColor(0, 0, 0, 0) : QColor(0, 0, 0, 150));
    return out;
}

} // namespace tarquel
