// The base of every dialog of the program: the caption "Tarquel: <string>",
// modal, centred over its owner when first shown. The program always has the
// native look, so no colours are forced here.
#pragma once

#include <QDialog>

namespace tarquel {

// Centres a dialog that is being shown over its owner's window (or the
// screen), kept wholly on the screen when it is larger than its owner.
void CentreOverOwner(QWidget* dialog);

class AppDialog : public QDialog {
    Q_OBJECT
public:
    // captionId 0 leaves the caption to the dialog.
    explicit AppDialog(QWidget* owner, int captionId = 0);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool centred = false;
};

} // namespace tarquel
