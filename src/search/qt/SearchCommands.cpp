/*
 * Connects the search, replace, go to and mark commands to the active document window. One
 * SearchSession per installation holds the options, replace groups and last inputs, so they
 * survive from one command to the next. A command checks the window, usually asks through a
 * dialog, then hands the work to the window's core or view and reports a failure by message or
 * beep. Both kinds of text replace go through Replacing, which blocks commands and guards the
 * document while events are still processed, and restores everything before the final messages.
 */
#include "search/qt/SearchCommands.h"

#include "base/CommandIds.h"
#include "base/MessageService.h"
#include "base/RegexEngine.h"
#include "base/StringTable.h"
#include "base/WindowKind.h"
#include "base/WorkerPool.h"
#include "frame/qt/DocumentWindow.h"
#include "frame/qt/Frame.h"
#include "frame/qt/WaitCursor.h"
#include "search/BufferSearcher.h"
#include "search/GotoRequest.h"
#include "search/MultipleReplace.h"
#include "search/RegexModule.h"
#include "search/ReplaceGroups.h"
#include "search/SearchOptions.h"
#include "search/SearchProposal.h"
#include "search/TextFinder.h"
#include "search/TextReplace.h"
#include "search/qt/GotoDialogs.h"
#include "search/qt/MultiReplaceDialogs.h"
#include "search/qt/ReplaceConfirmation.h"
#include "search/qt/ReplaceProgress.h"
#include "search/qt/SearchDialog.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "text/LineStore.h"
#include "text/TextEditor.h"
#include "text/qt/EditorWidget.h"

#include <QCloseEvent>
#include <QMdiArea>

#include <memory>
#include <new>
#include <optional>

namespace tarquel {
namespace {

const char* const NotFound = "Keine (weitere) Textstelle\ngefunden!";
const char* const BadExpression = "Der reguläre Ausdruck\nist nicht korrekt!";
const char* const CostlyExpression =
    "Der reguläre Ausdruck ist für\ndiesen Text zu aufwendig!\nDie Suche wurde abgebrochen.";

const char* const OutOfMemory =
    "Es steht nicht genügend Hauptspeicher\nzur Verfügung: das Ersetzen "
    "wurde\nvorzeitig beendet.";

void Tell(const char* caption, const char* text) {
    Messages().Show(Caption(caption), text, MessageIcon::Exclamation, MessageButtons::Ok);
}

// Keeps a document window open, and its text unchanged by typing or
// dropping, while a replace works on it; scrolling and the caret stay free.
class ReplaceGuard final : public QObject {
public:
    // The widgets are held as QPointer, so the destructor skips one that was destroyed during the
    // run.
    ReplaceGuard(QWidget* window, QWidget* editor) : window(window), editor(editor) {
        if (window) window->installEventFilter(this);
        if (editor) editor->installEventFilter(this);
    }
    ~ReplaceGuard() override {
        if (window) window->removeEventFilter(this);
        if (editor) editor->removeEventFilter(this);
    }
    // Close is stopped only for the window, and keys, input method and drops only for the editor;
    // everything else passes, mouse events included.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Close:
            if (watched != window) return false;
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::Drop:
            if (watched != editor) return false;
            break;
        default:
            return false;
        }
        // Returning true alone would stop delivery but leave a close event accepted; ignoring it
        // is what makes QWidget::close report a refusal.
        event->ignore();
        return true;
    }

private:
    QPointer<QWidget> window;
    QPointer<QWidget> editor;
};

class SearchSession final : public QObject {
public:
    // The frame is the QObject parent and so owns the session; the callback registered here relies
    // on that lifetime.
    explicit SearchSession(Frame& f) : QObject(&f), frame(f) {
        Settings& s = frame.AllSettings();
        if (!LoadRegexModule(ProgramFolder())) {
            // Without the engine no stored option may ask for it.
            s.searchFlags.regularExpressions = false;
            s.grepSettings.regularExpressions = false;
        }
        // Has to follow the engine check, or the session would start with regular expressions
        // switched on and no engine to run them.
        options.Flags() = s.searchFlags;
        frame.BeforeSettingsWrite([this] { StoreState(); });
    }

