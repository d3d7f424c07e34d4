/*
 * Gives a dialog its caption and modality at construction, places it on the first show event and
 * calls ReturnActivation for its parent on each hide. CentreOverOwner takes a plain widget, so
 * dialogs with another base class can use it too.
 */
#include "dialogs/qt/AppDialog.h"

#include "base/StringTable.h"
#include "platform/WindowActivation.h"

#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace tarquel {

AppDialog::AppDialog(QWidget* owner, int captionId) : QDialog(owner) {
    if (captionId != 0) setWindowTitle(QString::fromStdString(Caption(captionId)));
    setModal(true);
    // No "?" button in the title bar: help is the "&Hilfe" button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void CentreOverOwner(QWidget* dialog) {
    QRect area;
    if (QWidget* owner = dialog->parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen* s = dialog->screen())
        area = s->availableGeometry();
    if (!area.isValid()) return;
    QPoint place = area.center() - dialog->rect().center();
    // A dialog larger than its owner stays on the screen.
    if (QScreen* s = dialog->screen()) {
        QRect room = s->availableGeometry();
        // The outer max wins, so a dialog wider than the screen keeps its left edge visible. With
        // room from 0 to 1919 and a frame 800 wide, x is at most 1119.
        place.setX(std::max(room.left(),
                            std::min(place.x(), room.right() - dialog->frameGeometry().width())));
        place.setY(std::max(room.top(),
                            std::min(place.y(), room.bottom() - dialog->frameGeometry().height())));
    }
    dialog->move(place);
}

void AppDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows leave the dialog where the user moved it.
    if (centred) return;
    centred = true;
    CentreOverOwner(this);
}

void AppDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    ReturnActivation(parentWidget());
}

} // namespace tarquel
