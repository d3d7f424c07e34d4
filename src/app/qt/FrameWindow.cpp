/*
 * Builds the main frame from the stored settings, takes it down again, and answers what the frame
 * holds. The constructor fills the shared option structures first, then builds the widgets, then
 * installs commands, subsystems, shortcuts and menus, and places the frame last. The queries work
 * on one list of live document windows in opening order, and an unknown id gives false or a null
 * pointer. A closing flag, set before the windows are deleted, makes callbacks that still arrive
 * during teardown return early.
 */
#include "app/qt/FrameWindow.h"

#include "app/NewWindowSettings.h"
#include "app/qt/DocumentReload.h"
#include "app/qt/DocumentTabs.h"
#include "app/qt/DocumentWatcher.h"
#include "app/qt/FramePlacement.h"
#include "app/qt/LoadProgressWindow.h"
#include "app/qt/Subsystems.h"
#include "bars/qt/StatusLine.h"
#include "base/StringTable.h"
#include "base/WindowKind.h"
#include "base/WorkerPool.h"
#include "frame/qt/DocumentWindow.h"
#include "frame/qt/ProgramIcon.h"
#include "platform/QtColour.h"
#include "settings/Settings.h"
#include "text/LineStore.h"
#include "text/TextView.h"
#include "text/qt/EditorWidget.h"
#include "text/qt/ScreenFont.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

namespace tarquel {
namespace {

// Period of the button state refresh. The timer runs only while the document menu bar is up:
// AddDocumentWindow starts it, WindowClosed stops it.
constexpr int ToolbarIntervalMs = 300;

// Runs inside the constructor's initialiser list, so it may use the widget only as the finished
// Frame base, here for its palette. Without a primary screen the size stays 1024 by 768.
std::unique_ptr<FrameSettings> ReadSettings(SettingsStore& store, const QWidget* widget) {
    QSize screen(1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry().size();
    return std::make_unique<FrameSettings>(
        store, screen.width(), screen.height(),
        static_cast<int32_t>(ColourRefOf(widget->palette().color(QPalette::WindowText))),
        static_cast<int32_t>(ColourRefOf(widget->palette().color(QPalette::Base))));
}

} // namespace

// The member order matters: options refers into *settings, and opener is built from options, so
// settings must be declared, and thereby created, before both.
FrameWindow::FrameWindow(SettingsStore& store, QWidget* parent)
    : Frame(parent), settings(ReadSettings(store, this)), options(settings->Options()) {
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
    // Text editors receive pointers to editingSwitches and textDisplay, not copies, so both are
    // filled before the first document window can exist.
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
    // The two names tell how the toolbar runs, not how the layout does: barRow is the vertical box
    // whose top slot takes a horizontal bar, barColumn the horizontal box whose left slot takes a
    // vertical one.
    barRow = outer;
    barColumn = middle;
    statusLine = new StatusLine(central);
    outer->addWidget(statusLine);
    setCentralWidget(central);
    // 0 means no toolbar, 1 a vertical one, any other value a horizontal one. The central widget
    // must be set by now, since it becomes the toolbar's parent.
    if (options[OptionToolbar] != 0) MakeToolBar(options[OptionToolbar] == 1);
    LayoutBars();

    // The notices write into the status line's model, so the status line comes first. Changes to
    // the model show only after Refresh.
    notices = std::make_unique<FrameNotices>(statusLine->Model());
    statusLine->Model().SetKind(KindNone);
    statusLine->Refresh();

    connect(area, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* sub) { WindowActivated(sub); });
    // The keyboard belongs to the active document. When a dialog, a message
    // box or a print job ends, the focus can land on the frame itself (or the
    // area, or a window's frame) instead, where every key would be lost
    // until a click: it is handed on to the document.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null widget means that no widget of the program has the focus any more; there is
        // nothing to hand on then.
        if (!now || now->window() != this || closing) return;
        for (DocumentWindow* w : windows)
            if (w->Editor() && (now == w->Editor() || w->Editor()->isAncestorOf(now))) return;
        // Queued because the focus change is still under way here. ReturnKeyboardToDocument checks
        // everything again when it runs, as the focus may have moved on by then.
        QMetaObject::invokeMethod(
            this, [this] { ReturnKeyboardToDocument(); }, Qt::QueuedConnection);
    });
    toolbarTimer.setInterval(ToolbarIntervalMs);
    connect(&toolbarTimer, &QTimer::timeout, this, [this] { UpdateToolbar(); });

    // The watcher gets functions instead of values, so each call sees the window list and the
    // reload setting as they are at that moment.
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
            // With 1920 by 1040 free at (0, 0) this gives 1536 by 832 at (192, 104). Adding the
            // top left corner keeps the frame clear of a panel at the left or top.
            QSize size = free.size() * 4 / 5;
            QPoint corner = free.topLeft() + QPoint((free.width() - size.width()) / 2,
                                                    (free.height() - size.height()) / 2);
            place.Remember(WindowPlacement::FrameState::Normal, corner.x(), corner.y(),
                           size.width(), size.height());
        }
        // Done for a stored placement too, since the screens may have changed since it was
        // written. place refers into the settings, so the corrected values are what they hold from
        // here on.
        place.FitScreen(screen->geometry().width(), screen->geometry().height());
        FitPlacementToScreens(place);
    }
    // The normal rectangle is set before the maximised state, so that the frame has a size to
    // return to.
    setGeometry(place.x, place.y, place.width, place.height);
    if (place.maximised) setWindowState(windowState() | Qt::WindowMaximized);
    // The title bar and borders are known once the frame is shown.
    QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(*this); });
}

