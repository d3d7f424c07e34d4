#include "app/qt/FrameWindow.h"

#include "app/Accelerator.h"
#include "app/ColumnBlockRule.h"
#include "app/CommandRouter.h"
#include "app/DropPlan.h"
#include "app/FileNames.h"
#include "app/KeyProfile.h"
#include "app/MenuResources.h"
#include "app/NewWindowSettings.h"
#include "app/SaveGuard.h"
#include "app/SaveRules.h"
#include "app/WindowArrangement.h"
#include "app/qt/DocumentReload.h"
#include "app/qt/DocumentTabs.h"
#include "app/qt/DocumentWatcher.h"
#include "app/qt/DocumentWindow.h"
#include "app/qt/FramePlacement.h"
#include "app/qt/InterruptedSaveQuestions.h"
#include "app/qt/ProgramIcon.h"
#include "app/qt/Subsystems.h"
#include "bars/ButtonStates.h"
#include "bars/MenuHelp.h"
#include "bars/qt/StatusLine.h"
#include "bars/qt/ToolBar.h"
#include "base/CommandIds.h"
#include "base/CreationResult.h"
#include "base/MessageService.h"
#include "base/Notifications.h"
#include "base/StringTable.h"
#include "base/UntitledName.h"
#include "base/WorkerPool.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/qt/FilePickers.h"
#include "fs/FileSystem.h"
#include "fs/FileSystemLayer.h"
#include "hex/qt/HexCommands.h"
#include "platform/QtColour.h"
#include "settings/Settings.h"
#include "text/BackupName.h"
#include "text/EditingOptions.h"
#include "text/HtmlColouring.h"
#include "text/LineStore.h"
#include "text/TextEditor.h"
#include "text/TextView.h"
#include "text/qt/EditorWidget.h"
#include "text/qt/ScreenFont.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QUrl>

#include <fcntl.h>

#include <new>

namespace tarquel {
namespace {

constexpr int ToolbarIntervalMs = 300;

// The wait cursor for the span of a scope.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

std::unique_ptr<FrameSettings> ReadSettings(SettingsStore& store, const QWidget* widget) {
    QSize screen(1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry().size();
    return std::make_unique<FrameSettings>(
        store, screen.width(), screen.height(),
        static_cast<int32_t>(ColourRefOf(widget->palette().color(QPalette::WindowText))),
        static_cast<int32_t>(ColourRefOf(widget->palette().color(QPalette::Base))));
}

} // namespace

FrameWindow::FrameWindow(SettingsStore& store, QWidget* parent)
    : QMainWindow(parent), settings(ReadSettings(store, this)), options(settings->Options()) {
    setWindowTitle(QString::fromStdString(std::string(String(ProductNameText))));
    setObjectName("TQ_MDI_Edit");
    setWindowIcon(ProgramIcon());
    setMinimumSize(340, 200);
    setAcceptDrops(true);

    SetClipboard(&clipboard);
    fileOptions.shareDenyNone = settings->All().shareDenyNone;
    fileOptions.crlfOnly = settings->All().crLfOnly;
    fileOptions.detectUtf8 = settings->All().detectUtf8;
    // The pool's size is settled before any job runs.
    SetWorkerLimit(static_cast<unsigned>(settings->All().threads));
    EditingOptions& editing = editingSwitches;
    editing.caretPastLineEnd = options.On(OptionCaretPastEnd);
    editing.tabsAsBlanks = options.On(OptionTabsAsBlanks);
    editing.autoIndent = options.On(OptionAutoIndent);
    editing.wrapOption = options[OptionWordWrap];
    editing.wrapColumn = options[OptionWrapColumn];
    editing.htmlTags = settings->HtmlShow();
    textDisplay.wrapMode = static_cast<uint8_t>(WrapModeOf(editing.wrapOption));
    textDisplay.wrapColumn = editing.wrapColumn;

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    area = new QMdiArea(central);
    area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    tabs = new DocumentTabs(area);
    tabs->SetTabbed(settings->All().tabs);
    middle->addWidget(area, 1);
    outer->addLayout(middle, 1);
    barRow = outer;
    barColumn = middle;
    statusLine = new StatusLine(central);
    outer->addWidget(statusLine);
    setCentralWidget(central);
    if (options[OptionToolbar] != 0) MakeToolBar(options[OptionToolbar] == 1);
    LayoutBars();

    notices = std::make_unique<FrameNotices>(statusLine->Model());
    statusLine->Model().SetKind(0);
    statusLine->Refresh();

    connect(area, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* sub) { WindowActivated(sub); });
    // The keyboard belongs to the active document. When a dialog, a message
    // box or a print job ends, the focus can land on the frame itself (or the
    // area, or a window's frame) instead, where every key would be lost
    // until a click: it is handed on to the document.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this || closing) return;
        for (DocumentWindow* w : windows)
            if (w->Editor() && (now == w->Editor() || w->Editor()->isAncestorOf(now))) return;
        QMetaObject::invokeMethod(
            this, [this] { ReturnKeyboardToDocument(); }, Qt::QueuedConnection);
    });
    toolbarTimer.setInterval(ToolbarIntervalMs);
    connect(&toolbarTimer, &QTimer::timeout, this, [this] { UpdateToolbar(); });

    watcher = new DocumentWatcher(
        this, {[this] { return Windows(); }, [this] { return settings->All().reloadSilently; },
               [this](DocumentWindow* w) { return ReloadTextDocument(*this, *w); }});

    AddOwnCommands();
    InstallSubsystems(*this);
    BuildShortcuts();
    RebuildMenus();
    qApp->installEventFilter(this);

    WindowPlacement& place = settings->Placement();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        if (!settings->PlacementStored()) {
            // A first start: centred over about four fifths of what the
            // screen leaves for windows (the defaults were made for VGA).
            QRect free = screen->availableGeometry();
            QSize size = free.size() * 4 / 5;
            QPoint corner = free.topLeft() + QPoint((free.width() - size.width()) / 2,
                                                    (free.height() - size.height()) / 2);
            place.Remember(WindowPlacement::FrameState::Normal, corner.x(), corner.y(),
                           size.width(), size.height());
        }
        place.FitScreen(screen->geometry().width(), screen->geometry().height());
        FitPlacementToScreens(place);
    }
    setGeometry(place.x, place.y, place.width, place.height);
    if (place.maximised) setWindowState(windowState() | Qt::WindowMaximized);
    // The title bar and borders are known once the frame is shown.
    QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(*this); });
}

