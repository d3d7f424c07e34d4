// The desktop's launch feedback and activation for a start that hands its
// files to the running copy. The desktop gives each start a token in its
// environment (X11: DESKTOP_STARTUP_ID, Wayland: XDG_ACTIVATION_TOKEN); a
// window manager with focus-stealing prevention brings a window to the
// front only for a recent user action, which the token stands for.
#pragma once

#include "base/LaunchToken.h"

class QWidget;

namespace tarquel {

// The tokens of this start, from the environment. Read before the
// QApplication is made: Qt takes them out of the environment for the first
// window it shows.
LaunchToken LaunchTokenFromEnvironment();

// A start that shows no window of its own: ends its launch feedback (X11:
// the startup "remove" message; on Wayland the compositor ends it when the
// token is used or runs out).
void EndLaunchFeedback(const LaunchToken& token);

// Brings window to the front with the token of the start that handed over
// (X11: the launch's time as the window's user time and an activation
// request with it; Wayland: activation with the token), or as well as the
// display allows without one.
void ActivateWithToken(QWidget* window, const LaunchToken& token);

} // namespace tarquel
