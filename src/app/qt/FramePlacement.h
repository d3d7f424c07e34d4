// Where the frame goes on the screens there are now. The stored placement
// may come from another scale (QT_SCALE_FACTOR) or another monitor; the frame
// is made to lie wholly inside the free area (without panels) of the screen
// it is on, its title bar and borders included.
#pragma once

class QWidget;

namespace tarquel {

struct WindowPlacement;

// Before the frame is shown: the placement inside the free area of the
// screen under its centre (the primary screen when no screen is there).
void FitPlacementToScreens(WindowPlacement& place);

// Once the frame is shown and its decoration is known: moved and, where it
// is larger than the free area, made smaller so that the whole window frame
// is on its screen. A maximised frame is left alone.
void KeepFrameOnScreen(QWidget& frame);

} // namespace tarquel
