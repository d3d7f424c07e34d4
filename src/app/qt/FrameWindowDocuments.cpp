// The document lifecycle in the frame: making a window and putting it into
// the area, the windows' notifications, activation and close, and the file
// commands: open, save, save as, insert a file, the recent files, close all.
#include "app/qt/FrameWindow.h"

#include "app/FileNames.h"
#include "app/ProgramLaunch.h"
#include "app/SaveGuard.h"
#include "app/SaveRules.h"
#include "app/qt/DocumentTabs.h"
#include "app/qt/DocumentWatcher.h"
#include "app/qt/InterruptedSaveQuestions.h"
#include "bars/qt/StatusLine.h"
#include "bars/qt/ToolBar.h"
#include "base/CommandIds.h"
#include "base/CreationResult.h"
#include "base/MessageService.h"
#include "base/Notifications.h"
#include "base/StringTable.h"
#include "base/UntitledName.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/qt/FilePickers.h"
#include "frame/ColumnBlockRule.h"
#include "frame/qt/DocumentWindow.h"
#include "frame/qt/WaitCursor.h"
#include "hex/qt/HexCommands.h"
#include "settings/Settings.h"
#include "text/BackupName.h"
#include "text/LineStore.h"
#include "text/TextEditor.h"
#include "text/TextView.h"
#include "text/qt/EditorWidget.h"
#include "text/qt/ScreenFont.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>

#include <new>

