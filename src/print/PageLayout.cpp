/*
 * Converts page setup and font measures into device pixels, with a resolution worked out
 * separately for each direction. The order matters in ComputePageLayout: margins are first scaled,
 * then enlarged for a header or footer, and only then is the room for lines measured.
 */
#include "print/PageLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarquel {

PageLayout ComputePageLayout(const DeviceMetrics& device, int charWidth, int lineHeight,
                             const PageSetup& setup, int tabSize) {
    PageLayout page;
    page.pageWidth = device.pageWidth;
    page.pageHeight = device.pageHeight;
    // Pixels per millimetre. A device that reports no size gives 0, so the scaled margins and the
    // gap become 0 instead of a division by zero.
    double across = device.widthMm > 0 ? device.pageWidth / device.widthMm : 0;
    double down = device.heightMm > 0 ? device.pageHeight / device.heightMm : 0;
    page.gap = static_cast<int>(std::lround(4 * down));
    // Margins are hundredths of a centimetre: a tenth of them is millimetres.
    page.leftMargin = static_cast<int>(std::lround(setup.marginLeft * across / 10));
    page.topMargin = static_cast<int>(std::lround(setup.marginTop * down / 10));
    page.bottomMargin = static_cast<int>(std::lround(setup.marginBottom * down / 10));
    page.charWidth = std::max(1, charWidth);
    page.lineHeight = std::max(1, lineHeight);
    if (!setup.headerTemplate.empty() && page.topMargin < page.lineHeight)
        page.topMargin = page.lineHeight + page.gap;
    if (!setup.footerTemplate.empty() && page.bottomMargin < page.lineHeight)
        page.bottomMargin = page.lineHeight + page.gap;
    int room = page.pageHeight - page.topMargin - page.bottomMargin;
    // One line fewer than would fit: a room of 1000 with lines of 50 gives 19.
    page.linesPerPage = std::max(1, room / page.lineHeight - 1);
    page.tabStopPixels = std::max(1, tabSize * page.charWidth);
    return page;
}

int ScaledFontPixelHeight(int pixelHeight, int screenDpi, int printerDpi) {
    if (screenDpi <= 0) screenDpi = 96;
    if (printerDpi <= 0) printerDpi = 300;
    // Tenths of a point, rounded as a multiply-divide rounds, then to whole points.
    int64_t tenths = std::llround(std::abs(pixelHeight) * 720.0 / screenDpi);
    if (tenths <= 0) tenths = 100;
    // 13 pixels at 96 dpi are 97.5 tenths, rounded to 98 and here to 100, which is 10 points; at
    // 600 dpi that gives 83 pixels.
    tenths = std::llround(tenths / 10.0) * 10;
    return static_cast<int>(std::llround(printerDpi * static_cast<double>(tenths) / 720));
}

} // namespace tarquel
