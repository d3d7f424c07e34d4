/*
 * Paints the installer's backdrop and steers the run from it. The first show event queues
 * RunDialog, which blocks in the modal dialog, starts the installed program if the dialog was
 * accepted, and closes the window either way. Window and dialog work on the same Installation,
 * held by reference, so it has to outlive both.
 */
#include "install/qt/BackdropWindow.h"

#include "frame/qt/ProgramIcon.h"
#include "install/Installation.h"
#include "install/qt/InstallDialog.h"

#include <QFont>
#include <QPainter>
#include <QProcess>
#include <QTimer>

namespace tarquel {

BackdropWindow::BackdropWindow(Installation& inst) : QWidget(nullptr), installation(inst) {
    setObjectName("TQ_Install");
    setWindowFlag(Qt::FramelessWindowHint);
    // Qt no longer clears the background, so paintEvent has to cover the whole window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Band 0 gives 255 and band 10 gives 25; from band 12 on the value would be negative, which is no
// valid colour.
QColor BackdropWindow::BandColour(int band) {
    return QColor(0, 0, 255 - 23 * band);
}

void BackdropWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    int h = height() / 10;
    for (int i = 0; i <= 10; ++i) {
        int top = i * h;
        // The last band takes what the division left over: at a height of 1085 the bands are 108
        // high and band 10 fills the remaining 5 pixels.
        int bottom = i == 10 ? height() : top + h;
        p.fillRect(0, top, width(), bottom - top, BandColour(i));
    }
    // The logo: the program's icon and its name, in white.
    p.drawPixmap(30, 6, ProgramIcon().pixmap(64, 64));
    QFont font = p.font();
    font.setPixelSize(40);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(110, 6, 600, 64), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf8("Tarquel"));
}

void BackdropWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown more than once, for example after being hidden; the dialog must run
    // only the first time.
    if (started) return;
    started = true;
    // Once the window is up, as the posted message did.
    QTimer::singleShot(0, this, &BackdropWindow::RunDialog);
}

void BackdropWindow::RunDialog() {
    InstallDialog dialog(installation, this);
    bool installed = dialog.exec() == QDialog::Accepted;
    if (installed) {
        // Started directly, never through a shell: the paths are arguments.
        QProcess::startDetached(QString::fromStdString(installation.StartProgram()),
                                {QString::fromStdString(installation.StartArgument())});
    }
    close();
}

} // namespace tarquel
