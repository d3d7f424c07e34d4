/*
 * Reactivates the window holding an owner widget, leaving hidden or already active windows alone.
 */
#include "platform/WindowActivation.h"

#include <QWidget>

namespace tarquel {

void ReturnActivation(QWidget* owner) {
    if (!owner) return;
    QWidget* top = owner->window();
    if (top && top->isVisible() && !top->isActiveWindow()) top->activateWindow();
}

} // namespace tarquel
