// The toolbar's pictures, drawn in code so that they stay sharp at any
// device-pixel ratio. Each is 19 x 17 logical pixels on a transparent ground.
#pragma once

#include <QColor>
#include <QPixmap>

class QPainter;

namespace tarquel {

// The picture with this id (the button's report id, 501 to 519) at the given
// device-pixel ratio; a null pixmap for an id without a picture. On a dark
// ground (a dark theme's buttons) the outlines and lines are drawn light.
QPixmap ToolPicture(int pictureId, qreal devicePixelRatio, bool darkGround = false);

// Draws the picture into the 19 x 17 box at the painter's origin; false for an
// unknown id.
bool PaintToolPicture(QPainter& painter, int pictureId, bool darkGround = false);

// Whether pictures on this colour need the light lines.
bool IsDarkGround(const QColor& ground);

// The disabled look: the picture shows only in a checkerboard of logical pixels.
QPixmap DisabledPicture(const QPixmap& picture);

} // namespace tarquel