    void Find();
    void FindNext();
    void Replace();
    void MultipleReplace();
    void Goto();
    void Mark();

private:
    // Returns null when there is no window, when it is minimized or when it has no core, so
    // callers may use Core() without a further test.
    DocumentWindow* Active(bool beep) {
        DocumentWindow* w = frame.ActiveWindow();
        if (!w || w->isMinimized() || !w->Core()) {
            if (beep) Messages().Beep();
            return nullptr;
        }
        return w;
    }
    Settings& AllSettings() { return frame.AllSettings(); }
    // The search options go to the settings when a dialog accepts them (as
    // the hex window's search does), so that the one used last is the one
    // stored, whichever window kind it was.
    void StoreState() {
        // groups stays null until the first multiple replace; in that case the stored groups are
        // left untouched.
        if (groups) SaveReplaceGroups(frame.SettingsFile().Contents(), *groups);
    }
    // Character set, marked text and the proposed search text (SearchProposal.h).
    void Prepare(DocumentWindow& w) { PrepareSearch(options, *w.Core(), w.View()); }
    bool RunDialog(DocumentWindow& w, bool replace);
    // The state of the last expression is read only with regular expressions on, so a plain search
    // cannot report an expression error. "Too complex" is tested before a general error and wins
    // if both are set.
    void ReportNotFound(const char* caption) {
        if (options.regularExpressions && LastExpressionTooComplex())
            Tell(caption, CostlyExpression);
        else if (options.regularExpressions && LastExpressionError() != 0)
            Tell(caption, BadExpression);
        else
            Tell(caption, NotFound);
    }
    // Runs replace (or a group) with the confirmation window, the progress
    // and every command blocked meanwhile.
    template <class Work> void Replacing(DocumentWindow& w, bool confirm, Work&& work);

    Frame& frame;
    SearchOptions options;
    // Kept apart from options, so a group run does not change what Find and Replace propose next.
    SearchOptions multipleOptions;
    std::unique_ptr<ReplaceGroupList> groups;
    // Index into groups; the dialog changes it by reference.
    int lastGroup = 0;
    GotoHistory gotoHistory;
    MarkRequest mark;
};

// Returns true only if the dialog was accepted with a search text. The dialog gets pointers
// straight to the histories in the settings, not copies.
bool SearchSession::RunDialog(DocumentWindow& w, bool replace) {
    Settings& all = AllSettings();
    SearchDialog::Histories h{&all.searchHistory, &all.replaceHistory, &all.searchSessionTexts,
                              &all.replaceSessionTexts};
    SearchDialog dialog(&frame, options, h, replace, w.Kind() == KindHex);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Stored before the test for an empty text, so options accepted without a search text are kept
    // too.
    AllSettings().searchFlags = options.Flags();
    frame.RepaintFrame();
    return !options.searchText.empty();
}

void SearchSession::Find() {
    DocumentWindow* w = Active(true);
    if (!w) return;
    Prepare(*w);
    if (!RunDialog(*w, false)) return;
    bool found = false;
    {
        // The block ends the wait cursor before a message can appear.
        WaitCursor busy;
        found = w->Core()->Find(options);
    }
    if (!found) ReportNotFound("Suchen");
}

void SearchSession::FindNext() {
    DocumentWindow* w = Active(true);
    if (!w) return;
    bool found = false;
    {
        WaitCursor busy;
        found = w->Core()->FindNext();
    }
    if (!found) Tell("Suchen", NotFound);
}

