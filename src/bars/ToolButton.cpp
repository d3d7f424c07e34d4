/*
 * Turns the mouse events and timer ticks of one button into report codes and keeps its look in
 * step. A press goes from MouseDown through MouseMove to MouseUp, with captured set in between.
 * Resting starts in MouseMove, which sets hovering, and HoverTick then counts up to the tooltip
 * report. Both paths share busy, so no hover starts during a press.
 */
#include "bars/ToolButton.h"

namespace tarquel {

void ToolButton::StopHover(std::vector<int>& reports) {
    hovering = false;
    hoverTicks = 0;
    if (busy) {
        busy = false;
        reports.push_back(ReportHoverEnd);
    }
}

std::vector<int> ToolButton::MouseMove(bool inside, bool tooltipsEnabled) {
    std::vector<int> reports;
    if (inside && tooltipsEnabled && !hovering && !busy) {
        hovering = true;
        hoverTicks = 0;
    }
    if (!captured) return reports;
    if (!inside && !outside) {
        if (!enabled) {
            outside = true;
            reports.push_back(ReportUp);
        } else if (drawnDown) {
            // Back to the look from before the press; the status help goes.
            outside = true;
            // Undoes the flip made by the press. A switch that was on went off in MouseDown; here
            // it is on again and so stays sunken.
            if (def.isToggle) toggledOn = !toggledOn;
            if (!(def.isToggle && toggledOn)) drawnDown = false;
            reports.push_back(ReportUp);
        }
    } else if (inside && outside) {
        if (enabled) {
            if (def.isToggle) toggledOn = !toggledOn;
            drawnDown = true;
        }
        outside = false;
        reports.push_back(ReportDown);
    }
    return reports;
}

std::vector<int> ToolButton::MouseDown() {
    std::vector<int> reports;
    // Runs before busy is set for this press; otherwise the press would be taken for a tooltip and
    // reported as ReportHoverEnd.
    StopHover(reports);
    if (captured) return reports; // a second button while held changes nothing
    busy = true;
    if (enabled) {
        pressed = true;
        if (def.isToggle) {
            // A switch being turned off stays sunken until MouseUp raises it.
            toggledOn = !toggledOn;
            if (toggledOn) drawnDown = true;
        } else {
            drawnDown = true;
        }
    }
    captured = true;
    outside = false;
    reports.push_back(ReportDown);
    return reports;
}

std::vector<int> ToolButton::MouseUp(bool inside) {
    std::vector<int> reports;
    if (!captured) return reports;
    busy = false;
    int code = ReportUp;
    if (enabled) {
        pressed = false;
        if (!(def.isToggle && toggledOn)) drawnDown = false;
        // Released on an enabled button the code is 0x02 | 0x10 = 0x12; a disabled one reports
        // 0x02 alone.
        if (inside && !outside) code |= ReportRun;
    }
    captured = false;
    // If the pointer had already left, MouseMove has sent ReportUp and a second one would be a
    // duplicate.
    if (!outside) reports.push_back(code);
    outside = false;
    return reports;
}

std::vector<int> ToolButton::HoverTick(bool inside) {
    std::vector<int> reports;
    if (!inside) {
        // While held the mouse is captured and busy belongs to the press.
        if (hovering || (busy && !captured)) StopHover(reports);
        return reports;
    }
    if (!hovering) return reports;
    if (hoverTicks < HoverTicksForTooltip) ++hoverTicks;
    if (hoverTicks == HoverTicksForTooltip) {
        if (busy) {
            hoverTicks = 0;
        } else {
            busy = true;
            reports.push_back(ReportHover);
            // The 12th tick reports and the count goes to 13, so the equality test above cannot
            // match again during this rest.
            hoverTicks = HoverTicksForTooltip + 1; // one report per rest
        }
    }
    return reports;
}

bool ToolButton::SetEnabled(bool flag) {
    if (enabled == flag) return false;
    enabled = flag;
    // captured stays as it is, so a button disabled while held still gets its MouseUp and reports
    // the release.
    if (!flag) {
        drawnDown = false;
        pressed = false;
    }
    return true;
}

bool ToolButton::SetToggle(bool on) {
    if (!def.isToggle) return false;
    const bool changed = drawnDown != on || toggledOn != on;
    drawnDown = toggledOn = on;
    return changed;
}

} // namespace tarquel
