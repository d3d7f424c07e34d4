#include "dialogs/qt/ColourChooser.h"

#include "base/StringTable.h"

namespace tarquel {

uint32_t ColourRefOf(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
           static_cast<uint32_t>(c.blue()) << 16;
}

QColor ColourOf(uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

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
    return ColourRefOf(dialog.selectedColor());
}

} // namespace tarquel
