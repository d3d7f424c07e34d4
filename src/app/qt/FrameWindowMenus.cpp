// The frame's menus and command routing: the shortcuts of the key table,
// the menu bar and its states, the window list, the context menus and the
// menu help, and every command on its way to the frame, the active window
// or a subsystem's handler.
#include "app/qt/FrameWindow.h"

#include "app/Accelerator.h"
#include "app/CommandRouter.h"
#include "app/KeyProfile.h"
#include "app/MenuResources.h"
#include "app/qt/DocumentTabs.h"
#include "bars/MenuHelp.h"
#include "bars/qt/StatusLine.h"
#include "base/BookmarkDigit.h"
#include "base/ClipboardService.h"
#include "base/CommandIds.h"
#include "base/MessageService.h"
#include "base/UntitledName.h"
#include "base/WindowKind.h"
#include "dialogs/qt/FilePickers.h"
#include "frame/qt/DocumentWindow.h"
#include "frame/qt/WaitCursor.h"
#include "fs/FileSystemLayer.h"
#include "settings/Settings.h"
#include "text/Bookmarks.h"
#include "text/TextView.h"
#include "text/qt/EditorWidget.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>

namespace tarquel {

// Drops the old shortcuts and makes one for each accelerator that the current key profile and tab
// setting put in effect. Every shortcut ends in RunCommand, as the menu items do, so both take the
// same route. Call it again after either setting changes, as KeysChanged does.
void FrameWindow::BuildShortcuts() {
    for (QShortcut* old : shortcuts) delete old;
    shortcuts.clear();
    const Settings& all = settings->All();
    for (const Accelerator& a : KeysInEffect(all.keyProfile, all.tabs)) {
        auto* shortcut = new QShortcut(QKeySequence(a.key | a.modifiers), this);
        shortcut->setContext(Qt::WindowShortcut);
        // The lambda captures this copy, not the table entry, which need not outlive the loop.
        int command = a.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { RunCommand(command); });
        shortcuts.push_back(shortcut);
    }
}

// The menus are rebuilt too, since the key profile is part of the context they are built from and
// UpdateMenuStates would leave the old texts standing.
void FrameWindow::KeysChanged() {
    BuildShortcuts();
    RebuildMenus();
}

// Takes a snapshot of the frame, the settings and the active window. The menu bar, its state
// updates and the context menu are all built from it, so a new condition for a menu item has to be
// gathered here first.
MenuContext FrameWindow::CurrentMenuContext() const {
    MenuContext c;
    c.documentCount = static_cast<int>(windows.size());
    c.columnBlockMode = ColumnBlockMode();
    c.ownColours = options.On(OptionOwnColours);
    c.systemFont = options.On(OptionSystemFont);
    c.lineNumbers = options.On(OptionLineNumbers);
    c.detectUtf8 = fileOptions.detectUtf8;
    c.singleWindow = opener.SingleWindow();
    c.tabs = settings->All().tabs;
    c.keyProfile = settings->All().keyProfile;
    c.clipboardHasText = Clipboard().HasText();
    c.haveFileGroups = settings->HaveFileGroups();
    c.extraHelpFile = settings->HaveExtraHelpFile();
    c.longNames = longNames;
    for (const RecentFileEntry& e : settings->Recent().entries) c.recentFiles.push_back(e.fileName);
    c.programs = settings->ProgramMenuTexts();
    // One titled window outside the grep kind is enough; untitled documents and grep windows do
    // not count.
    for (DocumentWindow* w : windows) {
        if (w->Kind() != KindGrep && !IsUntitledName(w->Title())) c.anyNamedDocument = true;
    }
    if (DocumentWindow* w = ActiveWindow()) {
        ActiveWindowState& a = c.active;
        a.kind = w->Kind();
        a.minimised = w->isMinimized();
        a.hasFileName = !IsUntitledName(w->Title());
        // Without a core the block, undo and charset fields keep their defaults.
        if (EditorWindow* core = w->Core()) {
            a.hasBlock = core->HasBlock();
            a.canUndo = core->CanUndo();
            a.canRedo = core->CanRedo();
            a.dosMode = core->DosMode();
            a.utf8 = core->Utf8Mode();
            // Only a text window fills in the bookmarks; for other kinds the field stays as the
            // context was created.
            if (w->Kind() == KindText) {
                std::array<bool, 10> marks{};
                for (int n = 0; n < Bookmarks::Count; ++n)
                    marks[static_cast<size_t>(n)] = core->BookmarkSet(n);
                a.bookmarks = marks;
            }
        }
        if (TextView* view = w->View()) a.nonPrintable = view->ShowNonPrintable();
    } else if (!windows.empty()) {
        // Windows are open but none is active, so the kind comes from the notices instead and the
        // other active fields keep their defaults.
        c.active.kind = notices->ActiveKind();
    }
    // The hooks run last, so they see the filled state and can override it. The window they get
    // may be null.
    for (const MenuStateHook& hook : menuStateHooks) hook(ActiveWindow(), c.active);
    return c;
}

