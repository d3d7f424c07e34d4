/*
 * Runs Qt's own colour dialog and converts between QColor and the 0x00BBGGRR number on the way in
 * and out.
 */
#include "dialogs/qt/ColourChooser.h"

#include "base/StringTable.h"

namespace tarquel {

ColourDialog::ColourDialog(QWidget* owner, int captionId, uint32_t colour) : QColorDialog(owner) {
    setObjectName("colourDialog");
    setOption(DontUseNativeDialog);
    setWindowTitle(QString::fromStdString(Caption(captionId)));
    setCurrentColor(ColourOf(colour));
}

uint32_t ColourDialog::Colour() const {
    return ColourRefOf(currentColor());
}

std::optional<uint32_t> ChooseColourFor(QWidget* owner, int captionId, uint32_t colour) {
    ColourDialog dialog(owner, captionId, colour);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // selectedColor() is set only by confirming, while currentColor() follows each pick in the
    // open dialog.
    return ColourRefOf(dialog.selectedColor());
}

} // namespace tarquel
