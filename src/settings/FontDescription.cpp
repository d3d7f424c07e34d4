/*
 * Supplies three stock fonts through one helper, which sets the shared clipping, quality and pitch
 * values and takes the rest as arguments.
 */
#include "settings/FontDescription.h"

namespace tarquel {
namespace {

FontDescription Stock(int16_t height, int16_t weight, uint8_t charSet, uint8_t outPrecision,
                      const char* face) {
    FontDescription f;
    f.height = height;
    f.weight = weight;
    f.charSet = charSet;
    f.outPrecision = outPrecision;
    f.clipPrecision = 2;
    f.quality = 1;
    f.pitchAndFamily = 0x31; // fixed pitch, modern family
    f.faceName = face;
    return f;
}

} // namespace

FontDescription FontDescription::SystemFixed() {
    return Stock(-13, 0, 0, 1, "Fixedsys");
}

FontDescription FontDescription::OemFixed() {
    return Stock(-13, 400, 255, 1, "Terminal");
}

FontDescription FontDescription::LineDraw() {
    // Height 0 names no pixel height, unlike the -13 above, which stands for 13 pixels.
    return Stock(0, 0, 2, 3, "MS LineDraw");
}

} // namespace tarquel
