// Where the frame window stands (section "Options", key "SIZE").
#pragma once

#include <cstdint>

namespace tarquel {

struct WindowPlacement {
    int16_t x = 10, y = 10;            // pixels, top left corner
    int16_t width = 620, height = 460; // pixels
    int16_t maximised = 0;             // 1 = the frame opens maximised

    bool operator==(const WindowPlacement&) const = default;

    // Moves a frame that would be off a screen of cx by cy pixels back onto it.
    void FitScreen(int cx, int cy);
    // Makes the frame lie wholly inside the free area of a screen (left, top,
    // areaWidth x areaHeight): narrower or lower where it is larger, then
    // moved in. A stored placement from another scale or another monitor
    // may be partly off screen after FitScreen alone.
    void FitArea(int left, int top, int areaWidth, int areaHeight);

    enum class FrameState { Normal, Maximised, Minimised };
    // Takes the frame's state at exit: maximised only sets the flag (the
    // normal rectangle read at start stays), minimised changes nothing, a
    // normal frame gives its rectangle and clears the flag.
    void Remember(FrameState state, int left, int top, int frameWidth, int frameHeight);
};

} // namespace tarquel