namespace tarquel {

// Returns the id of the new window, or 0 when nothing was made. The title is also the name of the
// file to load. Until AddDocumentWindow takes the editor over, it belongs to this method.
int FrameWindow::MakeDocumentWindow(int kind, const std::string& title, bool maximised) {
    // Result windows are made by the global search with its results.
    if (kind != KindText && kind != KindHex) return 0;
    // A save in place that a kill cut short: the old bytes may be put back first.
    OfferOldBytesOf(title);
    WindowKindSettings ws = WindowSettingsFor(kind);

    EditorWidget* editor = nullptr;
    QWidget* content = nullptr;
    {
        // The block ends the wait cursor before the window is shown and activated. The question
        // about an interrupted save comes earlier, so it is not asked under a wait cursor.
        WaitCursor wait;
        if (kind == KindHex) {
            const KindSettings& ks = settings->ForKind(kind);
            editor =
                MakeHexEditorWidget(title, ws, ks.initialValues[2] != 0, ks.initialValues[0] != 0);
            if (!editor) return 0;
            content = editor;
        } else {
            editor = new EditorWidget;
            editor->SetStockFont(StockFont::Dos,
                                 ScreenFont::FromDescription(settings->All().dosFont));
            // An allocation that fails while the document is made is the
            // out-of-memory refusal of the load, not the end of the program.
            try {
                // The editor shares the frame's display options and editing switches by address.
                // The frame must therefore outlive its text windows, which the destructor ensures
                // by deleting them before the members go.
                auto view = std::make_unique<TextEditor>(*editor, title, ws, &textDisplay,
                                                         &editingSwitches);
                if (!view->Load(ws)) {
                    // A reason already recorded during the load is kept; the view's own result is
                    // filled in only where none was set.
                    if (CurrentCreationResult() == CreationResult::Ok) {
                        SetCreationResult(view->LoadResult());
                    }
                    delete editor;
                    return 0;
                }
                // Must come before the next line, which moves the view into the editor and leaves
                // this pointer empty.
                view->SetMakeBackup(options.On(OptionBackup));
                editor->SetWindow(std::move(view));
            } catch (const std::bad_alloc&) {
                delete editor;
                SetCreationResult(CreationResult::OutOfMemory);
                return 0;
            }
            content = editor;
        }
    }
    return AddDocumentWindow(kind, title, editor, content, maximised);
}

// The common last step for every kind of window, including those the subsystems bring with their
// own content. editor may be null; then no notices arrive from the window and only its Closed
// signal is followed.
int FrameWindow::AddDocumentWindow(int kind, const std::string& title, EditorWidget* editor,
                                   QWidget* content, bool maximised) {
    auto* window = new DocumentWindow(nextId++, kind, title, editor, content);
    if (editor) {
        editor->SetFrameHandler([this, window](int code, const FrameNotice& notice) {
            return HandleNotice(window, code, notice);
        });
    }
    connect(window, &DocumentWindow::Closed, this, [this](DocumentWindow* w) { WindowClosed(w); });
    // Listed before it is placed: PlaceNewWindow uses the list size minus one as the window's step
    // in the cascade, so the first window gets step 0. On an empty list that unsigned subtraction
    // would wrap around.
    windows.push_back(window);
    // True when the menu bar has to change to the one for open documents. WindowClosed undoes
    // these steps when NoDocumentBar comes back.
    if (notices->Created() == MenuChange::DocumentBar) {
        if (toolBar) toolBar->SetDocumentsOpen(true);
        toolbarTimer.start();
        RebuildMenus();
    }
    area->addSubWindow(window);
    if (maximised) {
        window->showMaximized();
    } else {
        PlaceNewWindow(window);
        window->show();
    }
    tabs->Added(window);
    watcher->Follow();
    area->setActiveSubWindow(window);
    if (TextView* view = window->View()) {
        if (options.On(OptionSystemFont)) view->SetSystemFont(true, true);
        if (options.On(OptionLineNumbers)) view->SetLineNumbers(true);
    }
    ApplyHtmlTags(window);
    // The area's signal may already have run this. The direct call makes sure that the bars
    // describe the new window, with its font and line number options applied, before DocumentAdded
    // goes out.
    WindowActivated(window);
    Q_EMIT DocumentAdded(window);
    return window->Id();
}

// An id without a window counts as closed, so the caller gets true. False means that the window
// refused and is still open.
bool FrameWindow::CloseDocument(int id) {
    DocumentWindow* w = WindowById(id);
    return !w || w->close();
}

// Only asks; the window stays open even when the answer is true. An unknown id has nothing to lose
// and agrees.
bool FrameWindow::QueryClose(int id) {
    DocumentWindow* w = WindowById(id);
    return !w || w->QueryClose();
}

void FrameWindow::MarkReadOnly(int id) {
    if (DocumentWindow* w = WindowById(id)) {
        w->MarkReadOnly();
        RefreshFileFacts(w);
    }
}

void FrameWindow::GotoPosition(int id, int32_t position, int32_t column, bool shownColumn) {
    DocumentWindow* w = WindowById(id);
    if (!w || !w->Core()) return;
    if (shownColumn)
        w->Core()->GotoShownPosition(position, column);
    else
        w->Core()->GotoPosition(position, column);
}

// The result matters for the close query, where false keeps the window open; the other notices
// answer true. Cases that break have changed the status model and share the Refresh at the end,
// while those that return need no further drawing.
bool FrameWindow::HandleNotice(DocumentWindow* window, int code, const FrameNotice& notice) {
    if (closing) return true;
    BusyScope busy(*this);
    if (toolBar) toolBar->HideTooltip();
    switch (code) {
    case NotifyCreated:
    case NotifyActivated:
    case NotifyDestroyed:
        // Followed through the MDI area's own signals (WindowActivated,
        // WindowClosed), which also see windows without a core window.
        return true;
    case NotifyCloseQuery:
        return AskToSave(window);
    case NotifyContextMenu:
        ShowContextMenu(window, notice.point);
        return true;
    // The title is refreshed separately because RefreshFileFacts ignores a window that is not
    // active. The watcher looks again since the window may now stand for another file.
    case NotifyFileInfo:
        RefreshFileFacts(window);
        window->RefreshTitle();
        watcher->Follow();
        return true;
    case NotifyCaretPosition:
        notices->Status(code, notice.line, notice.column);
        break;
    // A change of the modified state also shows on the tab, then goes to the status line as 1 or 0
    // like the two notices below.
    case NotifyModified:
        tabs->Refresh(window);
        [[fallthrough]];
    case NotifyInsertMode:
    case NotifyReadError:
        notices->Status(code, notice.flag ? 1 : 0);
        break;
    case NotifyResultLine:
    case NotifyHexOffset:
    case NotifyMode:
        // The hex and result windows report their value in the line field.
        notices->Status(code, notice.line);
        break;
    case NotifyHexByte:
        notices->Status(code, notice.line, 0, window->Core() && window->Core()->DosMode());
        break;
    case NotifyNoMoreChanges:
        Messages().Show("Fehler", std::string(String(NoMoreChangesText)), MessageIcon::Stop,
                        MessageButtons::Ok);
        return true;
    default:
        return true;
    }
    statusLine->Refresh();
    return true;
}

// Returns true when the window may close: the user declined to save, the save succeeded, or the
// window vanished during the question. While the opener switches a document between editors
// nothing is asked.
bool FrameWindow::AskToSave(DocumentWindow* window) {
    if (opener.SwitchingEditor()) return true;
    area->setActiveSubWindow(window);
    // The message box runs its own event loop, in which the window can be deleted. The guarded
    // pointer turns null then, where the plain one would dangle.
    QPointer<DocumentWindow> guard(window);
    MessageAnswer answer = AskSaveChanges(window->Title(), false);
    if (!guard) return true; // gone meanwhile: nothing left to keep
    if (answer == MessageAnswer::Cancel) {
        // Remembered in the opener as well, because CloseAll looks there to stop after a Cancel.
        opener.SetCloseCancelled();
        return false;
    }
    if (answer == MessageAnswer::Yes) {
        Save(window);
        // Save returns nothing, so success is read from the modified flag: a cancelled file dialog
        // or a failed write leaves it set, and the window stays open. The guard is tested again as
        // Save can show dialogs too.
        return guard && !window->IsModified();
    }
    return true;
}

// Called by the area's signal and directly by AddDocumentWindow. sub can be null when no window is
// active; then the editors are only switched to inactive and the bars keep their last state.
void FrameWindow::WindowActivated(QMdiSubWindow* sub) {
    auto* window = qobject_cast<DocumentWindow*>(sub);
    for (DocumentWindow* w : windows) {
        if (w != window && w->Editor()) w->Editor()->SetActive(false);
    }
    if (!window || window->Closing()) return;
    if (window->Editor()) window->Editor()->SetActive(true);
    // Collects what the notices need to choose the menu bar and fill the status line. A window
    // without a core keeps the default values apart from its kind.
    ActivationFacts facts;
    facts.kind = window->Kind();
    if (EditorWindow* core = window->Core()) {
        facts.dosMode = core->DosMode();
        facts.utf8 = core->Utf8Mode();
        facts.modified = core->IsModified();
        EditorWindow::StatusFacts status = core->WindowStatus();
        facts.mode = status.mode;
        facts.fileCount = status.fileCount;
        facts.hitCount = status.hitCount;
        facts.searchedIn = status.searchedIn;
    }
    if (EditorWindow* core = window->Core()) facts.insertMode = core->InsertMode();
    if (notices->Activated(facts) == MenuChange::KindBar) RebuildMenus();
    if (EditorWindow* core = window->Core()) core->ReportStatus();
    if (TextView* view = window->View()) {
        // Line and column are passed on counted from 1, so line index 4 is reported as 5. The
        // column is the displayed one, not the index in the line.
        notices->Status(NotifyCaretPosition, view->CaretLine() + 1,
                        view->DisplayColumn(view->CaretLine(), view->CaretColumn()) + 1);
        EditorWindow* core = window->Core();
        // Column block mode is one switch for all windows, so the rule is asked at each activation
        // whether the mode may go on with this window's font. It is ended through its command, so
        // that whatever hangs on the command follows.
        if (core && ColumnBlockEnds(ColumnBlockTrigger::Activated, ColumnBlockMode(), false,
                                    core->FixedPitch()))
            RunCommand(CmdColumnBlock);
    }
    RefreshFileFacts(window);
    statusLine->Refresh();
}

// The window object still exists here, and its title and caret are read below. It leaves the list
// first, so that the watcher and the menus no longer count it. During teardown nothing more than
// that happens.
void FrameWindow::WindowClosed(DocumentWindow* window) {
    std::erase(windows, window);
    if (closing) return;
    watcher->Follow();
    MenuChange change = notices->Destroyed(settings->Recent(), window->Kind(), window->Title(),
                                           window->CaretPosition(), window->CaretColumn());
    // Must follow Destroyed, which is given the recent files list: this call only marks entries
    // already in it.
    NoteRecentCharset(window);
    if (change == MenuChange::NoDocumentBar) {
        toolbarTimer.stop();
        if (toolBar) toolBar->SetDocumentsOpen(false);
    }
    // The recent-files items follow the list in either case.
    RebuildMenus();
    statusLine->Refresh();
}

// The status line describes one window, so calls for an inactive one are ignored, as are result
// windows. Without file information the size and date keep their defaults, but the read-only state
// is still set.
void FrameWindow::RefreshFileFacts(DocumentWindow* window) {
    if (!window || window != ActiveWindow() || window->Kind() == KindGrep) return;
    StatusFileFacts facts;
    if (EditorWindow* core = window->Core()) {
        if (const FileInfo* info = core->GetFileInfo()) {
            facts.size = info->size;
            facts.year = info->year;
            facts.month = info->month;
            facts.day = info->day;
            facts.hour = info->hour;
            facts.minute = info->minute;
        }
    }
    facts.readOnly = window->ReadOnly();
    statusLine->Model().SetFileFacts(facts);
    statusLine->Refresh();
}

// Closes in opening order until the user cancels: with three windows and Cancel at the second, the
// first is gone and the other two stay. The flag is cleared before, so that an older Cancel does
// not stop the loop, and after, so that this one does not linger.
void FrameWindow::CloseAll() {
    opener.ClearCloseCancelled();
    for (DocumentWindow* w : Windows()) {
        if (opener.CloseCancelled()) break;
        w->close();
    }
    opener.ClearCloseCancelled();
}

void FrameWindow::OpenFile() {
    // These are the dialog's options; within this method the name hides the program options
    // member.
    OpenFileOptions options;
    options.titleId = 17;
    options.mustExist = true;
    options.offerReadOnly = true;
    options.openAsHex = 0;
    options.helpTopic = CmdOpen;
    std::optional<OpenFileResult> chosen = ChooseOpenFile(this, options);
    if (!chosen) return;
    RepaintFrame();
    // Has to be requested before the open it applies to. It is reached only after a file was
    // chosen, so a cancelled dialog leaves no request behind.
    if (chosen->readOnly) opener.RequestReadOnly();
    opener.OpenDocument(chosen->path, chosen->openAsHex, nullptr);
}

// Writes in place under the window's title, or asks for a name where RouteSave demands one. A
// read-only document first gets an explanation and then falls through to the same dialog.
void FrameWindow::Save(DocumentWindow* window) {
    switch (RouteSave(window->Kind(), window->Title(), window->ReadOnly())) {
    case SaveRoute::ReadOnlyChooseName:
        ShowFileError(window->Title(), ReadOnlyReasonText, FileAction::Save);
        [[fallthrough]];
    case SaveRoute::ChooseName:
        SaveAs(window, false);
        return;
    case SaveRoute::InPlace:
        break;
    }
    // "Speichern" keeps the line ends the file came with.
    const LineStore* lines = window->View() ? window->View()->Lines() : nullptr;
    SaveDocument(window, window->Title(), false, lines ? lines->lineEndKind() : 0);
}

void FrameWindow::SaveAs(DocumentWindow* window, bool blockOnly) {
    SaveFileOptions options;
    options.titleId = blockOnly ? 21 : 19;
    options.initialName = SaveAsInitialName(window->Kind(), window->Title(), blockOnly);
    const LineStore* lines = window->View() ? window->View()->Lines() : nullptr;
    // -1 tells the dialog that line ends do not apply, as in a hex window. A negative value in the
    // dialog's answer becomes 0 before the save.
    options.lineEnd = window->Kind() == KindHex ? -1 : lines ? lines->lineEndKind() : 0;
    options.helpTopic = blockOnly ? CmdSaveBlock : CmdSaveAs;
    // The dialog runs an event loop, so the window may be gone or closing once it returns; both
    // are checked before the window is used.
    QPointer<DocumentWindow> guard(window);
    std::optional<SaveFileResult> chosen = ChooseSaveFile(this, options);
    if (!chosen || !guard || guard->Closing()) return;
    // The name keeps the spelling the user gave it, also without long names
    // (where only titles and lists show it in lower case).
    std::string name = chosen->path;
    RepaintFrame();
    if (!SaveGuard(*this).MaySaveAs(window->Id(), name, blockOnly)) return;
    SaveDocument(window, name, blockOnly, chosen->lineEnd < 0 ? 0 : chosen->lineEnd);
}

// Returns true only when the file was written. A refused overwrite and a declined save return
// false without an error box, since the user made that choice.
bool FrameWindow::SaveDocument(DocumentWindow* window, const std::string& name, bool blockOnly,
                               int lineEndKind) {
    TextView* view = window->View();
    if (!view) return SaveWithoutView(window, name, blockOnly);
    // Only 0 to 2 are passed on; a 3 or a -1 becomes 0.
    if (lineEndKind < 0 || lineEndKind > 2) lineEndKind = 0;
    if (!SaveGuard(*this).ConfirmOverwrite(window->Id(), name)) return false;
    bool ok;
    {
        WaitCursor wait;
        // Set again at each save, because the option may have changed since the window was made.
        view->SetMakeBackup(options.On(OptionBackup));
        ok = view->Save(name, blockOnly, lineEndKind);
    }
    if (!ok) {
        const SaveResult& result = view->LastSaveResult();
        if (result.declined) return false; // the user chose to keep the file
        // The failure can concern a path other than the target; the box then names that one. A
        // result without a message id is shown with the read-only reason.
        std::string shown = result.reportPath.empty() ? name : result.reportPath;
        ShowFileError(shown, result.messageId ? result.messageId : ReadOnlyReasonText,
                      blockOnly ? FileAction::SaveBlock : FileAction::Save);
        return false;
    }
    window->RefreshTitle();
    ApplyHtmlTags(window);
    RefreshFileFacts(window);
    return true;
}

bool FrameWindow::SaveWithoutView(DocumentWindow* window, const std::string& name, bool blockOnly) {
    // A window that is no text view (the hex editor) saves itself; the
    // frame asks first when its file changed on disk since it was read.
    EditorWindow* core = window->Core();
    if (!core) return false;
    if (!SaveGuard(*this).ConfirmOverwrite(window->Id(), name)) return false;
    bool ok;
    {
        WaitCursor wait;
        std::string backup = MakeBackupName(name);
        // A backup is made only when the whole document goes back to its own file. Saving a block,
        // or saving under another name, renames nothing. The rename comes before the write, so
        // that the backup holds the old bytes.
        if (options.On(OptionBackup) && !blockOnly && name == core->GetTitle() && !backup.empty())
            core->RenameFile(name, backup);
        ok = core->Save(name, blockOnly, 0);
    }
    if (!ok) {
        const EditorWindow::SaveFailure failure = core->LastSaveFailure();
        ShowFileError(failure.path.empty() ? name : failure.path,
                      failure.reasonId ? failure.reasonId : ReadOnlyReasonText,
                      blockOnly ? FileAction::SaveBlock : FileAction::Save);
        return false;
    }
    window->RefreshTitle();
    RefreshFileFacts(window);
    return true;
}

void FrameWindow::InsertFileCommand() {
    DocumentWindow* w = ActiveWindow();
    // Inserting needs a text window that is visible; with a minimised one the command does
    // nothing.
    if (!w || w->Kind() != KindText || w->isMinimized()) return;
    OpenFileOptions options;
    options.titleId = 20;
    options.helpTopic = CmdInsertFile;
    QPointer<DocumentWindow> guard(w);
    std::optional<OpenFileResult> chosen = ChooseOpenFile(this, options);
    if (!chosen || !guard || guard->Closing()) return;
    RepaintFrame();
    InsertFile(chosen->path, w);
}

bool FrameWindow::InsertFile(const std::string& name, DocumentWindow* window) {
    if (!window || window->Kind() != KindText) return false;
    EditorWindow* core = window->Core();
    if (!core) return false;
    // The lines go in as a stream, whatever the block mode; a marked
    // column block is replaced as the rectangle it is.
    InsertedFile inserted;
    {
        WaitCursor wait;
        try {
            inserted = core->InsertFile(name, true);
        } catch (const std::bad_alloc&) {
            // Starts from an empty result, so that running out of memory is reported through the
            // same check as every other failure.
            inserted = InsertedFile{};
            inserted.messageId = 54; // not enough memory; the document stays
        }
    }
    if (inserted.messageId != 0) {
        ShowFileError(name, inserted.messageId, FileAction::Insert);
        return false;
    }
    return true;
}

void FrameWindow::OpenRecent(int index) {
    const auto& entries = settings->Recent().entries;
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) return;
    // A copy, not a reference: opening can close another window, whose WindowClosed updates this
    // very list.
    RecentFileEntry entry = entries[static_cast<size_t>(index)];
    PositionRecord record{entry.position, entry.column};
    if (opener.OpenDocument(entry.fileName, false, &record) != 0) ApplyRecentCharset(entry);
}

