/*
 * Checks with two tables of cases when the column block may be switched and when it ends by
 * itself. A row holds the inputs followed by the expected answer, and a failing row prints its
 * inputs.
 */
#include "frame/ColumnBlockRule.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(ColumnBlockRule, OnlyAFixedPitchWindowTurnsItOn) {
    // `on` is the state before the switch: rows with false ask about turning it on, the last one
    // about turning it off.
    struct Case {
        bool on, haveWindow, fixedPitch, allowed;
    } cases[] = {
        {false, false, false, true}, // no window: the switch alone
        {false, true, true, true},
        {false, true, false, false},
        {true, true, false, true}, // off always
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnBlockMaySwitch(c.on, c.haveWindow, c.fixedPitch), c.allowed)
            << c.on << c.haveWindow << c.fixedPitch;
    }
}

TEST(ColumnBlockRule, EndsWhenTheActiveWindowNoLongerFitsIt) {
    using T = ColumnBlockTrigger;
    // In these rows the two "switched" triggers go by modeOn: with it false the block ends
    // although fixedPitch is true. FontChosen and Activated go by fixedPitch.
    struct Case {
        T trigger;
        bool on, modeOn, fixedPitch, ends;
    } cases[] = {
        {T::DosModeSwitched, true, false, true, true}, // left: the own font returns
        {T::DosModeSwitched, true, true, true, false},
        {T::SystemFontSwitched, true, false, true, true},
        {T::SystemFontSwitched, true, true, true, false},
        {T::FontChosen, true, false, false, true},
        {T::FontChosen, true, false, true, false},
        {T::Activated, true, false, false, true},
        {T::Activated, true, false, true, false},
        {T::DosModeSwitched, false, false, false, false}, // nothing to end
        {T::Activated, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnBlockEnds(c.trigger, c.on, c.modeOn, c.fixedPitch), c.ends)
            << static_cast<int>(c.trigger) << c.on << c.modeOn << c.fixedPitch;
    }
}

} // namespace
} // namespace tarquel
