// The global search's progress window: what is searched for, the files
// listed and the hits found so far, the bar of searched files and
// "Abbruch" (also Escape and Space). It shows the counters of a search that
// runs on other threads (Refresh, called by the waiting GUI thread) and
// keeps the frame from taking commands meanwhile.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tarquel {

class GrepCounters;
class PercentBarWidget;

class GrepProgressDialog : public QDialog {
    Q_OBJECT
public:
    // text: the search text, or the file specifications when there is none
    // (then the bar is hidden and the hit counter greyed). "Abbruch"
    // cancels counters' search.
    GrepProgressDialog(QWidget* owner, const QString& text, bool withSearchText,
                       GrepCounters& counters);

    // Shows the counters as they are now.
    void Refresh();
    bool Cancelled() const { return cancelled; }
    int ListedCount() const;
    int HitCount() const;
    PercentBarWidget* Bar() const { return bar; }

protected:
    void reject() override; // "Abbruch" and Escape
    void showEvent(QShowEvent* event) override;

private:
    GrepCounters& counters;
    QLineEdit* files = nullptr;
    QLineEdit* found = nullptr;
    PercentBarWidget* bar = nullptr;
    QPushButton* abort = nullptr;
    bool cancelled = false;
};

} // namespace tarquel