FrameWindow::~FrameWindow() {
    qApp->removeEventFilter(this);
    closing = true;
    toolbarTimer.stop();
    // The document windows go first, while everything they may report to
    // still exists; the frame no longer follows their activation.
    // Closed windows whose deletion is still pending go too.
    area->disconnect(this);
    windows.clear();
    for (DocumentWindow* w : findChildren<DocumentWindow*>()) delete w;
    SetClipboard(nullptr);
}

void FrameWindow::MakeToolBar(bool vertical) {
    toolBar = new ToolBar(centralWidget(), vertical);
    toolBar->SetTooltipsEnabled(options.On(OptionTooltips));
    toolBar->SetDocumentsOpen(!windows.empty());
    connect(toolBar, &ToolBar::CommandTriggered, this, [this](int id) { RunCommand(id); });
    connect(toolBar, &ToolBar::HelpRequested, this,
            [this](int id) { ShowMenuHelp(MenuHelpId(id, notices->ActiveKind())); });
    connect(toolBar, &ToolBar::HelpEnded, this, [this] { ShowMenuHelp(-1); });
    connect(toolBar, &ToolBar::LayoutChanged, this, [this] { LayoutBars(); });
}

void FrameWindow::SetToolbarOption(int option) {
    if (option == 0) {
        if (!toolBar) return;
        delete toolBar;
        toolBar = nullptr;
        if (DocumentWindow* w = ActiveWindow()) w->update();
        return;
    }
    if (!toolBar) {
        MakeToolBar(option == 1);
        LayoutBars();
        toolBar->show();
        UpdateToolbar();
        return;
    }
    toolBar->SetVertical(option == 1);
    LayoutBars();
}

void FrameWindow::LayoutBars() {
    if (!toolBar) return;
    // A horizontal bar runs across the top above the area, a vertical one
    // down the left beside it.
    barRow->removeWidget(toolBar);
    barColumn->removeWidget(toolBar);
    toolBar->setMinimumSize(0, 0);
    toolBar->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (toolBar->Vertical()) {
        toolBar->setFixedWidth(toolBar->Thickness());
        barColumn->insertWidget(0, toolBar);
    } else {
        toolBar->setFixedHeight(toolBar->Thickness());
        barRow->insertWidget(0, toolBar);
    }
    if (DocumentWindow* w = ActiveWindow()) w->update();
}

