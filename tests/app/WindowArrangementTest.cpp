#include "app/WindowArrangement.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(WindowArrangement, TilingStacksOrPutsSideBySide) {
    // Stacked: full width, the heights share the area exactly.
    EXPECT_EQ(TileWindows(3, 900, 601, true, 60),
              (std::vector<WindowRect>{{0, 0, 900, 201}, {0, 201, 900, 200}, {0, 401, 900, 200}}));
    // Side by side: full height.
    EXPECT_EQ(TileWindows(2, 901, 600, false, 60),
              (std::vector<WindowRect>{{0, 0, 451, 600}, {451, 0, 450, 600}}));
    // Too many to keep their thickness: a second column, the last one with
    // fewer windows sharing its height.
    EXPECT_EQ(TileWindows(5, 800, 300, true, 100), (std::vector<WindowRect>{{0, 0, 400, 100},
                                                                            {0, 100, 400, 100},
                                                                            {0, 200, 400, 100},
                                                                            {400, 0, 400, 150},
                                                                            {400, 150, 400, 150}}));
    EXPECT_TRUE(TileWindows(0, 800, 300, true, 100).empty());
}

TEST(WindowArrangement, CascadeKeepsTheWindowsNearlyAsLargeAsTheArea) {
    EXPECT_EQ(CascadeWindows(3, 1000, 800, 25),
              (std::vector<WindowRect>{{0, 0, 950, 750}, {25, 25, 950, 750}, {50, 50, 950, 750}}));
    // Steps stop at a third of the area and start again at the top.
    std::vector<WindowRect> many = CascadeWindows(30, 600, 300, 25);
    ASSERT_EQ(many.size(), 30u);
    EXPECT_EQ(many[4], (WindowRect{100, 100, 500, 200}));
    EXPECT_EQ(many[5], (WindowRect{0, 0, 500, 200}));
    EXPECT_EQ(CascadeWindows(1, 600, 300, 25), (std::vector<WindowRect>{{0, 0, 600, 300}}));
}

} // namespace
} // namespace tarquel
