#include "dialogs/qt/AppDialog.h"

#include "base/StringTable.h"
#include "platform/WindowActivation.h"

#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>

namespace tarquel {

AppDialog::AppDialog(QWidget* owner, int captionId) : QDialog(owner) {
    if (captionId != 0) setWindowTitle(QString::fromStdString(Caption(captionId)));
    setModal(true);
    // No "?" button in the title bar: help is the "&Hilfe" button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void AppDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (centred) return;
    centred = true;
    QRect area;
    if (QWidget* owner = parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen* s = screen())
        area = s->availableGeometry();
    if (area.isValid()) move(area.center() - rect().center());
}

void AppDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    ReturnActivation(parentWidget());
}

} // namespace tarquel
