// Where a menu command or accelerator goes: ignored (while the replace
// confirmation is open), to the help topic (help mode), to the frame's own
// handler, to the active document window, or to the platform's frame
// processing (window arrangement, window list, then the active window).
#pragma once

#include "base/WindowKind.h"

namespace tarquel {

enum class CommandRoute { Ignored, Help, Own, Document, Platform };

struct RouteState {
    bool replaceConfirmationOpen = false;
    bool helpMode = false;
    int activeKind = KindNone; // no active document window
    bool activeMinimised = false;
};

CommandRoute RouteCommand(int command, const RouteState& state);

// Whether a document command applies to a window of this kind; commands for
// other kinds are ignored without a beep.
bool DocumentCommandApplies(int command, int kind);

// Document commands that beep when the window could not do them.
bool BeepsOnFailure(int command);

// Edit commands (128 to 133) run under the wait cursor.
bool ShowsWaitCursor(int command);

} // namespace tarquel