// Stores a mark only where the present mode differs from the one the file was loaded in: loaded as
// ANSI and now UTF-8 gives 'U', loaded as UTF-8 and now ANSI gives 'A'. If both agree, 0 clears an
// earlier mark.
void FrameWindow::NoteRecentCharset(const DocumentWindow* w) {
    if (!w || w->Kind() != KindText) return;
    const TextView* view = w->View();
    if (!view) return;
    bool loadedAsUtf8 = view->Lines() && view->Lines()->LoadedAsUtf8();
    char set = view->Utf8Mode() ? (loadedAsUtf8 ? 0 : 'U') : (loadedAsUtf8 ? 'A' : 0);
    for (RecentFileEntry& e : settings->Recent().entries)
        if (e.fileName == w->Title()) e.charset = set;
}

// Works on the active window, so the title is compared to make sure it is the file just opened. A
// window in DOS mode is left as it is.
void FrameWindow::ApplyRecentCharset(const RecentFileEntry& entry) {
    DocumentWindow* w = ActiveWindow();
    if (!entry.charset || !w || w->Kind() != KindText || w->Title() != entry.fileName) return;
    EditorWindow* core = w->Core();
    if (!core || core->DosMode()) return;
    bool wantUtf8 = entry.charset == 'U';
    // The command flips the mode, so it runs only on a difference: an entry marked 'U' whose file
    // already opened as UTF-8 stays untouched.
    if (core->Utf8Mode() != wantUtf8) ToggleUtf8Mode();
}

// Gives the subsystems the same path through the opener that the frame's own commands take; 0
// means that no document was opened.
int FrameWindow::OpenDocument(const std::string& file, bool hexEditor, const PositionRecord* at) {
    return opener.OpenDocument(file, hexEditor, at);
}

void FrameWindow::OpenWithAssociatedProgram(const std::string& file) {
    StartAssociatedProgram(file);
}

} // namespace tarquel
