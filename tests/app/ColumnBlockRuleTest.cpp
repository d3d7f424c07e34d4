#include "app/ColumnBlockRule.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(ColumnBlockRule, OnlyAFixedPitchNonUtf8WindowTurnsItOn) {
    struct Case {
        bool on, haveWindow, fixedPitch, utf8, allowed;
    } cases[] = {
        {false, false, false, false, true}, // no window: the switch alone
        {false, true, true, false, true},   {false, true, false, false, false},
        {false, true, true, true, false},   {true, true, false, true, true}, // off always
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnBlockMaySwitch(c.on, c.haveWindow, c.fixedPitch, c.utf8), c.allowed)
            << c.on << c.haveWindow << c.fixedPitch << c.utf8;
    }
}

} // namespace
} // namespace tarquel