// Builds the whole bar anew from the current context. Needed when texts or the set of items
// change; for enabled and checked states alone UpdateMenuStates is enough.
void FrameWindow::RebuildMenus() {
    MenuItem bar = BuildMenuBar(CurrentMenuContext());
    QMenuBar* menus = menuBar();
    menus->clear();
    // These pointers belong to the old popups and would dangle once those are deleted, so the
    // table is emptied before FillMenu fills it again.
    actions.clear();
    // The old popups may be the sender of the command running now (a recent
    // file opened from "&Datei"): they go once control is back in the loop.
    for (QMenu* old : barMenus) old->deleteLater();
    barMenus.clear();
    for (const MenuItem& popup : bar.items) {
        QMenu* menu = menus->addMenu(QString::fromStdString(popup.text));
        // The size is read before the push below, so it is the popup's position from zero: 0 for
        // the first popup, 1 for the second. The help also depends on whether a window is open.
        int helpId = PopupHelpId(!windows.empty(), static_cast<int>(barMenus.size()));
        barMenus.push_back(menu);
        FillMenu(menu, popup);
        connect(menu, &QMenu::aboutToShow, this, [this, helpId] { ShowMenuHelp(helpId); });
        // States are refreshed each time a popup opens, so a change made elsewhere, such as a new
        // selection, need not touch the menus at once.
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateMenuStates(); });
        connect(menu, &QMenu::aboutToHide, this, [this] { ShowMenuHelp(-1); });
        // The window list is filled on opening, after the state update, because Qt calls the slots
        // in the order they were connected.
        if (popup.text == PopupWindow) {
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowList(menu); });
        }
    }
}