// Runs work with the confirmation, progress and worker pool set in one ReplaceRun. The helpers are
// locals, so the guard's filters and both windows last until the messages at the end are closed.
// Callers get their result through variables that work captures by reference.
template <class Work> void SearchSession::Replacing(DocumentWindow& w, bool confirm, Work&& work) {
    EditorWindow* core = w.Core();
    ReplaceConfirmation confirmation(w.Editor(), [core] {
        Point p = core->CaretPixelPosition();
        return QPoint(p.x, p.y);
    });
    ReplaceProgress progress(&frame);
    ReplaceGuard guard(&w, w.Editor());
    ReplaceRun run;
    run.query = &confirmation;
    run.progress = &progress;
    run.pool = &Workers();
    frame.BlockCommands(true);
    // With confirmation the user has to click during the run, so the wait cursor is set only
    // without it. It is optional so that it can be ended before the messages.
    std::optional<WaitCursor> busy;
    if (!confirm) busy.emplace();
    try {
        work(run);
    } catch (const std::bad_alloc&) {
        // Each line is replaced whole or not at all: what was replaced
        // stays, as one undo step (ended with the run).
        run.outOfMemory = true;
    }
    // Ends the undo step before commands are allowed again, so that no other command can run
    // inside it.
    run.step.reset();
    busy.reset();
    frame.BlockCommands(false);
    confirmation.hide();
    // The keys go back to the document, also where no window manager does it.
    frame.activateWindow();
    if (w.Editor()) w.Editor()->setFocus();
    if (run.lineTooLong) Messages().Beep();
    // What was replaced stays, as one undo step.
    if (run.outOfMemory) Tell("Ersetzen", OutOfMemory);
}

// A hex window is served first, by its own command; the checks after that apply to text windows
// only.
void SearchSession::Replace() {
    DocumentWindow* w = frame.ActiveWindow();
    if (!w || !w->Core()) return;
    if (w->Kind() == KindHex) {
        // The hex editor runs its own replace.
        if (!w->Core()->Command(CmdReplace)) Messages().Beep();
        return;
    }
    auto* editor = dynamic_cast<TextEditor*>(w->Core());
    if (w->Kind() != KindText || !editor || w->isMinimized()) {
        Messages().Beep();
        return;
    }
    Prepare(*w);
    if (!RunDialog(*w, true)) return;
    int result = ReplaceNothingFound;
    Replacing(*w, options.confirmReplace, [&](ReplaceRun& run) {
        result = ReplaceInEditor(*editor, options, options.confirmReplace, true, run);
    });
    switch (result) {
    // With confirmation the message tells the user that no further hit follows; without it a
    // finished run ends silently.
    case ReplaceFinished:
        if (options.confirmReplace) Tell("Ersetzen", NotFound);
        break;
    case ReplaceFinishedAll:
        Tell("Ersetzen", NotFound);
        break;
    case ReplaceNothingFound:
        ReportNotFound("Ersetzen");
        break;
    default:
        break;
    }
    // The expression can become too costly after some hits were already handled.
    // ReplaceNothingFound is left out because ReportNotFound has dealt with it.
    if (LastExpressionTooComplex() && result != ReplaceNothingFound)
        Tell("Ersetzen", CostlyExpression);
}

void SearchSession::MultipleReplace() {
    DocumentWindow* w = frame.ActiveWindow();
    auto* editor = w ? dynamic_cast<TextEditor*>(w->Core()) : nullptr;
    if (!w || w->Kind() != KindText || !editor) return;
    // Groups are read from the settings at first use and then kept for the session.
    if (!groups) {
        groups = std::make_unique<ReplaceGroupList>();
        LoadReplaceGroups(frame.SettingsFile().Contents(), *groups);
    }
    MultiReplaceDialog dialog(&frame, *groups, lastGroup, multipleOptions);
    if (dialog.exec() != QDialog::Accepted) return;
    // The set-up dialog can change the list, so the index is checked again before use.
    if (lastGroup < 0 || lastGroup >= static_cast<int>(groups->Count())) return;
    frame.RepaintFrame();
    // The run works on a copy and so does not depend on the list while events are processed.
    ReplaceGroup group = groups->groups[static_cast<size_t>(lastGroup)];
    // The pairs stay ANSI; a UTF-8 window applies their UTF-8 form.
    multipleOptions.utf8Charset = editor->Utf8Mode();
    MultipleReplaceOutcome outcome;
    Replacing(*w, multipleOptions.confirmReplace, [&](ReplaceRun& run) {
        outcome = RunReplaceGroup(*editor, group, multipleOptions, run);
    });
    if (outcome.ShowNotFound()) Tell("Ersetzen", NotFound);
}

