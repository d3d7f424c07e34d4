// The tab view of the document area ([Options] TABS=1): one tab per
// document window with its file name, the "geändert" mark and a close
// button; a middle click on a tab closes it (the area's own tab bar does
// that), tabs can be dragged into another
// order, and the next and previous document follow that order. Built on the
// MDI area's own tab view, whose tab order is its creation order; the tab
// texts are set here after the area has set its own.
#pragma once

#include <QObject>

#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QTabBar;

namespace tarquel {

class DocumentWindow;

class DocumentTabs : public QObject {
    Q_OBJECT
public:
    explicit DocumentTabs(QMdiArea* area);

    bool Tabbed() const;
    // Switches between the tab view and the window view. Leaving the tab
    // view gives the windows their normal size again, the active one on top.
    void SetTabbed(bool on);
    // A window just added to the area: its tab follows its title.
    void Added(DocumentWindow* window);
    // The window's title or modified state changed.
    void Refresh(DocumentWindow* window);
    // The windows in tab order (also the window view's order of creation).
    std::vector<QMdiSubWindow*> Order() const;
    // The window step places after (1) or before (-1) from, round the ends;
    // null when there is no other window.
    QMdiSubWindow* Neighbour(QMdiSubWindow* from, int step) const;
    // The area's tab bar in the tab view, else null.
    QTabBar* Bar() const;

private:
    void RefreshAll();

    QMdiArea* area;
};

} // namespace tarquel
