/*
 * Puts labels on the tab bar that QMdiArea makes for its tabbed view, and steps through the
 * documents in the same order. No list of windows is kept here: each operation asks the area again
 * in creation order, which is what links a window to its tab index. Title changes reach Refresh
 * through the connection made in Added, and SetTabbed labels all tabs at once after switching the
 * view on.
 */
#include "app/qt/DocumentTabs.h"

#include "app/TabLabel.h"
#include "base/WindowKind.h"
#include "frame/qt/DocumentWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

namespace tarquel {

DocumentTabs::DocumentTabs(QMdiArea* area) : QObject(area), area(area) {}

bool DocumentTabs::Tabbed() const {
    return area->viewMode() == QMdiArea::TabbedView;
}

// Only direct children of the area are searched, so a tab bar deeper down, inside a document,
// cannot be taken for the area's own.
QTabBar* DocumentTabs::Bar() const {
    return Tabbed() ? area->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void DocumentTabs::SetTabbed(bool on) {
    if (on == Tabbed()) return;
    // Noted before the mode changes, so that the same window can be activated and raised again
    // after the others have been restored.
    QMdiSubWindow* active = area->activeSubWindow();
    if (on) {
        area->setViewMode(QMdiArea::TabbedView);
        area->setTabsClosable(true);
        area->setTabsMovable(true);
        area->setDocumentMode(true);
        if (QTabBar* bar = Bar()) {
            bar->setObjectName("documentTabs");
            bar->setExpanding(false);
            bar->setElideMode(Qt::ElideMiddle);
        }
        RefreshAll();
        return;
    }
    area->setViewMode(QMdiArea::SubWindowView);
    // The tab view showed every window maximised; as windows they come back
    // in their normal size, so that the arrangements have something to do.
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder)) {
        if (w->isMaximized()) w->showNormal();
    }
    if (active) {
        area->setActiveSubWindow(active);
        active->raise();
    }
}

void DocumentTabs::Added(DocumentWindow* window) {
    connect(window, &QWidget::windowTitleChanged, this, [this, window] { Refresh(window); });
    Refresh(window);
}

void DocumentTabs::Refresh(DocumentWindow* window) {
    QTabBar* bar = Bar();
    if (!bar || !window) return;
    // Tab n is window n of the area's list, closing windows included.
    const int index = area->subWindowList(QMdiArea::CreationOrder).indexOf(window);
    // The window list and the bar can differ in length for a moment; a window without a tab yet is
    // passed over.
    if (index < 0 || index >= bar->count()) return;
    TabLabel label = TabLabelFor(window->windowTitle().toStdString(), window->IsModified(),
                                 window->Kind() == KindGrep);
    bar->setTabText(index, QString::fromStdString(label.text));
    bar->setTabToolTip(index, QString::fromStdString(label.toolTip));
}

void DocumentTabs::RefreshAll() {
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder))
        Refresh(qobject_cast<DocumentWindow*>(w));
}

std::vector<QMdiSubWindow*> DocumentTabs::Order() const {
    std::vector<QMdiSubWindow*> order;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder)) {
        auto* doc = qobject_cast<DocumentWindow*>(w);
        // Closing windows are left out here, though Refresh must count them, so an index into this
        // list is not a tab index.
        if (!doc || !doc->Closing()) order.push_back(w);
    }
    return order;
}

QMdiSubWindow* DocumentTabs::Neighbour(QMdiSubWindow* from, int step) const {
    const std::vector<QMdiSubWindow*> order = Order();
    if (order.size() < 2) return nullptr;
    const auto count = static_cast<long>(order.size());
    auto at = std::find(order.begin(), order.end(), from);
    // A window that is not in the list starts just outside it: step 1 goes from -1 to 0, the
    // first, and step -1 goes from 0 to the last.
    long index = at == order.end() ? (step > 0 ? -1 : 0) : at - order.begin();
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With three windows, index 0 and step -1: -1 % 3 = -1, plus 3 is 2, the last
    // window.
    return order[static_cast<size_t>(((index + step) % count + count) % count)];
}

} // namespace tarquel
