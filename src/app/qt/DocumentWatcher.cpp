/*
 * Turns file system events into at most one question, notice or reload per document and check.
 * Events only start the settle timer; when it fires, CheckNow goes through the open windows, Check
 * gathers the facts for DecideDiskChange and carries out the answer, and Rewatch renews the
 * watches. What the user was already told is kept in states by window id, and Follow drops the
 * entries of windows that are no longer watched.
 */
#include "app/qt/DocumentWatcher.h"

#include "app/DiskChangeRule.h"
#include "app/FileNames.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "base/UntitledName.h"
#include "base/WindowKind.h"
#include "dialogs/MessageBoxes.h"
#include "frame/qt/DocumentWindow.h"
#include "fs/FileSystemLayer.h"
#include "text/EditorWindow.h"

#include <QApplication>
#include <QPointer>
#include <QSet>

namespace tarquel {
namespace {

bool Watched(const DocumentWindow* w) {
    return w && !w->Closing() && w->Kind() == KindText && w->Core() && !IsUntitledName(w->Title());
}

// Device and inode notice a file replaced by a rename, size and time one written in place.
bool SameFile(const FileStat& a, const FileStat& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modifiedNs == b.modifiedNs;
}

// The root needs its own case: "/a" has its slash at 0 and would give an empty folder, while
// "/etc/a" simply gives "/etc".
QString Folder(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    return QString::fromStdString(slash == 0 ? "/" : path.substr(0, slash));
}

} // namespace

DocumentWatcher::DocumentWatcher(QObject* parent, Hooks hooks)
    : QObject(parent), hooks(std::move(hooks)) {
    settle.setSingleShot(true);
    settle.setInterval(SettleMs);
    connect(&settle, &QTimer::timeout, this, [this] { CheckNow(); });
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, [this] { Changed(); });
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, [this] { Changed(); });
}

void DocumentWatcher::Changed() {
    // Starting a running timer begins its wait again, so a burst of events ends in a single check.
    settle.start();
}

void DocumentWatcher::Follow() {
    // A window that is new or has a new name starts afresh.
    std::map<int, State> kept;
    for (DocumentWindow* w : hooks.windows()) {
        if (!Watched(w)) continue;
        auto at = states.find(w->Id());
        if (at != states.end()) kept.insert(*at);
    }
    states = std::move(kept);
    Rewatch();
}

void DocumentWatcher::Rewatch() {
    // Every file is watched anew: after a rename over it the old watch
    // follows the file that was replaced, not the name.
    QSet<QString> files, folders;
    for (DocumentWindow* w : hooks.windows()) {
        if (!Watched(w)) continue;
        files.insert(QString::fromStdString(w->Title()));
        folders.insert(Folder(w->Title()));
    }
    // Qt warns when it is given an empty list to remove.
    if (!watcher.files().isEmpty()) watcher.removePaths(watcher.files());
    for (const QString& dir : watcher.directories())
        if (!folders.contains(dir)) watcher.removePath(dir);
    for (const QString& file : files) {
        FileStat st;
        // A missing file cannot be watched itself; the watch on its folder reports when it is
        // created again.
        if (Files().Stat(file.toStdString(), st)) watcher.addPath(file);
    }
    for (const QString& dir : folders)
        if (!watcher.directories().contains(dir)) watcher.addPath(dir);
}

void DocumentWatcher::CheckNow() {
    // Not under a dialog, a box or a menu that may be working on a document;
    // and one question at a time.
    if (checking || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        settle.start(SettleMs * 3);
        return;
    }
    checking = true;
    // A window can be closed while a question about another one is open. The QPointer is then
    // null, and Watched turns it down.
    std::vector<QPointer<DocumentWindow>> open;
    for (DocumentWindow* w : hooks.windows()) open.emplace_back(w);
    for (const QPointer<DocumentWindow>& w : open) {
        if (Watched(w)) Check(w);
    }
    checking = false;
    Rewatch();
}

void DocumentWatcher::Check(DocumentWindow* window) {
    const std::string name = window->Title();
    State& state = states[window->Id()];
    FileStat now;
    DiskChangeFacts facts;
    facts.exists = Files().Stat(name, now);
    facts.changed = facts.exists && window->Core()->ChangedOnDisk(name);
    facts.modified = window->IsModified();
    facts.reloadSilently = hooks.reloadSilently();
    facts.deletedReported = state.deletedReported;
    // The user is not asked twice about the same state of the file. If it is written again after a
    // "no", size or time differ and the question may come again.
    facts.alreadyAsked = state.asked && facts.exists && SameFile(now, state.askedAbout);
    // Once the file is back, a later deletion counts as new and can be reported again.
    if (facts.exists) state.deletedReported = false;

    const std::string shown = NameForDisplay(name);
    QPointer<DocumentWindow> guard(window);
    switch (DecideDiskChange(facts)) {
    case DiskChangeAction::None:
        return;
    case DiskChangeAction::ReportDeleted:
        state.deletedReported = true;
        Messages().Show(Caption(ChangedOnDiskCaptionText),
                        FormatString(String(FileGoneText), shown), MessageIcon::Exclamation,
                        MessageButtons::Ok);
        return;
    case DiskChangeAction::Reload:
        hooks.reload(window);
        return;
    case DiskChangeAction::Ask:
    case DiskChangeAction::AskLosingChanges: {
        // Both marks are set before the box opens. Its event loop may let Follow run, which
        // rebuilds the map, so the reference state must not be used after Show.
        state.asked = true;
        state.askedAbout = now;
        const int text = facts.modified ? ReloadLosingChangesText : ReloadQuestionText;
        MessageAnswer answer =
            Messages().Show(Caption(ChangedOnDiskCaptionText), FormatString(String(text), shown),
                            MessageIcon::Question, MessageButtons::YesNo);
        // The answer may come after the window was closed or stopped being watched, so both are
        // checked again before the reload.
        if (answer == MessageAnswer::Yes && guard && Watched(guard)) hooks.reload(guard);
        return;
    }
    }
}

} // namespace tarquel
