// The program's entry: the command line, the single-instance channel (a
// later copy hands its request to the running one and ends), the German
// texts of Qt's own dialogs, the settings, the frame, what the command line
// names or the start-up action, and the event loop. The settings are written
// by the frame when it closes normally, and when the system asks the program
// to end (with recovery copies of modified documents); a crash writes
// nothing.
#include "app/CommandLine.h"
#include "app/qt/EmergencyEnd.h"
#include "app/qt/FrameWindow.h"
#include "app/qt/LoadProgressWindow.h"
#include "app/qt/ProgramIcon.h"
#include "app/qt/SingleInstance.h"
#include "base/MessageService.h"
#include "fs/FileSystemLayer.h"
#include "platform/QtMessageService.h"
#include "platform/QtProgramStarter.h"
#include "settings/SettingsStore.h"
#include "text/LoadStatus.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTranslator>

#include <cstdio>
#include <string>
#include <vector>

using namespace tarquel;

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    OpenRequest request;
    switch (ParseArguments(arguments, request)) {
    case CommandLineAction::ShowHelp:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case CommandLineAction::ShowVersion:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case CommandLineAction::NameTooLong:
        std::fputs("tarqul: Der Dateiname ist zu lang.\n", stderr);
        return 2;
    case CommandLineAction::Open:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("tarqul");
    QApplication::setWindowIcon(ProgramIcon()); // the dialogs' too
    InitFileSystemLayer();

    SingleInstance instance(SingleInstance::DefaultSettingsDirectory());
    if (instance.Start() == SingleInstance::Role::Second) {
        // Hand over and end without a window or a message.
        instance.HandOver(request);
        return 0;
    }

    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }

    SettingsStore store;
    store.Read();
    FrameWindow frame(store);
    QtMessageService messages(&frame);
    ScopedMessages scope(messages);
    QtProgramStarter starter;
    SetStarter(&starter);
    QObject::connect(&instance, &SingleInstance::RequestReceived, &frame,
                     [&frame](const OpenRequest& handed) { frame.ReceiveHandOver(handed); });
    // SIGTERM, SIGHUP and the session manager: recovery copies, settings.
    EmergencyEnd emergency(frame);
    emergency.Listen();
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &frame,
                     [&emergency](QSessionManager&) { emergency.CommitData(); });
    LoadProgressWindow loadProgress(&frame);
    SetLoadProgress(&loadProgress);
    frame.show();
    // Take the keyboard at once, also on a display without a window manager
    // to hand it over.
    frame.raise();
    frame.activateWindow();

    ReportRecoveryCopies();
    if (!frame.OpenRequested(request)) frame.RunStartAction();
    int result = app.exec();
    SetLoadProgress(nullptr);
    return result;
}
