// The two pictures of the "Info ..." box, drawn here rather than loaded, so
// the program needs no image files: picture 600, the product's banner, and
// picture 599, the text and the hex view side by side. Each is shown in its
// own size at the top left of its place.
#pragma once

#include <QPixmap>

namespace tarquel {

// "TARQUEL" in white on a blue band, 260 x 44 pixels.
QPixmap AboutBanner();
// A text sheet and a hex sheet, overlapping, 96 x 72 pixels.
QPixmap AboutEmblem();

} // namespace tarquel
