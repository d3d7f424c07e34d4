// What the active document window reports for the menu and toolbar states.
// The frame fills in what every window kind has; a subsystem adds the facts
// of its own kind (a hex window's edit mode, a result window's list mode)
// through the frame's menu-state hooks.
#pragma once

#include "base/WindowKind.h"

#include <array>
#include <optional>

namespace tarquel {

struct ActiveWindowState {
    int kind = KindNone;
    bool minimised = false;
    bool hasBlock = false;
    bool canUndo = false;
    bool canRedo = false;
    bool listMode = false;        // result window
    bool editMode = false;        // hex window
    bool canUndoAtCursor = false; // hex window
    bool hasFileName = false;     // the title is not the untitled name
    bool nonPrintable = false;    // text editor
    bool dosMode = false;
    bool utf8 = false;
    bool hexAllChars = false;
    bool hexTextOnly = false;
    // Text editor: bookmark n is set; without the facts the bookmark items
    // are left enabled and unchecked.
    std::optional<std::array<bool, 10>> bookmarks;
};

} // namespace tarquel
