// Hands activation back to a dialog's owner when the dialog closes. Window
// managers normally do this themselves; without one (a bare X server, some
// kiosk sessions) the frame would stay inactive and its shortcuts dead.
#pragma once

class QWidget;

namespace tarquel {

// Activates the top-level window of owner, if there is one and it is visible.
void ReturnActivation(QWidget* owner);

} // namespace tarquel