// --- Menus and shortcuts ---

void FrameWindow::BuildShortcuts() {
    for (QShortcut* old : shortcuts) delete old;
    shortcuts.clear();
    const Settings& all = settings->All();
    for (const Accelerator& a : KeysInEffect(all.keyProfile, all.tabs)) {
        auto* shortcut = new QShortcut(QKeySequence(a.key | a.modifiers), this);
        shortcut->setContext(Qt::WindowShortcut);
        int command = a.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { RunCommand(command); });
        shortcuts.push_back(shortcut);
    }
}

void FrameWindow::KeysChanged() {
    BuildShortcuts();
    RebuildMenus();
}

void FrameWindow::ToggleTabs() {
    Settings& all = settings->All();
    all.tabs = !all.tabs;
    tabs->SetTabbed(all.tabs);
    KeysChanged();
}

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
    for (DocumentWindow* w : windows) {
        if (w->Kind() != KindGrep && !IsUntitledName(w->Title())) c.anyNamedDocument = true;
    }
    if (DocumentWindow* w = ActiveWindow()) {
        ActiveWindowState& a = c.active;
        a.kind = w->Kind();
        a.minimised = w->isMinimized();
        a.hasFileName = !IsUntitledName(w->Title());
        if (EditorWindow* core = w->Core()) {
            a.hasBlock = core->HasBlock();
            a.canUndo = core->CanUndo();
            a.canRedo = core->CanRedo();
            a.dosMode = core->DosMode();
            a.utf8 = core->Utf8Mode();
            if (w->Kind() == KindText) {
                std::array<bool, 10> marks{};
                for (int n = 0; n < Bookmarks::Count; ++n)
                    marks[static_cast<size_t>(n)] = core->BookmarkSet(n);
                a.bookmarks = marks;
            }
        }
        if (TextView* view = w->View()) a.nonPrintable = view->ShowNonPrintable();
    } else if (!windows.empty()) {
        c.active.kind = notices->ActiveKind();
    }
    for (const MenuContextHook& hook : menuContextHooks) hook(ActiveWindow(), c);
    return c;
}

void FrameWindow::RebuildMenus() {
    MenuItem bar = BuildMenuBar(CurrentMenuContext());
    QMenuBar* menus = menuBar();
    menus->clear();
    actions.clear();
    // The old popups may be the sender of the command running now (a recent
    // file opened from "&Datei"): they go once control is back in the loop.
    for (QMenu* old : barMenus) old->deleteLater();
    barMenus.clear();
    for (const MenuItem& popup : bar.items) {
        QMenu* menu = menus->addMenu(QString::fromStdString(popup.text));
        int helpId = PopupHelpId(!windows.empty(), static_cast<int>(barMenus.size()));
        barMenus.push_back(menu);
        FillMenu(menu, popup);
        connect(menu, &QMenu::aboutToShow, this, [this, helpId] { ShowMenuHelp(helpId); });
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateMenuStates(); });
        connect(menu, &QMenu::aboutToHide, this, [this] { ShowMenuHelp(-1); });
        if (popup.text == PopupWindow) {
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowList(menu); });
        }
    }
}

void FrameWindow::FillMenu(QMenu* menu, const MenuItem& popup) {
    for (const MenuItem& item : popup.items) {
        if (item.popup) {
            QMenu* sub = menu->addMenu(QString::fromStdString(item.text));
            FillMenu(sub, item);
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
        action->setData(item.id);
        action->setEnabled(item.enabled);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        connect(action, &QAction::hovered, this, [this, action] { ShowActionHelp(action); });
        actions.emplace(item.id, action);
    }
}

void FrameWindow::UpdateMenuStates() {
    MenuContext context = CurrentMenuContext();
    MenuItem bar = BuildMenuBar(context);
    for (auto& [id, action] : actions) {
        const MenuItem* item = bar.Find(id);
        if (!item) continue;
        action->setEnabled(item->enabled);
        // Only a checked item has a check box: an unchecked one shows none.
        action->setCheckable(item->checked);
        action->setChecked(item->checked);
    }
}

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
        if (n >= CmdWindowLast - CmdWindowFirst) break;
        QString text = QString("&%1 %2").arg(n + 1).arg(
            QString::fromStdString(NameForDisplay(w->Title())).replace("&", "&&"));
        QAction* action = menu->addAction(text);
        action->setProperty("windowList", true);
        action->setData(CmdWindowFirst + n);
        action->setCheckable(w == active);
        action->setChecked(w == active);
        int command = CmdWindowFirst + n;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        connect(action, &QAction::hovered, this, [this, action] { ShowActionHelp(action); });
        ++n;
    }
}

