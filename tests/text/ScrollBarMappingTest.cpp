#include "text/ScrollBarMapping.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(ScrollBarMappingTest, SmallRangesAsTheyAreLargeOnesScaledWithExactEnds) {
    ScrollBarMapping small{1000};
    EXPECT_FALSE(small.Scaled());
    EXPECT_EQ(small.ToBar(500), 500);
    EXPECT_EQ(small.FromBar(500), 500);
    EXPECT_EQ(small.BarPage(40), 40);

    const int64_t lines = (int64_t{1} << 40) / 16 * 1000; // far beyond an int
    ScrollBarMapping large{lines};
    EXPECT_TRUE(large.Scaled());
    EXPECT_EQ(large.BarRange(), ScrollBarMapping::BarMax);
    EXPECT_EQ(large.ToBar(0), 0);
    EXPECT_EQ(large.FromBar(0), 0);
    EXPECT_EQ(large.ToBar(lines), ScrollBarMapping::BarMax);
    EXPECT_EQ(large.FromBar(static_cast<int>(ScrollBarMapping::BarMax)), lines);
    EXPECT_EQ(large.ToBar(lines / 2), ScrollBarMapping::BarMax / 2);
    // Back from the bar a position lies within one bar step of where it was.
    int64_t step = lines / ScrollBarMapping::BarMax + 1;
    for (int64_t p : {int64_t{12345}, lines / 3, lines - 7})
        EXPECT_LE(std::llabs(large.FromBar(large.ToBar(p)) - p), step) << p;
    EXPECT_GE(large.BarPage(40), 1);
}

} // namespace
} // namespace tarquel
