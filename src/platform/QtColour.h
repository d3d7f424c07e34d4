// Colours as the settings and the core store them (0x00BBGGRR: red in the low
// byte) from and to QColor.
#pragma once

#include <QColor>

#include <cstdint>

namespace tarquel {

uint32_t ColourRefOf(const QColor& colour);
QColor ColourOf(uint32_t colour);

} // namespace tarquel