QAction* FrameWindow::MenuAction(int command) const {
    auto found = actions.find(command);
    return found == actions.end() ? nullptr : found->second;
}

void FrameWindow::ShowContextMenu(DocumentWindow* window, Point point) {
    MenuContext context = CurrentMenuContext();
    MenuItem popup = BuildContextMenu(context);
    if (!popup.popup || !window->Editor()) {
        Messages().Beep();
        return;
    }
    QMenu menu(this);
    std::multimap<int, QAction*> saved;
    saved.swap(actions);
    FillMenu(&menu, popup);
    actions.swap(saved);
    menu.exec(window->Editor()->viewport()->mapToGlobal(QPoint(point.x, point.y)));
    // Closing the context menu ends the menu help, as a menu of the bar does.
    ShowMenuHelp(-1);
}

void FrameWindow::ShowMenuHelp(int id) {
    statusLine->Model().ShowHelp(id);
    statusLine->Refresh();
}

void FrameWindow::ShowActionHelp(const QAction* action) {
    if (!action || !action->data().isValid()) return;
    ShowMenuHelp(MenuHelpId(action->data().toInt(), notices->ActiveKind()));
}

// --- Documents as the opener sees them ---

std::vector<DocumentInfo> FrameWindow::Documents() const {
    std::vector<DocumentInfo> list;
    for (DocumentWindow* w : windows) {
        DocumentInfo info;
        info.id = w->Id();
        info.kind = w->Kind();
        info.title = w->Title();
        info.minimised = w->isMinimized();
        info.maximised = w->isMaximized();
        info.readOnly = w->ReadOnly();
        list.push_back(std::move(info));
    }
    return list;
}

DocumentWindow* FrameWindow::ActiveWindow() const {
    auto* w = qobject_cast<DocumentWindow*>(area->activeSubWindow());
    if (!w || w->Closing()) return nullptr;
    return w;
}

int FrameWindow::ActiveDocument() const {
    DocumentWindow* w = ActiveWindow();
    return w ? w->Id() : 0;
}

bool FrameWindow::HoldsFile(int id, uint64_t device, uint64_t inode) const {
    DocumentWindow* w = WindowById(id);
    const LineStore* held = w && w->View() ? w->View()->Lines() : nullptr;
    return held && held->SameFileAs(device, inode);
}

bool FrameWindow::ChangedOnDisk(int id, const std::string& name) const {
    DocumentWindow* w = WindowById(id);
    return w && w->Core() && w->Core()->ChangedOnDisk(name);
}

DocumentWindow* FrameWindow::WindowById(int id) const {
    for (DocumentWindow* w : windows) {
        if (w->Id() == id) return w;
    }
    return nullptr;
}

std::vector<DocumentWindow*> FrameWindow::Windows() const {
    return windows;
}

bool FrameWindow::ColumnBlockMode() const {
    return editingSwitches.columnBlockMode;
}

WindowKindSettings FrameWindow::WindowSettingsFor(int kind) const {
    SystemColours system{ColourRefOf(palette().color(QPalette::Text)),
                         ColourRefOf(palette().color(QPalette::Base)),
                         ColourRefOf(palette().color(QPalette::Highlight))};
    WindowKindSettings ws = NewWindowSettings(kind, settings->ForKind(kind), options,
                                              editingSwitches.autoIndent, system);
    ws.font = ScreenFont::FromDescription(settings->FontForKind(kind));
    ws.fileOptions = fileOptions;
    return ws;
}

