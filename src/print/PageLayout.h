// The arithmetic of a printed page, in device pixels: margins from the page
// setup, the gap between the text and the header and footer, lines per page,
// the tab stop distance, and the size of the screen font scaled for the
// printer.
#pragma once

#include "settings/PageSetup.h"

#include <cstdint>

namespace tarquel {

// What the printing device reports about itself.
struct DeviceMetrics {
    int pageWidth = 0;  // printable area in pixels across
    int pageHeight = 0; // and down
    double widthMm = 0; // the printable area's size in millimetres
    double heightMm = 0;
};

struct PageLayout {
    int pageWidth = 0;
    int pageHeight = 0;
    int leftMargin = 0; // pixels
    int topMargin = 0;
    int bottomMargin = 0;
    int gap = 0;        // 4 mm down: between the header or footer and the page edge
    int charWidth = 1;  // the font's average character width
    int lineHeight = 1; // character height plus external leading
    int linesPerPage = 1;
    int tabStopPixels = 1;
};

// Lays out a page for a font with charWidth and lineHeight. A header (footer)
// template that is not empty and a top (bottom) margin smaller than one line
// makes that margin one line plus the gap. Lines per page never drop below
// one, so margins that leave no room still make progress.
PageLayout ComputePageLayout(const DeviceMetrics& device, int charWidth, int lineHeight,
                             const PageSetup& setup, int tabSize);

// The pixel height on the printer of a screen font pixelHeight high (either
// sign), taken to whole points: screenDpi and printerDpi below 1 count as 96
// and 300.
int ScaledFontPixelHeight(int pixelHeight, int screenDpi, int printerDpi);

} // namespace tarquel