// Text windows take lines from 1 to the line count, hex windows addresses from 0 to size - 1. For
// 256 bytes the highest address is 255; for an empty file the maximum is -1 and each address is
// refused.
void SearchSession::Goto() {
    DocumentWindow* w = Active(true);
    if (!w) return;
    EditorWindow* core = w->Core();
    bool hex = w->Kind() == KindHex;
    int64_t maximum = 0;
    if (hex) {
        const FileInfo* info = core->GetFileInfo();
        maximum = info ? info->size - 1 : 0;
    } else if (w->View()) {
        maximum = w->View()->LineCount();
    }
    int64_t target = AskGotoTarget(&frame, maximum, hex, gotoHistory);
    // Tested before the range check, so that cancelling does not beep.
    if (target == GotoCancelled) return;
    if (target < 0 || target > maximum || (!hex && target < 1)) {
        Messages().Beep();
        return;
    }
    if (w->isMinimized()) w->showNormal();
    if (hex) {
        core->GotoPosition(target, 0);
    } else if (TextView* view = w->View()) {
        view->MoveCaretTo(view->CaretColumn(), static_cast<int32_t>(target - 1), false);
    }
}

void SearchSession::Mark() {
    DocumentWindow* w = Active(true);
    if (!w) return;
    EditorWindow* core = w->Core();
    bool hex = w->Kind() == KindHex;
    TextView* view = w->View();
    if (const Block* b = view ? view->MarkedBlock() : nullptr) {
        mark.fromLine = b->firstLine + 1;
        mark.toLine = b->lastLine + 1;
        mark.fromColumn = view->DisplayColumn(b->firstLine, b->firstColumn) + 1;
        mark.toColumn = view->DisplayColumn(b->lastLine, b->lastColumn) + 1;
    }
    if (!AskMarkRange(&frame, mark, hex)) return;
    if (hex) {
        // A hex window takes the two addresses in the place of the lines; the columns are 0.
        core->MarkRange(0, 0, mark.fromAddress, mark.toAddress);
    } else if (view) {
        // Typed columns are display columns; the window marks bytes.
        auto byteColumn = [view](int32_t line, int display) {
            int32_t n = std::clamp<int32_t>(line - 1, 0, std::max(0, view->LineCount() - 1));
            return view->ByteColumn(n, display - 1) + 1;
        };
        core->MarkRange(byteColumn(mark.fromLine, mark.fromColumn),
                        byteColumn(mark.toLine, mark.toColumn), mark.fromLine, mark.toLine);
    }
}

} // namespace

// The handlers hold a plain pointer to the session, which the frame deletes as its child, so they
// must not run after that. Both go to commands share one method, which tells lines from addresses
// by the window kind.
void InstallSearchCommands(Frame& frame) {
    InstallTextFinder();
    auto* session = new SearchSession(frame);
    CommandTable& table = frame.Commands();
    table.Add(CmdFind, [session](int) { session->Find(); });
    table.Add(CmdFindNext, [session](int) { session->FindNext(); });
    table.Add(CmdReplace, [session](int) { session->Replace(); });
    table.Add(CmdMultiReplace, [session](int) { session->MultipleReplace(); });
    table.Add(CmdGotoLine, [session](int) { session->Goto(); });
    table.Add(CmdGotoAddress, [session](int) { session->Goto(); });
    table.Add(CmdMarkRange, [session](int) { session->Mark(); });
}

} // namespace tarquel
