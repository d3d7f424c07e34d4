#include "grep/qt/GrepCommands.h"

#include "base/CommandIds.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "base/WindowKind.h"
#include "base/WorkerPool.h"
#include "frame/qt/DocumentWindow.h"
#include "frame/qt/Frame.h"
#include "grep/GrepJob.h"
#include "grep/GrepWindow.h"
#include "grep/qt/GrepDialog.h"
#include "grep/qt/GrepProgressDialog.h"
#include "settings/Settings.h"
#include "text/qt/EditorWidget.h"

#include "text/LineStore.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tarquel {
namespace {

constexpr int SearchEnded = 1; // the wait's own end; the program's end gives 0
constexpr int RefreshMs = 15;
constexpr qint64 GiveUpMs = 500;

void OpenHitInFrame(Frame& frame, const HitRequest& request) {
    if (request.startAssociated) {
        frame.OpenWithAssociatedProgram(request.file); // says itself when nothing is associated
        return;
    }
    PositionRecord record;
    if (request.position >= 0)
        record.position = static_cast<int32_t>(std::min<int64_t>(request.position, INT32_MAX));
    if (request.hexEditor && request.markLength > 0)
        record.column = static_cast<int16_t>(std::min<int64_t>(request.markLength, INT16_MAX));
    frame.OpenDocument(request.file, request.hexEditor, &record);
}

// The command of one frame, owned by it: whether a search is running (the
// command is ignored meanwhile) and the typed texts the settings file cannot
// hold, for this frame's session.
class GlobalSearchCommand final : public QObject {
public:
    explicit GlobalSearchCommand(Frame& f) : QObject(&f), frame(f) {}
    void Run();

private:
    Frame& frame;
    bool running = false;
    std::vector<std::string> sessionTexts;
};

void GlobalSearchCommand::Run() {
    if (running) return;
    GrepSettings& settings = frame.AllSettings().grepSettings;
    if (!GrepDialog::Run(&frame, settings, sessionTexts)) return;
    frame.repaint();

    auto* editor = new EditorWidget;
    WindowKindSettings ws = frame.WindowSettingsFor(KindGrep);
    auto view = std::make_unique<GrepWindow>(*editor, settings, ws, &frame.ResultDisplay());
    GrepOutcome outcome;
    {
        running = true;
        QString what = QString::fromStdString(settings.searchText.empty() ? settings.fileSpecs
                                                                          : settings.searchText);
        // The search runs on other threads; this one keeps its event loop
        // (repaints, "Abbruch", the system's end request) behind the
        // progress window.
        GrepJob job(view->SearchSettings(), view->FileOptions());
        GrepProgressDialog progress(&frame, what, !settings.searchText.empty(), job.Counters());
        progress.show();
        job.Start(Workers());
        QEventLoop loop;
        QTimer tick;
        QElapsedTimer sinceCancel;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            progress.Refresh();
            if (job.Finished()) {
                loop.exit(SearchEnded);
            } else if (progress.Cancelled()) {
                // Every thread stops within a chunk; one stuck in a read
                // that does not come back is given up.
                if (!sinceCancel.isValid())
                    sinceCancel.start();
                else if (sinceCancel.elapsed() > GiveUpMs)
                    loop.exit(SearchEnded);
            }
        });
        tick.start(RefreshMs);
        const bool ended = loop.exec() == SearchEnded;
        tick.stop();
        running = false;
        if (!ended) { // the program is ending
            job.Cancel();
            delete editor;
            return;
        }
        std::unique_ptr<LineStore> store;
        HitStore found;
        RealNames names;
        outcome = job.Take(store, found, names);
        view->ShowResult(std::move(store), std::move(found), std::move(names), outcome);
    }
    // The keys go back to the frame once the progress window has gone.
    frame.activateWindow();
    Messages().Beep();
    if (outcome.code != GrepFoundSomething) {
        delete editor;
        int text = outcome.code == GrepNoFiles        ? NoFilesText
                   : outcome.code == GrepNothingFound ? NothingFoundText
                                                      : NotFoundReasonText;
        Messages().Show(Caption(GrepCaptionText), std::string(String(text)),
                        MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    GrepWindow* core = view.get();
    core->SetHitHandler(
        [&frame = frame](const HitRequest& request) { OpenHitInFrame(frame, request); });
    std::string title = core->GetTitle();
    editor->SetWindow(std::move(view));
    frame.AddDocumentWindow(KindGrep, title, editor, editor, false);
    editor->setFocus();
}

} // namespace

void InstallGrepCommands(Frame& frame) {
    auto* command = new GlobalSearchCommand(frame); // the frame owns it
    frame.Commands().Add(CmdGrep, [command](int) { command->Run(); });
    // The result window's mode decides what its menus offer: opening a hit
    // in list mode, marking in edit mode.
    frame.AddMenuStateHook([](DocumentWindow* active, ActiveWindowState& state) {
        if (!active || active->Kind() != KindGrep) return;
        if (auto* result = dynamic_cast<GrepWindow*>(active->Core()))
            state.listMode = result->ListMode();
    });
}

} // namespace tarquel
