// The frame's window arrangement: where a new window goes, tiling,
// cascading and the row of minimised windows, the window order of the
// window keys, the tabs, and the toolbar beside the document area.
#include "app/qt/FrameWindow.h"

#include "app/MenuBarBuilder.h"
#include "app/WindowArrangement.h"
#include "app/qt/DocumentTabs.h"
#include "bars/ButtonStates.h"
#include "bars/MenuHelp.h"
#include "bars/qt/ToolBar.h"
#include "base/CommandIds.h"
#include "frame/qt/DocumentWindow.h"
#include "settings/Settings.h"

#include <QBoxLayout>
#include <QMdiArea>
#include <QStyle>

#include <algorithm>

namespace tarquel {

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

void FrameWindow::ToggleTabs() {
    Settings& all = settings->All();
    all.tabs = !all.tabs;
    tabs->SetTabbed(all.tabs);
    KeysChanged();
}

void FrameWindow::BringToFront(int id) {
    DocumentWindow* w = WindowById(id);
    if (!w) return;
    if (w->isMinimized()) w->showNormal();
    area->setActiveSubWindow(w);
    w->raise();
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

void FrameWindow::ArrangeIcons() {
    if (tabs->Tabbed()) return;
    int x = 0;
    int bottom = area->viewport()->height();
    for (DocumentWindow* w : windows) {
        if (!w->isMinimized()) continue;
        QSize size = w->size();
        w->move(x, bottom - size.height());
        x += size.width();
    }
}

void FrameWindow::PlaceNewWindow(DocumentWindow* window) {
    // In single-window mode the one window fills the area without being
    // maximised; otherwise a new window takes three quarters of it.
    QSize room = area->viewport()->size();
    if (opener.SingleWindow()) {
        window->setGeometry(QRect(QPoint(0, 0), room));
        return;
    }
    // Each further window one title bar lower and to the right, starting
    // again at the top before it would leave the area.
    QSize size(std::max(room.width() * 3 / 4, 200), std::max(room.height() * 3 / 4, 120));
    int step = window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2;
    int places = std::max(1, (room.height() - size.height()) / step + 1);
    int offset = static_cast<int>((windows.size() - 1) % static_cast<size_t>(places)) * step;
    window->setGeometry(QRect(QPoint(offset, offset), size));
}

void FrameWindow::SetTooltips(bool on) {
    if (toolBar) toolBar->SetTooltipsEnabled(on);
}

} // namespace tarquel