FrameWindow::~FrameWindow() {
    qApp->removeEventFilter(this);
    // From here on HandleNotice agrees to everything, WindowClosed only drops its entry, and the
    // focus handler does nothing.
    closing = true;
    toolbarTimer.stop();
    // The document windows go first, while everything they may report to
    // still exists; the frame no longer follows their activation.
    // Closed windows whose deletion is still pending go too.
    area->disconnect(this);
    // Emptied before the deletions, so that nothing called during them finds a half-destroyed
    // window in the list.
    windows.clear();
    for (DocumentWindow* w : findChildren<DocumentWindow*>()) delete w;
    // The clipboard is a member and ends with the frame, so it must not stay installed.
    SetClipboard(nullptr);
}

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

// A window that is already closing counts as none, which keeps commands away from it.
DocumentWindow* FrameWindow::ActiveWindow() const {
    auto* w = qobject_cast<DocumentWindow*>(area->activeSubWindow());
    if (!w || w->Closing()) return nullptr;
    return w;
}

// Ids start at 1, so 0 can stand for no document.
int FrameWindow::ActiveDocument() const {
    DocumentWindow* w = ActiveWindow();
    return w ? w->Id() : 0;
}

// Compares device and inode instead of names, so a file reached through a link or another path is
// still recognised. Windows without a text view answer false.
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

// Hands out a copy, which lets CloseAll walk it while WindowClosed removes entries from the
// member.
std::vector<DocumentWindow*> FrameWindow::Windows() const {
    return windows;
}

bool FrameWindow::ColumnBlockMode() const {
    return editingSwitches.columnBlockMode;
}

// The palette is read at each call, so a new window follows the current colours. Automatic indent
// comes from the live switches, not from the stored option.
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

// The new value is stored before the signal goes out, and setting the same value again signals
// nothing.
void FrameWindow::SetJournalOption(bool on) {
    bool& journal = settings->All().journal;
    if (journal == on) return;
    journal = on;
    Q_EMIT JournalSwitched(on);
}

// Paints at once instead of waiting for the event loop, which the load or save that follows a file
// dialog would hold up.
void FrameWindow::RepaintFrame() {
    repaint();
}

void FrameWindow::ReturnKeyboardToDocument() {
    DocumentWindow* active = ActiveWindow();
    if (closing || !active || active->Closing() || !active->Editor()) return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this) return; // a dialog or another window has it
    if (focus != active->Editor() && !active->Editor()->isAncestorOf(focus))
        active->Editor()->setFocus(Qt::OtherFocusReason);
}

std::unique_ptr<Progress> FrameWindow::LongWorkProgress(const std::string& caption,
                                                        const std::string& label) {
    return std::make_unique<LoadProgressWindow>(this, caption, label);
}

Settings& FrameWindow::AllSettings() {
    return settings->All();
}

SettingsStore& FrameWindow::SettingsFile() {
    return settings->Store();
}

void FrameWindow::BeforeSettingsWrite(std::function<void()> step) {
    settings->BeforeWrite(std::move(step));
}

} // namespace tarquel
