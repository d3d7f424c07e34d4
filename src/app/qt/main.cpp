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
#include "app/qt/InterruptedSaveQuestions.h"
#include "app/qt/JournalKeeper.h"
#include "app/qt/LoadProgressWindow.h"
#include "app/qt/SingleInstance.h"
#include "base/MessageService.h"
#include "frame/qt/GermanQtTexts.h"
#include "frame/qt/ProgramIcon.h"
#include "fs/FileSystemLayer.h"
#include "journal/DocumentJournal.h"
#include "platform/LaunchActivation.h"
#include "platform/QtMessageService.h"
#include "platform/QtProgramStarter.h"
#include "settings/SettingsStore.h"
#include "text/LoadStatus.h"

#include "app/qt/EditorApplication.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace tarquel;

namespace {

// Opens the files of the command line one after the other through the event
// loop, so that a print asked for one file runs before the next one opens;
// the start-up action runs when none of them opened.
void OpenFromCommandLine(FrameWindow& frame,
                         std::shared_ptr<const std::vector<OpenRequest>> requests, size_t next,
                         bool opened) {
    if (next == requests->size()) {
        if (!opened) frame.RunStartAction();
        return;
    }
    opened = frame.OpenRequested((*requests)[next]) || opened;
    QTimer::singleShot(0, &frame, [&frame, requests, next, opened] {
        OpenFromCommandLine(frame, requests, next + 1, opened);
    });
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    ParsedArguments parsed = ParseArguments(arguments);
    switch (parsed.action) {
    case CommandLineAction::ShowHelp:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case CommandLineAction::ShowVersion:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case CommandLineAction::NameTooLong:
        std::fputs("tarqul: Der Dateiname ist zu lang.\n", stderr);
        return 2;
    case CommandLineAction::UnknownOption:
        std::fputs(UnknownOptionText(parsed.option).c_str(), stderr);
        return 2;
    case CommandLineAction::Open:
        break;
    }
    // Before Qt takes them out of the environment.
    const LaunchToken launchToken = LaunchTokenFromEnvironment();

    EditorApplication app(argc, argv);
    QApplication::setApplicationName("tarqul");
    QApplication::setWindowIcon(ProgramIcon()); // the dialogs' too
    InitFileSystemLayer();

    SingleInstance instance(SingleInstance::DefaultSettingsDirectory());
    if (instance.Start() == SingleInstance::Role::Second) {
        // Hand over and end without a window or a message; the running
        // copy comes to the front with this start's token, and the launch
        // feedback of this start ends here. An empty request only raises it.
        if (parsed.requests.empty()) parsed.requests.emplace_back();
        for (size_t i = 0; i < parsed.requests.size(); ++i)
            instance.HandOver(parsed.requests[i], 2000, i == 0 ? launchToken : LaunchToken{});
        EndLaunchFeedback(launchToken);
        return 0;
    }

    GermanQtTexts qtTexts;

    SettingsStore store;
    store.Read();
    FrameWindow frame(store);
    QtMessageService messages(&frame);
    ScopedMessages scope(messages);
    QtProgramStarter starter;
    SetStarter(&starter);
    QObject::connect(&instance, &SingleInstance::RequestReceived, &frame,
                     [&frame](const OpenRequest& handed, const LaunchToken& token) {
                         if (!token.Empty()) ActivateWithToken(&frame, token);
                         frame.ReceiveHandOver(handed);
                     });
    // The recovery journals of the documents (made after the frame, so they
    // go before it).
    JournalKeeper journals(frame, JournalFolder(), frame.CurrentSettings().All().journal);
    // SIGTERM, SIGHUP and the session manager: journals, recovery copies,
    // settings.
    EmergencyEnd emergency(frame);
    emergency.SetJournals(&journals);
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

    // What an unclean end left: cut-short saves, journals, recovery copies.
    OfferInterruptedSaves();
    journals.OfferRestore();
    ReportRecoveryCopies();
    // Restored documents stand in for the start action.
    OpenFromCommandLine(frame, std::make_shared<const std::vector<OpenRequest>>(parsed.requests), 0,
                        !frame.Windows().empty());
    int result = app.exec();
    SetLoadProgress(nullptr);
    return result;
}
