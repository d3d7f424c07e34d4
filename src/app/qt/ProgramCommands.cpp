/*
 * Carries out the commands that set up and start external programs. A start command picks its
 * entry from the settings, lets the user edit the arguments if the entry asks for it, offers to
 * save a changed document if the arguments want its name, and then starts the program detached.
 * Cancelling one of these questions ends the start without a message.
 */
#include "settings/Settings.h"

#include "app/ProgramLaunch.h"
#include "app/qt/AppCommands.h"
#include "app/qt/ArgumentDialog.h"
#include "app/qt/FrameWindow.h"
#include "app/qt/ProgramSetupDialog.h"
#include "base/CommandIds.h"
#include "base/ProgramStarter.h"
#include "base/UntitledName.h"
#include "base/WindowKind.h"
#include "dialogs/MessageBoxes.h"
#include "frame/qt/DocumentWindow.h"
#include "fs/FileSystemLayer.h"

#include <optional>

namespace tarquel {
namespace {

void InstallPrograms(FrameWindow& frame) {
    Settings& settings = frame.CurrentSettings().All();
    if (!RunInstallDialog(&frame, settings.externalPrograms)) return;
    settings.externalProgramsChanged = true;
    frame.RefreshMenus();
}

// The active document's file for "%1": nothing when there is no text or hex
// window, or its document is untitled. A changed document is offered for
// saving first; false when the start is to stop.
bool DocumentForStart(FrameWindow& frame, std::optional<std::string>& name) {
    DocumentWindow* w = frame.ActiveWindow();
    if (!w || (w->Kind() != KindText && w->Kind() != KindHex)) return true;
    if (w->IsModified()) {
        switch (AskSaveChanges(w->Title(), true)) {
        case MessageAnswer::Cancel:
            return false;
        case MessageAnswer::Yes:
            frame.RunCommand(CmdSave);
            // The save counts as done only if the same window is still active and no longer
            // modified; otherwise the start ends.
            if (w != frame.ActiveWindow() || w->IsModified()) return false;
            break;
        default:
            break;
        }
    }
    // Read after the save, which may have given an untitled document a name.
    if (!IsUntitledName(w->Title())) name = w->Title();
    return true;
}

void StartProgram(FrameWindow& frame, size_t n) {
    const std::vector<ExternalProgram>& programs = frame.CurrentSettings().All().externalPrograms;
    if (n >= programs.size() || programs[n].program.empty()) return;
    // A copy, because the dialogs and the save below run while the settings list could change.
    ExternalProgram entry = programs[n];
    std::string arguments = entry.arguments;
    if (entry.askArguments) {
        std::optional<std::string> edited = AskProgramArguments(&frame, entry.program, arguments);
        if (!edited) return;
        arguments = std::move(*edited);
    }
    std::optional<std::string> document;
    // Looks at the arguments as edited; if they want no document, no save question appears.
    if (WantsDocument(arguments) && !DocumentForStart(frame, document)) return;
    // The working directory stays the editor's current one after the start.
    if (!entry.directory.empty()) SetCurrentDir(entry.directory);
    std::string reason;
    std::vector<std::string> list = BuildArguments(arguments, document ? &*document : nullptr);
    if (!Starter().StartDetached(entry.program, list, entry.directory, reason))
        ReportStartError(entry.program, reason);
}

} // namespace

void InstallProgramCommands(FrameWindow& frame) {
    frame.Commands().Add(CmdInstallProgram, [&frame](int) { InstallPrograms(frame); });
    // The offset in the command range is the index: CmdProgramFirst + 2 starts programs[2].
    // StartProgram ignores an index past the list.
    frame.Commands().Add(CmdProgramFirst, CmdProgramLast, [&frame](int command) {
        StartProgram(frame, static_cast<size_t>(command - CmdProgramFirst));
    });
}

} // namespace tarquel
