// Watches the files of the open text documents (inotify through Qt's file
// watcher) and answers a change by another program as DecideDiskChange says:
// the question whether to reload, a reload unasked, or the one notice that the
// file is gone. The folders of the files are watched too, so that a file
// replaced by a rename (the way most programs save, this one included) or
// created again is noticed and watched anew.
//
// Changes settle for a moment before they are looked at (one save gives
// several events); a check that falls into a dialog, a message box or a
// popup waits until it has closed. Our own saves are not reported: a save
// gives the document the new file's identity, size and time, so the file is
// no longer "changed" for it.
#pragma once

#include "fs/FileSystem.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

namespace tarquel {

class DocumentWindow;

class DocumentWatcher : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<std::vector<DocumentWindow*>()> windows; // the open documents
        std::function<bool()> reloadSilently;                  // [Options] RELOAD
        // Reads the window's file again; false when that failed (the
        // window keeps its text then).
        std::function<bool(DocumentWindow*)> reload;
    };

    DocumentWatcher(QObject* parent, Hooks hooks);

    // The set of open documents or a file name changed: watch what they
    // name now.
    void Follow();
    // Looks at every document now (tests; the watcher's own events call it
    // after the settling time).
    void CheckNow();

    static constexpr int SettleMs = 150;

private:
    struct State {
        bool deletedReported = false;
        bool asked = false;
        FileStat askedAbout; // the file as it was when the user was asked
    };
    void Changed();
    void Check(DocumentWindow* window);
    void Rewatch();

    Hooks hooks;
    QFileSystemWatcher watcher;
    QTimer settle;
    bool checking = false;
    std::map<int, State> states; // by window id
};

} // namespace tarquel
