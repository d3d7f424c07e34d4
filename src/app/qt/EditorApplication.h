// The program's application object: an allocation that fails while an
// event is handled (typing, a command, a repaint) ends only that handling,
// never the program. Editing operations check before they change anything,
// so the document stays consistent; the user hears a beep and is told once
// the event loop is back.
#pragma once

#include <QApplication>

namespace tarquel {

class EditorApplication final : public QApplication {
public:
    EditorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool telling = false; // the out-of-memory message is on its way or open
};

} // namespace tarquel
