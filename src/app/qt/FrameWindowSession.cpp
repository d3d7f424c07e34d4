// The frame's start-up and end of session: what the command line names, the
// start-up action, requests handed over by a second copy (queued behind any
// modal loop), dropped files, and the normal end that writes the settings.
#include "app/qt/FrameWindow.h"

#include "app/DropPlan.h"
#include "base/CommandIds.h"
#include "frame/qt/DocumentWindow.h"
#include "fs/FileSystemLayer.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace tarquel {

bool FrameWindow::OpenRequested(const OpenRequest& request) {
    if (request.fileName.empty()) return false;
    PositionRecord record{request.position, request.column, true};
    int id = opener.OpenDocument(request.fileName, request.hexMode, &record);
    if (id == 0) return false;
    if (request.dosMode) ToggleDosMode();
    if (request.print) {
        printFromCommandLine = true;
        QTimer::singleShot(0, this, [this] { RunCommand(CmdPrint); });
    }
    return true;
}

void FrameWindow::RunStartAction() {
    if (!windows.empty()) return;
    if (!settings->OpenDirectory().empty()) SetCurrentDir(settings->OpenDirectory());
    int choice = options[OptionStartAction];
    if (choice == 2 && !settings->Recent().Empty()) {
        RecentFileEntry entry = settings->Recent().entries.front();
        QTimer::singleShot(0, this, [this, entry] {
            PositionRecord record{entry.position, entry.column};
            if (opener.OpenDocument(entry.fileName, false, &record) != 0) ApplyRecentCharset(entry);
            if (windows.empty()) RebuildMenus();
        });
    } else if (choice != 0) {
        QTimer::singleShot(0, this, [this] { RunCommand(CmdNew); });
    }
}

FrameWindow::BusyScope::BusyScope(FrameWindow& frame) : frame(frame) {
    ++frame.busyDepth;
}

FrameWindow::BusyScope::~BusyScope() {
    if (--frame.busyDepth == 0) frame.ScheduleHandOvers();
}

bool FrameWindow::InModalLoop() const {
    // A loop the frame did not start itself (a box of an editor's own key
    // handling) is seen through Qt's modal and popup widgets.
    return busyDepth > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

void FrameWindow::ReceiveHandOver(const OpenRequest& request) {
    const uint64_t number = handOverFailures.Arrived();
    if (handOvers.empty() && !InModalLoop() && !closing) {
        HandOverNow(request, number);
        return;
    }
    handOvers.push_back({request, number});
    ScheduleHandOvers();
}

void FrameWindow::ScheduleHandOvers() {
    if (handOverScheduled || handOvers.empty() || closing) return;
    handOverScheduled = true;
    // Inside the frame's own work the end of the outermost scope schedules
    // again; a foreign modal loop is looked at again shortly.
    int delay = busyDepth == 0 && InModalLoop() ? 50 : 0;
    QTimer::singleShot(delay, this, [this] {
        handOverScheduled = false;
        RunNextHandOver();
    });
}

void FrameWindow::RunNextHandOver() {
    if (handOvers.empty() || closing) return;
    if (InModalLoop()) {
        ScheduleHandOvers();
        return;
    }
    WaitingHandOver next = std::move(handOvers.front());
    handOvers.pop_front();
    HandOverNow(next.request, next.number); // its scope's end schedules the next one
}

void FrameWindow::HandOverNow(const OpenRequest& request, uint64_t number) {
    BusyScope busy(*this);
    HandOverFailures::Carry merged(handOverFailures, number);
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    OpenRequested(request);
}

void FrameWindow::DropFiles(const std::vector<std::string>& paths,
                            Qt::KeyboardModifiers modifiers) {
    BusyScope busy(*this);
    DocumentWindow* active = ActiveWindow();
    DropPlan plan = PlanDrop(paths, modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier,
                             active ? active->Kind() : KindNone, opener.SingleWindow(), longNames);
    if (plan.action == DropPlan::Action::InsertIntoActive) {
        for (const std::string& f : plan.files) InsertFile(f, active);
        return;
    }
    if (plan.action != DropPlan::Action::Open) return;
    if (plan.endSingleWindow) {
        CloseAll();
        opener.SetSingleWindow(false);
    }
    if (isMinimized()) showNormal();
    for (const std::string& f : plan.files) opener.OpenDocument(f, plan.asHex, nullptr);
}

void FrameWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void FrameWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile()) continue;
        QString local = url.toLocalFile();
        if (local.size() > 300) continue; // longer than the drop names the program takes
        paths.push_back(local.toStdString());
    }
    event->acceptProposedAction();
    DropFiles(paths, QGuiApplication::queryKeyboardModifiers());
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    if (commandsBlocked) {
        // A replace run still works on a document.
        event->ignore();
        return;
    }
    BusyScope busy(*this);
    for (DocumentWindow* w : Windows()) {
        if (!w->QueryClose()) {
            event->ignore();
            return;
        }
    }
    FinishRun();
    Q_EMIT EndingNormally();
    event->accept();
}

void FrameWindow::FinishRun(bool ending) {
    DocumentWindow* active = ActiveWindow();
    std::vector<OpenWindowFacts> open;
    for (DocumentWindow* w : windows)
        open.push_back({w->Kind(), w->Title(), w->CaretPosition(), w->CaretColumn(), w == active});
    RememberOpenWindows(settings->Recent(), open);
    // The charset each text window was read in goes with its entry.
    for (DocumentWindow* w : windows) NoteRecentCharset(w);
    if (ending) {
        closing = true;
        toolbarTimer.stop();
    }
    WriteSettings();
}

void FrameWindow::WriteSettings() {
    WindowPlacement::FrameState state = isMinimized()   ? WindowPlacement::FrameState::Minimised
                                        : isMaximized() ? WindowPlacement::FrameState::Maximised
                                                        : WindowPlacement::FrameState::Normal;
    QRect r = geometry();
    settings->Placement().Remember(state, r.x(), r.y(), r.width(), r.height());
    const EditingOptions& editing = editingSwitches;
    // The user's own option: the column-block mode only forces the caret
    // past line ends while it is on.
    options[OptionCaretPastEnd] = editing.caretPastLineEnd ? 1 : 0;
    options[OptionTabsAsBlanks] = editing.tabsAsBlanks ? 1 : 0;
    // Commands 122 and 124 change these during the run.
    options[OptionAutoIndent] = editing.autoIndent ? 1 : 0;
    options[OptionWordWrap] = static_cast<int16_t>(editing.wrapOption);
    settingsWritten = settings->Write();
}

} // namespace tarquel
