// The program's one top-level window: an MDI frame with the toolbar, the
// document area and the status line. It builds its menus from the core
// tables (menu bars 100 and 101, the kind's popups, recent files), turns the
// accelerator table into shortcuts, routes every command, answers the
// document windows' notifications, opens, saves and closes documents, takes
// dropped files and requests handed over by a second copy, and writes the
// settings at a normal end (never after a crash: only closeEvent writes).
//
// The subsystems above see it only as the Frame interface (frame/qt/Frame.h);
// the opener and the save guard as a DocumentFrame. The frame's state (its
// windows, menus, bars, queue of hand-overs) is one whole that every duty
// reads, so FrameWindow stays one class; its member functions are defined
// by duty, one file each, so that a change to one duty touches one file:
//   FrameWindow.cpp             building, tearing down, what the frame holds
//   FrameWindowArrangement.cpp  window arrangement, toolbar and tabs
//   FrameWindowMenus.cpp        menus, shortcuts and command routing
//   FrameWindowModes.cpp        the mode switches shared by the windows
//   FrameWindowDocuments.cpp    document lifecycle: make, notices, open,
//                               save, insert, close all
//   FrameWindowSession.cpp      start-up, hand-over, drops, end of session
#pragma once

#include "app/DocumentFrame.h"
#include "app/DocumentOpener.h"
#include "app/FrameNotices.h"
#include "app/FrameSettings.h"
#include "app/HandOverFailures.h"
#include "app/MenuBarBuilder.h"
#include "app/OpenRequest.h"
#include "frame/qt/Frame.h"
#include "platform/QtClipboard.h"
#include "text/DisplayOptions.h"
#include "text/EditingOptions.h"
#include "text/EditorWindow.h"
#include "text/WindowHost.h"

#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QBoxLayout;
class QShortcut;

namespace tarquel {

class DocumentTabs;
class DocumentWatcher;
class DocumentWindow;
class StatusLine;
class ToolBar;

class SettingsStore;

class FrameWindow : public Frame, public DocumentFrame {
    Q_OBJECT

public:
    // Reads the settings from store (the store outlives the frame).
    explicit FrameWindow(SettingsStore& store, QWidget* parent = nullptr);
    ~FrameWindow() override;

    // Start-up: what the command line names (true when a window opened),
    // then the start-up action when no window is open.
    bool OpenRequested(const OpenRequest& request);
    void RunStartAction();

    // A request handed over by a second copy: the frame comes to the front
    // (restored when minimised) and opens the file. A request that arrives
    // while a modal loop runs (a dialog, a message box, a popup menu) waits
    // in a queue until the loop has ended, so that no window is closed under
    // a loop that still uses it; queued requests are handled one at a time.
    void ReceiveHandOver(const OpenRequest& request);
    // Requests waiting for the end of a modal loop.
    size_t PendingHandOvers() const { return handOvers.size(); }

    // Files dropped onto the frame, with the keys held at the drop.
    void DropFiles(const std::vector<std::string>& paths, Qt::KeyboardModifiers modifiers);

    // --- DocumentFrame ---
    std::vector<DocumentInfo> Documents() const override;
    int ActiveDocument() const override;
    int MakeDocumentWindow(int kind, const std::string& title, bool maximised) override;
    void BringToFront(int id) override;
    bool CloseDocument(int id) override;
    bool QueryClose(int id) override;
    void MarkReadOnly(int id) override;
    void GotoPosition(int id, int32_t position, int32_t column, bool shownColumn) override;
    bool HoldsFile(int id, uint64_t device, uint64_t inode) const override;
    bool ChangedOnDisk(int id, const std::string& name) const override;
    // Also Frame's.
    void RepaintFrame() override;

    // --- Frame, as the program's own parts use it too ---
    // The handlers of the frame's own commands: the frame's file, mode and
    // window commands, then those the subsystems add (app/qt/Subsystems.h).
    CommandTable& Commands() override { return commands; }
    void RunCommand(int command) override;
    DocumentWindow* ActiveWindow() const override;
    std::vector<DocumentWindow*> Windows() const override;
    WindowKindSettings WindowSettingsFor(int kind) const override;
    EditingOptions& EditingSwitches() override { return editingSwitches; }
    bool ColumnBlockMode() const override;

