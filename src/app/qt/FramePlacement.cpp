/*
 * Fits the frame into a screen's available area in two stages: the stored placement before
 * showing, then the real window, whose decoration can be measured only once it is shown.
 */
#include "app/qt/FramePlacement.h"

#include "settings/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tarquel {

void FitPlacementToScreens(WindowPlacement& place) {
    const QPoint centre(place.x + place.width / 2, place.y + place.height / 2);
    QScreen* screen = QGuiApplication::screenAt(centre);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    place.FitArea(free.x(), free.y(), free.width(), free.height());
}

void KeepFrameOnScreen(QWidget& frame) {
    if (frame.isMaximized() || frame.isFullScreen() || frame.isMinimized()) return;
    QScreen* screen = frame.screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QRect outer = frame.frameGeometry();
    // A frame that already fits is left untouched.
    if (free.contains(outer)) return;
    // The decoration around the client area, as the window manager gave it.
    const int extraWidth = outer.width() - frame.width();
    const int extraHeight = outer.height() - frame.height();
    const QSize size(std::min(frame.width(), free.width() - extraWidth),
                     std::min(frame.height(), free.height() - extraHeight));
    // The minimum size wins over the free area, so the frame can still be too large afterwards.
    if (size != frame.size()) frame.resize(size.expandedTo(frame.minimumSize()));
    const int outerWidth = frame.width() + extraWidth;
    const int outerHeight = frame.height() + extraHeight;
    // With a free area from 0 to 1920 and an outer width of 800, x = 1500 becomes 1120. For an
    // oversized frame, max keeps the upper bound from falling below the lower, which clamp
    // requires, and the left edge stays visible.
    const int x =
        std::clamp(outer.x(), free.left(), std::max(free.left(), free.right() + 1 - outerWidth));
    const int y =
        std::clamp(outer.y(), free.top(), std::max(free.top(), free.bottom() + 1 - outerHeight));
    frame.move(x, y);
}

} // namespace tarquel
