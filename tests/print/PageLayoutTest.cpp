#include "print/PageLayout.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// A 600 dpi A4 printable area: 4800 x 6800 pixels on 203.2 x 287.9 mm.
DeviceMetrics A4At600() {
    return {4800, 6800, 203.2, 287.866};
}

TEST(PageLayout, MarginsGapAndLinesPerPage) {
    struct Case {
        uint16_t left, top, bottom;
        const char* header;
        const char* footer;
        int lineHeight;
        int leftPx, topPx, bottomPx, lines;
    } cases[] = {
        // No margins: (6800 / 100) - 1 lines.
        {0, 0, 0, "", "", 100, 0, 0, 0, 67},
        // 2,50 cm left, 1 cm top and bottom: 23.622 px/mm across, 23.622 down.
        {250, 100, 100, "", "", 100, 591, 236, 236, 62},
        // A header with a top margin of 0: one line plus 4 mm (94 px).
        {0, 0, 0, "Seite &S", "", 100, 0, 194, 0, 65},
        // A footer with a bottom margin smaller than a line.
        {0, 0, 3, "", "&D", 100, 0, 0, 194, 65},
        // Margins that leave no room still give one line a page.
        {0, 5000, 5000, "", "", 100, 0, 11811, 11811, 1},
        // A taller font gives fewer lines.
        {0, 0, 0, "", "", 141, 0, 0, 0, 47},
    };
    for (const Case& c : cases) {
        PageSetup setup;
        setup.marginLeft = c.left;
        setup.marginTop = c.top;
        setup.marginBottom = c.bottom;
        setup.headerTemplate = c.header;
        setup.footerTemplate = c.footer;
        PageLayout page = ComputePageLayout(A4At600(), 50, c.lineHeight, setup, 8);
        SCOPED_TRACE(testing::Message() << c.left << "/" << c.top << "/" << c.bottom);
        EXPECT_EQ(page.gap, 94);
        EXPECT_EQ(page.leftMargin, c.leftPx);
        EXPECT_EQ(page.topMargin, c.topPx);
        EXPECT_EQ(page.bottomMargin, c.bottomPx);
        EXPECT_EQ(page.linesPerPage, c.lines);
        EXPECT_EQ(page.tabStopPixels, 400);
    }
}

TEST(PageLayout, DeviceWithoutSizeHasNoMarginsOrGap) {
    PageSetup setup;
    setup.marginLeft = 1000;
    PageLayout page = ComputePageLayout({1000, 1000, 0, 0}, 0, 0, setup, 4);
    EXPECT_EQ(page.leftMargin, 0);
    EXPECT_EQ(page.gap, 0);
    EXPECT_EQ(page.lineHeight, 1); // never a division by zero
    EXPECT_EQ(page.tabStopPixels, 4);
}

TEST(PageLayout, ScreenFontScaledToWholePoints) {
    struct Case {
        int pixels, screenDpi, printerDpi, expected;
    } cases[] = {
        {-16, 96, 600, 100}, // 12 pt
        {15, 96, 600, 92},   // 11.25 pt -> 11 pt
        {-13, 96, 300, 42},  // 9.75 pt -> 10 pt
        {-16, 0, 0, 50},     // resolutions unknown: 96 and 300
        {0, 96, 600, 83},    // no height: 10 pt
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledFontPixelHeight(c.pixels, c.screenDpi, c.printerDpi), c.expected)
            << c.pixels << " at " << c.screenDpi << "/" << c.printerDpi;
}

} // namespace
} // namespace tarquel
