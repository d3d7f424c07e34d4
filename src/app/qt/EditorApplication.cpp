/*
 * Catches a failed allocation at the point where every Qt event is delivered, beeps, and queues
 * one message for the event loop.
 */
#include "app/qt/EditorApplication.h"

#include "base/MessageService.h"
#include "base/StringTable.h"

#include <QTimer>

#include <new>
#include <string>

namespace tarquel {

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        QApplication::beep();
        // Further failures while the message is waiting or open only beep, so that messages do not
        // pile up.
        if (!telling) {
            telling = true;
            // Once the handling that failed has unwound and memory is back.
            QTimer::singleShot(0, this, [this] {
                Messages().Show(std::string(String(ProductNameText)),
                                "Es steht nicht genügend Hauptspeicher\n"
                                "zur Verfügung: der Befehl wurde\nnicht ausgeführt.",
                                MessageIcon::Exclamation, MessageButtons::Ok);
                telling = false;
            });
        }
        // The event counts as handled, although its handling was broken off.
        return true;
    }
}

} // namespace tarquel
