/*
 * Wraps Qt's colour dialog for one modal question: the 0x00BBGGRR value goes in through ColourOf
 * and comes back through ColourRefOf, or as nullopt on cancel.
 */
#include "dialogs/qt/ColourChooser.h"

#include "base/StringTable.h"
#include "dialogs/qt/HelpDialog.h"
#include "platform/WindowActivation.h"

namespace tarquel {
namespace {

constexpr int ColoursTopic = 165; // "Farben"

} // namespace

ColourDialog::ColourDialog(QWidget* owner, int captionId, uint32_t colour) : QColorDialog(owner) {
    setObjectName("colourDialog");
    setOption(DontUseNativeDialog);
    setWindowTitle(QString::fromStdString(Caption(captionId)));
    setCurrentColor(ColourOf(colour));
    AddHelpKey(this, HelpSource::FileDialog, ColoursTopic);
}

void ColourDialog::hideEvent(QHideEvent* event) {
    QColorDialog::hideEvent(event);
    ReturnActivation(parentWidget());
}

// Follows the selection while the dialog is open, before any confirmation.
uint32_t ColourDialog::Colour() const {
    return ColourRefOf(currentColor());
}

std::optional<uint32_t> ChooseColourFor(QWidget* owner, int captionId, uint32_t colour) {
    ColourDialog dialog(owner, captionId, colour);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // selectedColor is set only by accepting, so it is read after the check above.
    return ColourRefOf(dialog.selectedColor());
}

} // namespace tarquel