// Turns the items of the menu model into Qt actions, calling itself for nested popups. Every
// command item is also entered in the actions table, which UpdateMenuStates and MenuAction read; a
// caller whose menu is short-lived must keep its entries out, as ShowContextMenu does.
void FrameWindow::FillMenu(QMenu* menu, const MenuItem& popup) {
    for (const MenuItem& item : popup.items) {
        if (item.popup) {
            QMenu* sub = menu->addMenu(QString::fromStdString(item.text));
            FillMenu(sub, item);
            // A submenu has no command id and so no help of its own through ShowActionHelp; the
            // colours popup gets its help text by this fixed id.
            if (item.text == PopupColours) {
                connect(sub->menuAction(), &QAction::hovered, this,
                        [this] { ShowMenuHelp(ColourMenuHelpId); });
            }
            continue;
        }
        if (item.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        // The text after the tab is the German key name; Qt shows it as the
        // shortcut column. The key itself comes from the accelerator table.
        QAction* action = menu->addAction(QString::fromStdString(item.text));
        // ShowActionHelp reads the command id back from here; an action without data shows no
        // help.
        action->setData(item.id);
        action->setEnabled(item.enabled);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        connect(action, &QAction::hovered, this, [this, action] { ShowActionHelp(action); });
        // The table is a multimap, so a command that stands in several menus keeps one entry for
        // each action and all of them are updated.
        actions.emplace(item.id, action);
    }
}

// Builds a fresh menu model and copies only its enabled and checked states onto the existing
// actions. Texts stay as they are, and an action whose id is no longer in the model is left
// untouched.
void FrameWindow::UpdateMenuStates() {
    MenuContext context = CurrentMenuContext();
    MenuItem bar = BuildMenuBar(context);
    for (auto& [id, action] : actions) {
        const MenuItem* item = bar.Find(id);
        if (!item) continue;
        action->setEnabled(item->enabled);
        // Only a checked item has a check box: an unchecked one shows none.
        action->setCheckable(item->checked);
        // Follows setCheckable because a check mark shows only on a checkable action. Setting it
        // from code does not emit triggered, so no command runs.
        action->setChecked(item->checked);
    }
}

// Replaces the list of open windows at the end of the menu. Entries of the previous list are known
// by their windowList property, and so is the separator before them; anything added to the list
// needs that mark or it will pile up at each opening.
void FrameWindow::FillWindowList(QMenu* menu) {
    // Only the list goes; the arrangement commands have ids above it.
    for (QAction* action : menu->actions()) {
        if (action->property("windowList").toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    if (windows.empty()) return;
    QAction* sep = menu->addSeparator();
    sep->setProperty("windowList", true);
    DocumentWindow* active = ActiveWindow();
    int n = 0;
    for (DocumentWindow* w : windows) {
        // Limits the list to the size of the id range. If the range ran from 100 to 109, nine
        // windows would be listed, with the ids 100 to 108.
        if (n >= CmdWindowLast - CmdWindowFirst) break;
        // Ampersands are doubled so that Qt shows them instead of taking them for a mnemonic: a
        // first window "A&B.txt" becomes "&1 A&&B.txt". The title is put in last, so a "%1" inside
        // it is not replaced.
        QString text = QString("&%1 %2").arg(n + 1).arg(
            QString::fromStdString(NameForDisplay(w->Title())).replace("&", "&&"));
        QAction* action = menu->addAction(text);
        action->setProperty("windowList", true);
        // The id encodes the position in windows, which RunPlatform turns back into an index.
        // These actions stay out of the actions table, since they are deleted at the next opening.
        action->setData(CmdWindowFirst + n);
        action->setCheckable(w == active);
        action->setChecked(w == active);
        int command = CmdWindowFirst + n;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        connect(action, &QAction::hovered, this, [this, action] { ShowActionHelp(action); });
        ++n;
    }
}

// Returns an action of the menu bar for the command, or null if it has none. The pointer holds
// only until the next RebuildMenus.
QAction* FrameWindow::MenuAction(int command) const {
    auto found = actions.find(command);
    return found == actions.end() ? nullptr : found->second;
}

// The items follow the active window's state, while the given window supplies the position. Beeps
// if there is no menu for this state or the window has no editor widget.
void FrameWindow::ShowContextMenu(DocumentWindow* window, Point point) {
    MenuContext context = CurrentMenuContext();
    MenuItem popup = BuildContextMenu(context);
    if (!popup.popup || !window->Editor()) {
        Messages().Beep();
        return;
    }
    QMenu menu(this);
    // FillMenu writes into the actions table, but this menu dies at the end of the function. The
    // bar's entries are set aside meanwhile and put back before exec, because a command chosen
    // there may call UpdateMenuStates, which must find the bar's actions.
    std::multimap<int, QAction*> saved;
    saved.swap(actions);
    FillMenu(&menu, popup);
    actions.swap(saved);
    // The point is relative to the editor's viewport, and exec expects screen coordinates. The
    // call returns once the menu has closed.
    menu.exec(window->Editor()->viewport()->mapToGlobal(QPoint(point.x, point.y)));
    // Closing the context menu ends the menu help, as a menu of the bar does.
    ShowMenuHelp(-1);
}

void FrameWindow::ShowMenuHelp(int id) {
    statusLine->Model().ShowHelp(id);
    statusLine->Refresh();
}

// The help id depends on the active window's kind as well as on the command, so the same item can
// show different texts.
void FrameWindow::ShowActionHelp(const QAction* action) {
    if (!action || !action->data().isValid()) return;
    ShowMenuHelp(MenuHelpId(action->data().toInt(), notices->ActiveKind()));
}

// The common entry for shortcuts, menu items and the bookmark keys. It collects the state that
// decides the route and leaves the choice to RouteCommand; the Run functions then do the work.
void FrameWindow::RunCommand(int command) {
    BusyScope busy(*this);
    RouteState state;
    state.replaceConfirmationOpen = commandsBlocked;
    state.helpMode = helpMode;
    DocumentWindow* active = ActiveWindow();
    // With no active window the kind is KindNone and the minimised flag stays false.
    state.activeKind = active ? active->Kind() : KindNone;
    state.activeMinimised = active && active->isMinimized();
    switch (RouteCommand(command, state)) {
    case CommandRoute::Ignored:
        return;
    case CommandRoute::Help:
        // Help mode ends with the first command it catches. It is cleared before the handler runs,
        // so a command started from there is routed normally.
        helpMode = false;
        if (helpModeHandler) helpModeHandler(command);
        return;
    case CommandRoute::Own:
        RunOwn(command);
        return;
    case CommandRoute::Document:
        RunDocument(command);
        return;
    case CommandRoute::Platform:
        RunPlatform(command);
        return;
    }
}

// Recent files are a range of ids, not entries in the command table: CmdRecentFirst + 2 opens the
// entry with index 2, the third one. They return before the menu update below.
void FrameWindow::RunOwn(int command) {
    if (command >= CmdRecentFirst && command <= CmdRecentLast) {
        OpenRecent(command - CmdRecentFirst);
        return;
    }
    // Commands without a handler (a subsystem that is not built) do nothing.
    commands.Run(command);
    // Qt flips the mark of a checkable action by itself when it is clicked; this sets it back to
    // the real state, also if the handler refused the switch.
    UpdateMenuStates();
}

void FrameWindow::AddOwnCommands() {
    // Registered before the subsystems add theirs, so that a subsystem can
    // replace one of these or take it over for its own window kind.
    auto add = [this](int id, std::function<void()> run) {
        // The table passes the command id to its handlers; the wrapper drops it for those that
        // serve a single command.
        commands.Add(id, [run = std::move(run)](int) { run(); });
    };
    add(CmdNew, [this] { opener.NewDocument(); });
    add(CmdOpen, [this] { OpenFile(); });
    add(CmdSave, [this] {
        if (DocumentWindow* active = ActiveWindow()) Save(active);
    });
    add(CmdSaveAs, [this] {
        if (DocumentWindow* active = ActiveWindow()) SaveAs(active, false);
    });
    add(CmdClose, [this] {
        if (DocumentWindow* active = ActiveWindow()) active->close();
    });
    add(CmdInsertFile, [this] { InsertFileCommand(); });
    // The block is checked here again, as a command can also come from a shortcut.
    add(CmdSaveBlock, [this] {
        DocumentWindow* active = ActiveWindow();
        if (active && active->Core() && active->Core()->HasBlock()) SaveAs(active, true);
    });
    add(CmdDosMode, [this] { ToggleDosMode(); });
    add(CmdUtf8Mode, [this] { ToggleUtf8Mode(); });
    add(CmdDetectUtf8, [this] { ToggleUtf8Detection(); });
    add(CmdColumnBlock, [this] { ToggleColumnBlock(); });
    add(CmdNonPrintable, [this] { ToggleNonPrintable(); });
    add(CmdLineNumbers, [this] { ToggleLineNumbers(); });
    commands.Add(CmdToHexEditor, [this](int) { opener.ReopenInOtherEditor(true); });
    commands.Add(CmdToTextEditor, [this](int) { opener.ReopenInOtherEditor(false); });
    add(CmdSingleWindow, [this] { opener.ToggleSingleWindow(); });
    add(CmdTileAbove, [this] { ArrangeWindows(CmdTileAbove); });
    add(CmdTabbedWindows, [this] { ToggleTabs(); });
    // Does nothing in column block mode or on a minimised window.
    add(CmdSelectAll, [this] {
        DocumentWindow* active = ActiveWindow();
        if (active && !active->isMinimized()) {
            EditorWindow* core = active->Core();
            if (core && !ColumnBlockMode()) core->SelectAll();
        }
    });
    add(CmdFileFilters, [this] { EditFileFilters(this); });
}

// Offers the command to the active window's core first and falls back to the basic editing
// operations below if the core does not take it. Commands that do not apply to the window's kind
// end silently.
void FrameWindow::RunDocument(int command) {
    DocumentWindow* w = ActiveWindow();
    if (!w || !DocumentCommandApplies(command, w->Kind())) return;
    EditorWindow* core = w->Core();
    if (!core) return;
    // Held at function scope so that the wait cursor lasts through the command and goes on every
    // return path.
    std::unique_ptr<WaitCursor> wait;
    if (ShowsWaitCursor(command)) wait = std::make_unique<WaitCursor>();
    // A window runs the commands of its kind itself and beeps on failure; a
    // shared switch a text editor changed goes to the other editors too.
    if (core->Command(command)) {
        // The window that ran the command is left out, since it has already dealt with the switch.
        if (command == CmdAutoIndent || command == CmdCaretPastEnd || command == CmdAutoWrap)
            ApplyEditingOptions(w);
        return;
    }
    // Operations that report no result leave this true and so never beep.
    bool done = true;
    switch (command) {
    case CmdGotoStart:
        core->GotoStart(false);
        break;
    case CmdGotoEnd:
        core->GotoEnd(false);
        break;
    case CmdGotoStartExtend:
        core->GotoStart(true);
        break;
    case CmdGotoEndExtend:
        core->GotoEnd(true);
        break;
    case CmdUndo:
        // An empty undo history counts as failure, like an Undo that returns false.
        done = core->CanUndo() && core->Undo();
        break;
    case CmdCut:
        done = core->Cut();
        break;
    case CmdCopy:
        done = core->Copy();
        break;
    case CmdPaste:
        done = core->Paste();
        break;
    case CmdDelete:
        done = core->DeleteBlock();
        break;
    case CmdEditMode:
        core->ToggleInsertMode();
        break;
    default:
        // The editing commands without a window-base operation belong to
        // the text editor; a plain view does nothing.
        done = !BeepsOnFailure(command);
        break;
    }
    // Both conditions must hold: a failed copy stays silent unless BeepsOnFailure names the
    // command. For an unknown command the default branch has set done to false exactly when a beep
    // is due.
    if (!done && BeepsOnFailure(command)) Messages().Beep();
}

void FrameWindow::RunPlatform(int command) {
    if (command >= CmdWindowFirst && command <= CmdWindowLast) {
        size_t index = static_cast<size_t>(command - CmdWindowFirst);
        // The index is checked because the id range can be longer than the list of open windows.
        if (index < windows.size()) BringToFront(windows[index]->Id());
        return;
    }
    switch (command) {
    case CmdExit:
        // Goes through Qt's close event, so the frame can still refuse to close.
        close();
        break;
    case CmdTileSideBySide:
    case CmdCascade:
        ArrangeWindows(command);
        break;
    case CmdArrangeIcons:
        ArrangeIcons();
        break;
    case CmdCloseAll:
        CloseAll();
        break;
    case CmdNextWindow:
    case CmdPreviousWindow:
        // The next or previous window in tab order (the order of opening
        // unless tabs were dragged), round the ends.
        if (auto* next = qobject_cast<DocumentWindow*>(
                tabs->Neighbour(ActiveWindow(), command == CmdNextWindow ? 1 : -1)))
            BringToFront(next->Id());
        break;
    default:
        break;
    }
}

// Catches two things before the watched widget sees them: the mouse over disabled menu items, and
// bookmark keys that Qt reports as a shifted character. Everything else passes to QMainWindow.
bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
    // A greyed item is never highlighted, so the menu does not report it:
    // the pointer over it still shows its own help text.
    if (event->type() == QEvent::MouseMove) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            QAction* action =
                menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (action && !action->isEnabled()) ShowActionHelp(action);
        }
    }
    // Ctrl+Shift+digit arrives with the shifted character of the layout;
    // the physical digit key decides which bookmark is meant.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Other modifiers, such as the keypad flag, are masked out so that they do not spoil the
        // comparison below.
        Qt::KeyboardModifiers mods =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // A key that already arrives as a digit is left to normal handling. On a US layout
        // Ctrl+Shift+1 arrives as an exclamation mark, and BookmarkDigit finds the 1 by the scan
        // code.
        if (mods == (Qt::ShiftModifier | Qt::ControlModifier) &&
            !(key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) && isActiveWindow()) {
            int digit = BookmarkDigit(key->key(), key->nativeScanCode());
            if (digit >= 0) {
                // Qt sends ShortcutOverride first; accepting it makes the key come back as a
                // KeyPress instead of firing a shortcut. Running the command only on the KeyPress
                // keeps it from running twice.
                if (event->type() == QEvent::KeyPress) RunCommand(CmdSetBookmarkFirst + digit);
                event->accept();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tarquel
