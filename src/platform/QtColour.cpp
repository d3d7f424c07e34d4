/*
 * Packs and unpacks colours by shifting bytes; alpha is dropped when packing and comes back
 * opaque.
 */
#include "platform/QtColour.h"

namespace tarquel {

uint32_t ColourRefOf(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
           static_cast<uint32_t>(c.blue()) << 16;
}

// The top byte is ignored: 0x000080FF gives red 255, green 128, blue 0.
QColor ColourOf(uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace tarquel
