// One toolbar button's mouse and hover behaviour, without pixels: what it
// looks like (sunken, enabled, switched on) and which reports it sends to the
// frame. The widget feeds it mouse events and hover-timer ticks.
#pragma once

#include "bars/ToolButtonDef.h"

#include <vector>

namespace tarquel {

// Report flags (bits) a button sends with its command.
enum ToolReport : int {
    ReportDown = 0x01,     // mouse went down on it, or came back onto it while held
    ReportUp = 0x02,       // the held mouse left it, or the mouse was released
    ReportRun = 0x10,      // with ReportUp: released on it, run the command
    ReportHover = 0x20,    // the mouse rested on it long enough for a tooltip
    ReportHoverEnd = 0x40, // hovering ended: remove the tooltip
};

inline constexpr int HoverTickMs = 35;
inline constexpr int HoverTicksForTooltip = 12; // 420 ms

class ToolButton {
public:
    explicit ToolButton(const ToolButtonDef& def) : def(def) {}

    const ToolButtonDef& Def() const { return def; }
    int Command() const { return def.command; }

    // Each event returns the reports to send, in order (usually none or one).
    // inside: the pointer is over the button. Mouse moves while held come
    // here too, with inside false once the pointer has left.
    std::vector<int> MouseMove(bool inside, bool tooltipsEnabled);
    std::vector<int> MouseDown();
    std::vector<int> MouseUp(bool inside);
    // A tick of the hover timer (every HoverTickMs while HoverTimerRunning()).
    std::vector<int> HoverTick(bool inside);
    // The pointer has left the button while not held.
    std::vector<int> MouseLeft() { return HoverTick(false); }

    // The frame's state changes; both return whether the look changed.
    bool SetEnabled(bool flag);
    // Toggle buttons only: shown sunken and switched on when on.
    bool SetToggle(bool on);

    bool Enabled() const { return enabled; }
    bool DrawnDown() const { return drawnDown; }
    bool ToggledOn() const { return toggledOn; }
    bool Pressed() const { return pressed; }
    bool Held() const { return captured; }
    bool HoverTimerRunning() const { return hovering; }

private:
    void StopHover(std::vector<int>& reports);

    ToolButtonDef def;
    bool drawnDown = false; // shown sunken
    bool pressed = false;   // an enabled button is held
    bool captured = false;  // the mouse went down on it and is not yet released
    bool outside = false;   // the held mouse has left it
    bool enabled = true;
    bool toggledOn = false;
    bool hovering = false; // the hover timer runs
    int hoverTicks = 0;
    bool busy = false; // held, or tooltip already requested
};

} // namespace tarquel