    // --- For the program's own parts and their tests ---
    // The display options shared by all text windows.
    DisplayOptions& TextDisplay() { return textDisplay; }
    // Help mode: the next command shows its help (through the handler the
    // help subsystem installs) instead of running.
    void EnterHelpMode() { helpMode = true; }
    bool HelpMode() const { return helpMode; }
    void SetHelpModeHandler(std::function<void(int command)> handler) {
        helpModeHandler = std::move(handler);
    }
    // Builds the menu bar again (after the external programs changed).
    void RefreshMenus() { RebuildMenus(); }
    DocumentTabs& Tabs() const { return *tabs; }
    // Follows the files of the open text documents (changes by other programs).
    DocumentWatcher& Watcher() const { return *watcher; }
    bool CommandsBlocked() const { return commandsBlocked; }
    FrameSettings& CurrentSettings() { return *settings; }
    DocumentOpener& Opener() { return opener; }
    QMdiArea* Area() const { return area; }
    StatusLine* Status() const { return statusLine; }
    ToolBar* Tools() const { return toolBar; }
    DocumentWindow* WindowById(int id) const;
    // The QAction of a command in the menu bar, or nullptr.
    QAction* MenuAction(int command) const;
    bool SettingsWritten() const { return settingsWritten; }
    // The state the menu rules see now.
    MenuContext CurrentMenuContext() const;
    // What a normal end does once every window agreed to close: the open
    // files go into the recent files and the settings are written. Also the
    // end that asks nothing (a signal to end, the session manager). Without
    // ending, the frame goes on working afterwards.
    void FinishRun(bool ending = true);

Q_SIGNALS:
    // A text or hex document window was made (the recovery journal follows it).
    // Also after a reload of its file: the window then holds a new document.
    void DocumentAdded(tarquel::DocumentWindow* window);
    // The window's document is about to be replaced by its file read again;
    // what follows the old document lets go of it.
    void DocumentReloading(tarquel::DocumentWindow* window);
    // The user ends the program and every window agreed to close.
    void EndingNormally();
    // SetJournalOption changed the option.
    void JournalSwitched(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(class QDragEnterEvent* event) override;
    void dropEvent(class QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- Frame, as only the subsystems use it ---
    void BlockCommands(bool on) override { commandsBlocked = on; }
    void AddMenuStateHook(MenuStateHook hook) override {
        menuStateHooks.push_back(std::move(hook));
    }
    void KeysChanged() override;
    int AddDocumentWindow(int kind, const std::string& title, EditorWidget* editor,
                          QWidget* content, bool maximised) override;
    int OpenDocument(const std::string& file, bool hexEditor, const PositionRecord* at) override;
    void OpenWithAssociatedProgram(const std::string& file) override;
    void CharsetChanged() override;
    std::unique_ptr<Progress> LongWorkProgress(const std::string& caption,
                                               const std::string& label) override;
    Settings& AllSettings() override;
    SettingsStore& SettingsFile() override;
    void BeforeSettingsWrite(std::function<void()> step) override;
    DisplayOptions& ResultDisplay() override { return resultDisplay; }
    void SetJournalOption(bool on) override;
    void SetToolbarOption(int option) override;
    void SetTooltips(bool on) override;
    bool TakePrintFromCommandLine() override {
        bool requested = printFromCommandLine;
        printFromCommandLine = false;
        return requested;
    }

    // Held while the frame runs a command, a notification or a drop: any
    // modal loop inside it counts as running until the outermost scope ends.
    class BusyScope {
    public:
        explicit BusyScope(FrameWindow& frame);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        FrameWindow& frame;
    };
    bool InModalLoop() const;
    // Gives the keyboard to the active document when the focus is on a part
    // of the frame that takes no keys.
    void ReturnKeyboardToDocument();
    void ScheduleHandOvers();
    void RunNextHandOver();
    void HandOverNow(const OpenRequest& request, uint64_t number);

    // Window arrangement.
    void ToggleTabs();
    // Where a new window goes in the area (not maximised).
    void PlaceNewWindow(DocumentWindow* window);
    // 190, 24336 and 24337: tile stacked, side by side, or cascade.
    void ArrangeWindows(int command);
    // The minimised windows in a row along the bottom of the area.
    void ArrangeIcons();
    void UpdateToolbar();
    void MakeToolBar(bool vertical);
    void LayoutBars();

    // Menus and command routing.
    void BuildShortcuts();
    void RebuildMenus();
    void FillMenu(QMenu* menu, const MenuItem& popup);
    void UpdateMenuStates();
    void FillWindowList(QMenu* menu);
    void ShowContextMenu(DocumentWindow* window, Point point);
    // The status line's menu help: a string id, or -1 to end it.
    void ShowMenuHelp(int id);
    // The help text of a menu item (its command id in the action's data).
    void ShowActionHelp(const QAction* action);
    void RunOwn(int command);
    void AddOwnCommands();
    void RunDocument(int command);
    void RunPlatform(int command);

    // The mode switches.
    void ToggleDosMode();
    // The active text window between UTF-8 and ANSI.
    void ToggleUtf8Mode();
    void ToggleUtf8Detection();
    void ToggleColumnBlock();
    void ToggleNonPrintable();
    void ToggleLineNumbers();
    // Every text editor other than except (none: all of them) takes over the
    // shared editing switches.
    void ApplyEditingOptions(const DocumentWindow* except);
    // Tag colouring follows the window's file name and the HTML settings.
    void ApplyHtmlTags(DocumentWindow* window);

    // Document lifecycle.
    bool HandleNotice(DocumentWindow* window, int code, const FrameNotice& notice);
    bool AskToSave(DocumentWindow* window);
    void WindowActivated(QMdiSubWindow* sub);
    void WindowClosed(DocumentWindow* window);
    void RefreshFileFacts(DocumentWindow* window);
    void OpenFile();
    void Save(DocumentWindow* window);
    void SaveAs(DocumentWindow* window, bool blockOnly);
    bool SaveDocument(DocumentWindow* window, const std::string& name, bool blockOnly,
                      int lineEndKind);
    bool SaveWithoutView(DocumentWindow* window, const std::string& name, bool blockOnly);
    void InsertFileCommand();
    bool InsertFile(const std::string& name, DocumentWindow* window);
    void OpenRecent(int index);
    // The recent-files entry of w's file keeps a set chosen by hand; a
    // window opened from the list gets it back.
    void NoteRecentCharset(const DocumentWindow* w);
    void ApplyRecentCharset(const RecentFileEntry& entry);
    void CloseAll();

    // End of session.
    void WriteSettings();

    // Installed as the program's clipboard while the frame lives, so that
    // copy and paste reach other programs.
    QtClipboard clipboard;
    std::unique_ptr<FrameSettings> settings;
    ProgramOptions& options;
    DocumentOpener opener{*this, options};
    DisplayOptions textDisplay;
    DisplayOptions resultDisplay;
    EditingOptions editingSwitches;
    TextFileOptions fileOptions; // from the settings; every new window reads by them
    QMdiArea* area = nullptr;
    DocumentTabs* tabs = nullptr;       // owned by area
    DocumentWatcher* watcher = nullptr; // owned by the frame
    std::vector<QShortcut*> shortcuts;  // the keys in effect
    QBoxLayout* barRow = nullptr;       // toolbar (horizontal), area row, status line
    QBoxLayout* barColumn = nullptr;    // toolbar (vertical), area
    StatusLine* statusLine = nullptr;
    ToolBar* toolBar = nullptr;
    std::unique_ptr<FrameNotices> notices;
    std::vector<DocumentWindow*> windows; // live windows in opening order
    CommandTable commands;
    std::vector<MenuStateHook> menuStateHooks;
    std::multimap<int, QAction*> actions; // menu actions by command
    std::vector<QMenu*> barMenus;         // the popups of the menu bar
    QTimer toolbarTimer;
    struct WaitingHandOver {
        OpenRequest request;
        uint64_t number; // in the order of arrival
    };
    std::deque<WaitingHandOver> handOvers; // waiting for the end of a modal loop
    HandOverFailures handOverFailures;     // one box for identical failures that waited
    int busyDepth = 0;
    bool handOverScheduled = false;
    int nextId = 1;
    bool helpMode = false;
    std::function<void(int command)> helpModeHandler;
    bool commandsBlocked = false;
    bool closing = false;
    bool settingsWritten = false;
    bool printFromCommandLine =
        false; // /P: print without the dialog (see TakePrintFromCommandLine)
};

} // namespace tarquel
