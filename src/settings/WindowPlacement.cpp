/*
 * Keeps a frame rectangle usable between runs: Remember takes it over at exit, FitScreen fits it
 * to a screen.
 */
#include "settings/WindowPlacement.h"

#include "settings/SettingValue.h"

namespace tarquel {

void WindowPlacement::FitScreen(int cx, int cy) {
    // Position and size are tested separately: on a screen 800 pixels wide, x = 795 becomes 10 and
    // a width of 900 becomes 780.
    if (x > cx - 10) x = 10;
    if (y > cy - 10) y = 10;
    if (width > cx) width = Saturate16(cx - 20);
    if (height > cy) height = Saturate16(cy - 20);
}

void WindowPlacement::Remember(FrameState state, int left, int top, int frameWidth,
                               int frameHeight) {
    switch (state) {
    case FrameState::Minimised:
        return;
    case FrameState::Maximised:
        maximised = 1;
        return;
    case FrameState::Normal:
        maximised = 0;
        x = Saturate16(left < 0 ? 0 : left);
        y = Saturate16(top < 0 ? 0 : top);
        width = Saturate16(frameWidth < 0 ? 0 : frameWidth);
        height = Saturate16(frameHeight < 0 ? 0 : frameHeight);
        return;
    }
}

} // namespace tarquel
