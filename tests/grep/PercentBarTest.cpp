/*
 * Checks the value, label and pixel edge of PercentBar, whose setters return whether the bar has
 * to be drawn again.
 */
#include "grep/PercentBar.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(PercentBar, ClampsAndRedrawsOnlyOnChange) {
    PercentBar bar;
    EXPECT_EQ(bar.Label(), "0 %");
    EXPECT_TRUE(bar.SetPercent(150));
    EXPECT_EQ(bar.Label(), "100 %");
    EXPECT_FALSE(bar.SetPercent(100)); // the same value draws nothing
    EXPECT_TRUE(bar.SetPercent(-5));
    EXPECT_EQ(bar.Label(), "0 %");
}

TEST(PercentBar, AddStopsAtHundred) {
    PercentBar bar;
    bar.SetPercent(95);
    // 95 + 10 is cut to 100, which is still a change; the second call leaves 100 as it was and
    // returns false.
    EXPECT_TRUE(bar.AddPercent(10));
    EXPECT_EQ(bar.GetPercent(), 100);
    EXPECT_FALSE(bar.AddPercent(10));
}

TEST(PercentBar, InvisibleBarNeverDraws) {
    PercentBar bar(false);
    EXPECT_FALSE(bar.SetPercent(50));
    EXPECT_EQ(bar.GetPercent(), 50);
}

TEST(PercentBar, BarEdge) {
    PercentBar bar;
    // The expected edges follow 6 + percent * (width - 12) / 100: for width 112 that is 6 at 0, 56
    // at 50 and 106 at 100.
    EXPECT_EQ(bar.BarRight(112), 6);
    bar.SetPercent(50);
    EXPECT_EQ(bar.BarRight(112), 56);
    EXPECT_EQ(bar.BarRight(112, 1), 57); // the installer's copy
    bar.SetPercent(100);
    EXPECT_EQ(bar.BarRight(112), 106);
    bar.SetPercent(1);
    EXPECT_EQ(bar.BarRight(62), 7); // 0.5 pixel rounds up
}

} // namespace
} // namespace tarquel
