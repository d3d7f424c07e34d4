// The global search's progress window: what is searched for, the files
// listed and the hits found so far, the bar of searched files and
// "Abbruch". Modeless; KeepGoing lets the program's events run (at most
// every few milliseconds, so counting does not slow the search down).
#pragma once

#include "grep/GrepMonitor.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QLineEdit;

namespace tarquel {

class PercentBarWidget;

class GrepProgressDialog : public QDialog, public GrepMonitor {
    Q_OBJECT
public:
    // text: the search text, or the file specifications when there is none
    // (then the bar is hidden and the hit counter greyed).
    GrepProgressDialog(QWidget* owner, const QString& text, bool withSearchText);

    void FileListed() override;
    void HitFound() override;
    void FilesSearched(int64_t searched, int64_t listed) override;
    bool KeepGoing() override;

    bool Cancelled() const { return cancelled; }
    int ListedCount() const { return listed; }
    int HitCount() const { return hits; }
    PercentBarWidget* Bar() const { return bar; }

protected:
    void reject() override; // "Abbruch" and Escape

private:
    void Pump(bool force);

    QLineEdit* files = nullptr;
    QLineEdit* found = nullptr;
    PercentBarWidget* bar = nullptr;
    QElapsedTimer sinceEvents;
    int listed = 0;
    int hits = 0;
    bool cancelled = false;
};

} // namespace tarquel
