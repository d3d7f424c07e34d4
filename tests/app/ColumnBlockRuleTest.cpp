/*
 * Table-driven checks of the two decisions behind the column-block switch: ColumnBlockMaySwitch
 * says whether the switch may be used now, ColumnBlockEnds whether an event forces the mode off.
 * Each test walks its own local table, makes one call per row and streams the row's inputs into
 * the failure text, so a failing row can be identified.
 */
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

TEST(ColumnBlockRule, EndsWhenTheActiveWindowNoLongerFitsIt) {
    using T = ColumnBlockTrigger;
    // What modeOn does depends on the trigger: a DOS-mode or system-font switch ends the block
    // when modeOn is false, a UTF-8 switch when it is true.
    struct Case {
        T trigger;
        bool on, modeOn, fixedPitch, ends;
    } cases[] = {
        {T::DosModeSwitched, true, false, true, true}, // left: the own font returns
        {T::DosModeSwitched, true, true, true, false},
        {T::SystemFontSwitched, true, false, true, true},
        {T::SystemFontSwitched, true, true, true, false},
        {T::Utf8ModeSwitched, true, true, true, true},
        {T::Utf8ModeSwitched, true, false, true, false},
        {T::FontChosen, true, false, false, true},
        {T::FontChosen, true, false, true, false},
        {T::Activated, true, false, false, true},
        {T::Activated, true, false, true, false},
        {T::Utf8ModeSwitched, false, true, false, false}, // nothing to end
        {T::Activated, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnBlockEnds(c.trigger, c.on, c.modeOn, c.fixedPitch), c.ends)
            << static_cast<int>(c.trigger) << c.on << c.modeOn << c.fixedPitch;
    }
}

} // namespace
} // namespace tarquel
