/*
 * Fits a stored frame rectangle to a screen or its free area, and takes the frame's state back
 * into it.
 */
#include "settings/WindowPlacement.h"

#include "settings/SettingValue.h"

#include <algorithm>

namespace tarquel {

void WindowPlacement::FitScreen(int cx, int cy) {
    // With cx = 1024, x = 1014 stays and 1015 becomes 10.
    if (x > cx - 10) x = 10;
    if (y > cy - 10) y = 10;
    if (width > cx) width = Saturate16(cx - 20);
    if (height > cy) height = Saturate16(cy - 20);
}

void WindowPlacement::FitArea(int left, int top, int areaWidth, int areaHeight) {
    // An empty area would shrink the frame to nothing, so the placement stays as it is.
    if (areaWidth <= 0 || areaHeight <= 0) return;
    width = Saturate16(std::min<int>(width, areaWidth));
    height = Saturate16(std::min<int>(height, areaHeight));
    // The size is cut first, so the upper bound is never below left, as std::clamp requires: x
    // 900, width 620 in 0..1024 gives 404.
    x = Saturate16(std::clamp<int>(x, left, left + areaWidth - width));
    y = Saturate16(std::clamp<int>(y, top, top + areaHeight - height));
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
