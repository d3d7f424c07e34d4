// The toolbar's button tables: which command each button runs, the picture
// and report id, the gap before it and whether it is a two-state switch.
#pragma once

#include <span>

namespace tarquel {

struct ToolButtonDef {
    int command = 0;  // the menu command the button triggers
    int notifyId = 0; // the id the button reports with; also its picture's id
    int space = 0;    // pixels left free before the button, along the bar
    bool isToggle = false;
};

// While no document is open (3 buttons) and while at least one is (16).
std::span<const ToolButtonDef> NoDocumentButtons();
std::span<const ToolButtonDef> DocumentButtons();

// The gap actually left before a button: in the flat look neighbouring buttons
// touch, so a gap of 1 becomes 0.
int ButtonSpace(const ToolButtonDef& def, bool flat);

} // namespace tarquel
