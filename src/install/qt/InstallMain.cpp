// tarqul-install: copies the editor from its distribution folder (the folder
// this program lies in) into a target directory, adds it to the desktop menu
// and starts it with the read-me file.
#include "frame/qt/GermanQtTexts.h"
#include "frame/qt/ProgramIcon.h"
#include "fs/FileSystemLayer.h"
#include "install/Installation.h"
#include "install/qt/BackdropWindow.h"
#include "platform/QtMessageService.h"

#include <QApplication>
#include <QScreen>

using namespace tarquel;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tarqul-install");
    QApplication::setWindowIcon(ProgramIcon());
    InitFileSystemLayer();
    GermanQtTexts qtTexts;

    Installation installation(InstallEnvironment::FromProcess());
    BackdropWindow backdrop(installation);
    QtMessageService messages(&backdrop);
    ScopedMessages scope(messages);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        backdrop.setGeometry(screen->geometry());
    backdrop.showFullScreen();
    return app.exec();
}
