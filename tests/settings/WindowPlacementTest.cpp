#include "settings/WindowPlacement.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// A placement stored at one scale or on one monitor, read back on a smaller
// free area: the old clamp keeps a frame that starts on the screen but runs
// off it; the fit puts it wholly inside, shrinking only what is too large.
TEST(WindowPlacement, FitAreaPutsTheFrameWhollyOnTheScreen) {
    struct Case {
        WindowPlacement stored;
        int left, top, width, height; // the free area
        int x, y, w, h;               // expected
    };
    const Case cases[] = {
        // 1280 x 1024 stored, QT_SCALE_FACTOR=2 gives 640 x 512 (a panel of 24 at the top).
        {{600, 400, 600, 500, 0}, 0, 24, 640, 488, 40, 24, 600, 488},
        {{10, 10, 1200, 980, 0}, 0, 24, 640, 488, 0, 24, 640, 488},
        // Already inside: unchanged.
        {{100, 100, 300, 200, 0}, 0, 0, 640, 480, 100, 100, 300, 200},
        // A second monitor to the right that is gone: back onto the first.
        {{2000, 50, 800, 600, 0}, 0, 0, 1280, 1024, 480, 50, 800, 600},
        // A monitor left of the primary one (negative coordinates) is fine.
        {{-1200, 20, 800, 600, 0}, -1280, 0, 1280, 1024, -1200, 20, 800, 600},
    };
    for (const Case& c : cases) {
        WindowPlacement p = c.stored;
        p.FitArea(c.left, c.top, c.width, c.height);
        EXPECT_EQ(p.x, c.x) << c.stored.x;
        EXPECT_EQ(p.y, c.y) << c.stored.x;
        EXPECT_EQ(p.width, c.w) << c.stored.x;
        EXPECT_EQ(p.height, c.h) << c.stored.x;
    }
    WindowPlacement unchanged{5, 5, 300, 200, 0};
    unchanged.FitArea(0, 0, 0, 0); // no screen known
    EXPECT_EQ(unchanged, (WindowPlacement{5, 5, 300, 200, 0}));
}

} // namespace
} // namespace tarquel