int FrameWindow::MakeDocumentWindow(int kind, const std::string& title, bool maximised) {
    // Result windows are made by the global search with its results.
    if (kind != KindText && kind != KindHex) return 0;
    // A save in place that a kill cut short: the old bytes may be put back first.
    OfferOldBytesOf(title);
    WindowKindSettings ws = WindowSettingsFor(kind);

    EditorWidget* editor = nullptr;
    QWidget* content = nullptr;
    {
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
                auto view = std::make_unique<TextEditor>(*editor, title, ws, &textDisplay,
                                                         &editingSwitches);
                if (!view->Load(ws)) {
                    if (CurrentCreationResult() == CreationResult::Ok) {
                        SetCreationResult(view->LoadResult());
                    }
                    delete editor;
                    return 0;
                }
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

int FrameWindow::AddDocumentWindow(int kind, const std::string& title, EditorWidget* editor,
                                   QWidget* content, bool maximised) {
    auto* window = new DocumentWindow(nextId++, kind, title, editor, content);
    if (editor) {
        editor->SetFrameHandler([this, window](int code, const FrameNotice& notice) {
            return HandleNotice(window, code, notice);
        });
    }
    connect(window, &DocumentWindow::Closed, this, [this](DocumentWindow* w) { WindowClosed(w); });
    windows.push_back(window);
    if (notices->Created() == MenuChange::DocumentBar) {
        if (toolBar) toolBar->SetDocumentsOpen(true);
        toolbarTimer.start();
        RebuildMenus();
    }
    area->addSubWindow(window);
    if (maximised) {
        window->showMaximized();
    } else {
        // In single-window mode the one window fills the area without being
        // maximised; otherwise a new window takes three quarters of it.
        QSize room = area->viewport()->size();
        if (opener.SingleWindow()) {
            window->setGeometry(QRect(QPoint(0, 0), room));
        } else {
            // Each further window one title bar lower and to the right,
            // starting again at the top before it would leave the area.
            QSize size(std::max(room.width() * 3 / 4, 200), std::max(room.height() * 3 / 4, 120));
            int step = window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2;
            int places = std::max(1, (room.height() - size.height()) / step + 1);
            int offset =
                static_cast<int>((windows.size() - 1) % static_cast<size_t>(places)) * step;
            window->setGeometry(QRect(QPoint(offset, offset), size));
        }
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
    WindowActivated(window);
    Q_EMIT DocumentAdded(window);
    return window->Id();
}

void FrameWindow::SetJournalOption(bool on) {
    bool& journal = settings->All().journal;
    if (journal == on) return;
    journal = on;
    Q_EMIT JournalSwitched(on);
}

void FrameWindow::BringToFront(int id) {
    DocumentWindow* w = WindowById(id);
    if (!w) return;
    if (w->isMinimized()) w->showNormal();
    area->setActiveSubWindow(w);
    w->raise();
}

bool FrameWindow::CloseDocument(int id) {
    DocumentWindow* w = WindowById(id);
    return !w || w->close();
}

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

void FrameWindow::RepaintFrame() {
    repaint();
}

// --- Notifications ---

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
    case NotifyFileInfo:
        RefreshFileFacts(window);
        window->RefreshTitle();
        watcher->Follow();
        return true;
    case NotifyCaretPosition:
        notices->Status(code, notice.line, notice.column);
        break;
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

bool FrameWindow::AskToSave(DocumentWindow* window) {
    if (opener.SwitchingEditor()) return true;
    area->setActiveSubWindow(window);
    QPointer<DocumentWindow> guard(window);
    MessageAnswer answer = AskSaveChanges(window->Title(), false);
    if (!guard) return true; // gone meanwhile: nothing left to keep
    if (answer == MessageAnswer::Cancel) {
        opener.SetCloseCancelled();
        return false;
    }
    if (answer == MessageAnswer::Yes) {
        Save(window);
        return guard && !window->IsModified();
    }
    return true;
}

void FrameWindow::ReturnKeyboardToDocument() {
    DocumentWindow* active = ActiveWindow();
    if (closing || !active || active->Closing() || !active->Editor()) return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this) return; // a dialog or another window has it
    if (focus != active->Editor() && !active->Editor()->isAncestorOf(focus))
        active->Editor()->setFocus(Qt::OtherFocusReason);
}

void FrameWindow::WindowActivated(QMdiSubWindow* sub) {
    auto* window = qobject_cast<DocumentWindow*>(sub);
    for (DocumentWindow* w : windows) {
        if (w != window && w->Editor()) w->Editor()->SetActive(false);
    }
    if (!window || window->Closing()) return;
    if (window->Editor()) window->Editor()->SetActive(true);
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
        notices->Status(NotifyCaretPosition, view->CaretLine() + 1,
                        view->DisplayColumn(view->CaretLine(), view->CaretColumn()) + 1);
        EditorWindow* core = window->Core();
        if (core && ColumnBlockEnds(ColumnBlockTrigger::Activated, ColumnBlockMode(), false,
                                    core->FixedPitch()))
            RunCommand(CmdColumnBlock);
    }
    RefreshFileFacts(window);
    statusLine->Refresh();
}

void FrameWindow::WindowClosed(DocumentWindow* window) {
    std::erase(windows, window);
    if (closing) return;
    watcher->Follow();
    MenuChange change = notices->Destroyed(settings->Recent(), window->Kind(), window->Title(),
                                           window->CaretPosition(), window->CaretColumn());
    NoteRecentCharset(window);
    if (change == MenuChange::NoDocumentBar) {
        toolbarTimer.stop();
        if (toolBar) toolBar->SetDocumentsOpen(false);
    }
    // The recent-files items follow the list in either case.
    RebuildMenus();
    statusLine->Refresh();
}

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

void FrameWindow::UpdateToolbar() {
    if (!toolBar) return;
    ButtonStateInput input;
    MenuContext c = CurrentMenuContext();
    input.kind = c.active.kind;
    input.minimised = c.active.minimised;
    input.blockMarked = c.active.hasBlock;
    input.clipboardHasText = c.clipboardHasText;
    input.columnBlockMode = c.columnBlockMode;
    input.showNonPrintable = c.active.nonPrintable;
    input.singleWindow = c.singleWindow;
    input.tabs = c.tabs;
    toolBar->SetStates(input);
}

// --- Commands ---

void FrameWindow::RunCommand(int command) {
    BusyScope busy(*this);
    RouteState state;
    state.replaceConfirmationOpen = commandsBlocked;
    state.helpMode = helpMode;
    DocumentWindow* active = ActiveWindow();
    state.activeKind = active ? active->Kind() : 0;
    state.activeMinimised = active && active->isMinimized();
    switch (RouteCommand(command, state)) {
    case CommandRoute::Ignored:
        return;
    case CommandRoute::Help:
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

void FrameWindow::RunOwn(int command) {
    if (command >= CmdRecentFirst && command <= CmdRecentLast) {
        OpenRecent(command - CmdRecentFirst);
        return;
    }
    // Commands without a handler (a subsystem that is not built) do nothing.
    commands.Run(command);
    UpdateMenuStates();
}

void FrameWindow::AddOwnCommands() {
    // Registered before the subsystems add theirs, so that a subsystem can
    // replace one of these or take it over for its own window kind.
    auto add = [this](int id, std::function<void()> run) {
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
    add(CmdSelectAll, [this] {
        DocumentWindow* active = ActiveWindow();
        if (active && !active->isMinimized()) {
            EditorWindow* core = active->Core();
            if (core && !ColumnBlockMode()) core->SelectAll();
        }
    });
    add(CmdFileFilters, [this] { EditFileFilters(this); });
}

void FrameWindow::RunDocument(int command) {
    DocumentWindow* w = ActiveWindow();
    if (!w || !DocumentCommandApplies(command, w->Kind())) return;
    EditorWindow* core = w->Core();
    if (!core) return;
    std::unique_ptr<WaitCursor> wait;
    if (ShowsWaitCursor(command)) wait = std::make_unique<WaitCursor>();
    // A window runs the commands of its kind itself and beeps on failure; a
    // shared switch a text editor changed goes to the other editors too.
    if (core->Command(command)) {
        if (command == CmdAutoIndent || command == CmdCaretPastEnd || command == CmdAutoWrap)
            ApplyEditingOptions(w);
        return;
    }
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
    if (!done && BeepsOnFailure(command)) Messages().Beep();
}

void FrameWindow::RunPlatform(int command) {
    if (command >= CmdWindowFirst && command <= CmdWindowLast) {
        size_t index = static_cast<size_t>(command - CmdWindowFirst);
        if (index < windows.size()) BringToFront(windows[index]->Id());
        return;
    }
    switch (command) {
    case CmdExit:
        close();
        break;
    case CmdTileSideBySide:
    case CmdCascade:
        ArrangeWindows(command);
        break;
    case CmdArrangeIcons: {
        if (tabs->Tabbed()) break;
        // The minimised windows in a row along the bottom of the area.
        int x = 0;
        int bottom = area->viewport()->height();
        for (DocumentWindow* w : windows) {
            if (!w->isMinimized()) continue;
            QSize size = w->size();
            w->move(x, bottom - size.height());
            x += size.width();
        }
        break;
    }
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

void FrameWindow::ArrangeWindows(int command) {
    // Tabs fill the area one at a time.
    if (tabs->Tabbed()) return;
    // Minimised windows stay where they are; the active window ends up on
    // top of a cascade.
    DocumentWindow* active = ActiveWindow();
    std::vector<DocumentWindow*> placed;
    for (DocumentWindow* w : windows) {
        if (!w->isMinimized() && (command != CmdCascade || w != active)) placed.push_back(w);
    }
    if (command == CmdCascade && active && !active->isMinimized()) placed.push_back(active);
    if (placed.empty()) return;
    const QSize room = area->viewport()->size();
    const int count = static_cast<int>(placed.size());
    const int titleBar =
        placed.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, placed.front());
    const int border = placed.front()->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth,
                                                            nullptr, placed.front());
    std::vector<WindowRect> rects =
        command == CmdCascade
            ? CascadeWindows(count, room.width(), room.height(), titleBar + border)
            : TileWindows(count, room.width(), room.height(), command == CmdTileAbove,
                          3 * titleBar);
    for (size_t i = 0; i < placed.size(); ++i) {
        DocumentWindow* w = placed[i];
        if (w->isMaximized()) w->showNormal();
        const WindowRect& r = rects[i];
        w->setGeometry(r.x, r.y, r.width, r.height);
        w->raise();
    }
    if (active) area->setActiveSubWindow(active);
}

void FrameWindow::CloseAll() {
    opener.ClearCloseCancelled();
    for (DocumentWindow* w : Windows()) {
        if (opener.CloseCancelled()) break;
        w->close();
    }
    opener.ClearCloseCancelled();
}

void FrameWindow::OpenFile() {
    OpenFileOptions options;
    options.titleId = 17;
    options.mustExist = true;
    options.offerReadOnly = true;
    options.openAsHex = 0;
    options.helpTopic = CmdOpen;
    std::optional<OpenFileResult> chosen = ChooseOpenFile(this, options);
    if (!chosen) return;
    RepaintFrame();
    if (chosen->readOnly) opener.RequestReadOnly();
    opener.OpenDocument(chosen->path, chosen->openAsHex, nullptr);
}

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
    options.lineEnd = window->Kind() == KindHex ? -1 : lines ? lines->lineEndKind() : 0;
    options.helpTopic = blockOnly ? CmdSaveBlock : CmdSaveAs;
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

bool FrameWindow::SaveDocument(DocumentWindow* window, const std::string& name, bool blockOnly,
                               int lineEndKind) {
    TextView* view = window->View();
    if (!view) return SaveWithoutView(window, name, blockOnly);
    if (lineEndKind < 0 || lineEndKind > 2) lineEndKind = 0;
    if (!SaveGuard(*this).ConfirmOverwrite(window->Id(), name)) return false;
    bool ok;
    {
        WaitCursor wait;
        view->SetMakeBackup(options.On(OptionBackup));
        ok = view->Save(name, blockOnly, lineEndKind);
    }
    if (!ok) {
        const SaveResult& result = view->LastSaveResult();
        if (result.declined) return false; // the user chose to keep the file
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
    RecentFileEntry entry = entries[static_cast<size_t>(index)];
    PositionRecord record{entry.position, entry.column};
    if (opener.OpenDocument(entry.fileName, false, &record) != 0) ApplyRecentCharset(entry);
}

void FrameWindow::NoteRecentCharset(const DocumentWindow* w) {
    if (!w || w->Kind() != KindText) return;
    const TextView* view = w->View();
    if (!view) return;
    bool loadedAsUtf8 = view->Lines() && view->Lines()->LoadedAsUtf8();
    char set = view->Utf8Mode() ? (loadedAsUtf8 ? 0 : 'U') : (loadedAsUtf8 ? 'A' : 0);
    for (RecentFileEntry& e : settings->Recent().entries)
        if (e.fileName == w->Title()) e.charset = set;
}

void FrameWindow::ApplyRecentCharset(const RecentFileEntry& entry) {
    DocumentWindow* w = ActiveWindow();
    if (!entry.charset || !w || w->Kind() != KindText || w->Title() != entry.fileName) return;
    EditorWindow* core = w->Core();
    if (!core || core->DosMode()) return;
    bool wantUtf8 = entry.charset == 'U';
    if (core->Utf8Mode() != wantUtf8) ToggleUtf8Mode();
}

void FrameWindow::ToggleDosMode() {
    DocumentWindow* w = ActiveWindow();
    if (!w || !w->Core()) return;
    EditorWindow* core = w->Core();
    bool on = !core->DosMode();
    core->SetDOSMode(on);
    statusLine->Model().SetCharset(core->CurrentCharset());
    statusLine->Refresh();
    if (ColumnBlockEnds(ColumnBlockTrigger::DosModeSwitched, ColumnBlockMode(), core->DosMode(),
                        core->FixedPitch()))
        RunCommand(CmdColumnBlock);
}

void FrameWindow::CharsetChanged() {
    DocumentWindow* w = ActiveWindow();
    if (!w || !w->Core()) return;
    statusLine->Model().SetCharset(w->Core()->CurrentCharset());
    statusLine->Refresh();
}

void FrameWindow::ToggleUtf8Mode() {
    DocumentWindow* w = ActiveWindow();
    if (!w || w->Kind() != KindText || !w->Core()) return;
    EditorWindow* core = w->Core();
    core->SetCharset(core->Utf8Mode() ? Charset::Ansi : Charset::Utf8);
    statusLine->Model().SetCharset(core->CurrentCharset());
    statusLine->Refresh();
}

void FrameWindow::ToggleUtf8Detection() {
    fileOptions.detectUtf8 = !fileOptions.detectUtf8;
    settings->All().detectUtf8 = fileOptions.detectUtf8;
}

void FrameWindow::ToggleColumnBlock() {
    EditingOptions& editing = editingSwitches;
    DocumentWindow* w = ActiveWindow();
    const EditorWindow* core = w ? w->Core() : nullptr;
    if (!ColumnBlockMaySwitch(editing.columnBlockMode, w != nullptr, core && core->FixedPitch())) {
        ShowMessage(24, 74);
        return;
    }
    for (DocumentWindow* d : windows) {
        if (d->Kind() == KindHex) continue;
        if (EditorWindow* core = d->Core()) core->ClearBlock();
    }
    editing.columnBlockMode = !editing.columnBlockMode;
    ApplyEditingOptions(nullptr);
}

void FrameWindow::ApplyEditingOptions(const DocumentWindow* except) {
    for (DocumentWindow* d : windows) {
        if (d == except) continue;
        if (EditorWindow* core = d->Core()) core->ApplyEditingOptions();
    }
}

void FrameWindow::ApplyHtmlTags(DocumentWindow* window) {
    if (window->Kind() != KindText) return;
    if (TextView* view = window->View()) {
        view->SetHtmlTags(settings->HtmlShow() && IsHtmlPath(window->Title()),
                          settings->HtmlColour());
    }
}

void FrameWindow::ToggleNonPrintable() {
    textDisplay.showNonPrintable = !textDisplay.showNonPrintable;
    for (DocumentWindow* w : windows) {
        if (w->Kind() != KindText) continue;
        if (TextView* view = w->View()) view->SetShowNonPrintable(textDisplay.showNonPrintable);
    }
}

void FrameWindow::ToggleLineNumbers() {
    bool on = !options.On(OptionLineNumbers);
    options[OptionLineNumbers] = on ? 1 : 0;
    for (DocumentWindow* w : windows) {
        if (w->Kind() != KindText) continue;
        if (TextView* view = w->View()) view->SetLineNumbers(on);
    }
}

// --- Start-up, hand-over, drops ---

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
        Qt::KeyboardModifiers mods =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (mods == (Qt::ShiftModifier | Qt::ControlModifier) &&
            !(key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) && isActiveWindow()) {
            int digit = BookmarkDigit(key->key(), key->nativeScanCode());
            if (digit >= 0) {
                if (event->type() == QEvent::KeyPress) RunCommand(CmdSetBookmarkFirst + digit);
                event->accept();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- The end ---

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
