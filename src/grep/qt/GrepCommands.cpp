/*
 * Carries out the search command from dialog to result window. RunGlobalSearch asks for the
 * settings, runs the search under a progress dialog and then either shows a message or adds the
 * result window to the frame. Hits opened there come back through OpenHitInFrame, which starts the
 * associated program or opens the file at the hit.
 */
#include "grep/qt/GrepCommands.h"

#include "app/FrameSettings.h"
#include "app/ProgramLaunch.h"
#include "app/qt/FrameWindow.h"
#include "base/CommandIds.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "base/WindowKind.h"
#include "grep/GrepWindow.h"
#include "grep/qt/GrepDialog.h"
#include "grep/qt/GrepProgressDialog.h"
#include "settings/Settings.h"
#include "text/qt/EditorWidget.h"

#include <algorithm>

namespace tarquel {
namespace {

constexpr int GrepCaption = 26;
constexpr int NoFilesText = 61;
constexpr int NothingFoundText = 62;
constexpr int OutOfMemoryText = 52;

// Set while RunSearch works, because the progress dialog lets pending events run and the command
// could arrive again in the middle of a search.
bool running = false;

void OpenHitInFrame(FrameWindow& frame, const HitRequest& request) {
    if (request.startAssociated) {
        StartAssociatedProgram(request.file); // says itself when nothing is associated
        return;
    }
    PositionRecord record;
    // A position of -1 leaves the record's default; larger values are capped to the field's range.
    if (request.position >= 0)
        record.position = static_cast<int32_t>(std::min<int64_t>(request.position, INT32_MAX));
    // For the hex editor the column field carries the number of bytes to mark, at most 32767.
    if (request.hexEditor && request.markLength > 0)
        record.column = static_cast<int16_t>(std::min<int64_t>(request.markLength, INT16_MAX));
    frame.Opener().OpenDocument(request.file, request.hexEditor, &record);
}

void RunGlobalSearch(FrameWindow& frame) {
    if (running) return;
    GrepSettings& settings = frame.CurrentSettings().All().grepSettings;
    if (!GrepDialog::Run(&frame, settings)) return;
    frame.repaint();

    auto* editor = new EditorWidget;
    WindowKindSettings ws = frame.WindowSettingsFor(KindGrep);
    auto view = std::make_unique<GrepWindow>(*editor, settings, ws, &frame.ResultDisplay());
    GrepOutcome outcome;
    {
        running = true;
        QString what = QString::fromStdString(settings.searchText.empty() ? settings.fileSpecs
                                                                          : settings.searchText);
        GrepProgressDialog progress(&frame, what, !settings.searchText.empty());
        progress.show();
        outcome = view->RunSearch(progress);
        running = false;
    }
    Messages().Beep();
    if (outcome.code != GrepFoundSomething) {
        // No frame has taken the widget over yet on this path, so it is deleted here.
        delete editor;
        int text = outcome.code == GrepNoFiles        ? NoFilesText
                   : outcome.code == GrepNothingFound ? NothingFoundText
                                                      : OutOfMemoryText;
        Messages().Show(Caption(GrepCaption), std::string(String(text)), MessageIcon::Exclamation,
                        MessageButtons::Ok);
        return;
    }
    // view is empty after the move below, so the plain pointer is taken first.
    GrepWindow* core = view.get();
    // The handler holds the frame by reference, so the frame must outlive the result window.
    core->SetHitHandler([&frame](const HitRequest& request) { OpenHitInFrame(frame, request); });
    std::string title = core->GetTitle();
    editor->SetWindow(std::move(view));
    frame.AddDocumentWindow(KindGrep, title, editor, editor, false);
}

} // namespace

bool GrepRunning() {
    return running;
}

void InstallGrepCommands(FrameWindow& frame) {
    frame.Commands().Add(CmdGrep, [&frame](int) { RunGlobalSearch(frame); });
}

} // namespace tarquel
