// The installer's main window: the whole screen in blue bands with the logo.
// As soon as it is shown it runs the install dialog; when that ends with OK
// it starts the editor with the read-me file, then closes, which ends the
// installer.
#pragma once

#include <QWidget>

namespace tarquel {

class Installation;

class BackdropWindow : public QWidget {
    Q_OBJECT
public:
    explicit BackdropWindow(Installation& installation);

    // The colour of band i (0..10): blue 255 - 23 * i.
    static QColor BandColour(int band);

protected:
    void paintEvent(class QPaintEvent* event) override;
    void showEvent(class QShowEvent* event) override;

private:
    void RunDialog();

    Installation& installation;
    bool started = false;
};

} // namespace tarquel
