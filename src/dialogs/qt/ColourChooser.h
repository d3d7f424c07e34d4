// The colour choice of the colour commands: the colour dialog with the
// caption of the colour being changed, started on the current colour. Its
// sixteen custom colours last for the run.
#pragma once

#include "platform/QtColour.h"

#include <QColorDialog>

#include <cstdint>
#include <optional>

namespace tarquel {

// The dialog itself (for tests); colour as 0x00BBGGRR.
class ColourDialog : public QColorDialog {
    Q_OBJECT
public:
    ColourDialog(QWidget* owner, int captionId, uint32_t colour);
    uint32_t Colour() const;

protected:
    void hideEvent(QHideEvent* event) override;
};

std::optional<uint32_t> ChooseColourFor(QWidget* owner, int captionId, uint32_t colour);

} // namespace tarquel
