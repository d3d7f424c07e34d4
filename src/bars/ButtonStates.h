// The rules that keep the toolbar's buttons in step with the active document
// window (applied by the frame every 300 ms while documents are open).
#pragma once

#include "base/WindowKind.h"

#include <vector>

namespace tarquel {

// What the rules look at.
struct ButtonStateInput {
    int kind = 0;             // WindowKind of the active document window
    bool minimised = false;   // the active document window is minimised
    bool blockMarked = false; // it has a marked block
    bool clipboardHasText = false;
    bool columnBlockMode = false;
    bool showNonPrintable = false; // its non-printable display (text editors)
    bool singleWindow = false;     // the frame's single-window mode
    bool tabs = false;             // the documents shown as tabs: nothing to arrange
};

struct ButtonRule {
    int command = 0;
    bool enabled = true;
    int toggle = -1; // -1: not a switch; 0 released, 1 pressed
};

// The state of every button whose state depends on the active window; the
// other buttons stay enabled. A disabled switch is released.
std::vector<ButtonRule> ComputeButtonStates(const ButtonStateInput& input);

} // namespace tarquel
