// "Installation: Hilfe ...": the installer's help text; lines that start
// with "~" are headings in bold. One window at a time.
#pragma once

#include <QWidget>

namespace tarquel {

class InstallHelpWindow : public QWidget {
    Q_OBJECT
public:
    // The window, made when none is open; it deletes itself when closed.
    static InstallHelpWindow* Open();
    static bool IsOpen();
    // The help text, lines separated by line feeds.
    static const char* Text();

private:
    InstallHelpWindow();
    ~InstallHelpWindow() override;
};

} // namespace tarquel
