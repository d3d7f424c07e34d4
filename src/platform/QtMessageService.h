// The message service of the program: modal QMessageBox windows with the
// system's own captions and texts and German button labels, and the
// application beep.
#pragma once

#include "base/MessageService.h"

#include <QPointer>

class QWidget;

namespace tarquel {

class QtMessageService final : public MessageService {
public:
    // Boxes are owned by the active modal dialog, else the active window, else
    // fallbackOwner (the frame; may be nullptr). Not owned.
    explicit QtMessageService(QWidget* fallbackOwner = nullptr);

    MessageAnswer Show(const std::string& caption, const std::string& text, MessageIcon icon,
                       MessageButtons buttons) override;
    void Beep() override;

private:
    QWidget* Owner() const;

    QPointer<QWidget> fallbackOwner;
};

} // namespace tarquel
