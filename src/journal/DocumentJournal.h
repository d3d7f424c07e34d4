// The recovery journal of one modified document: every change of its line
// store (text) or change list (hex) is appended to a buffer as a record
// (JournalFormat.h) on the thread that makes it, and a JournalFlusher writes
// the buffer to the journal's file, at most once per two seconds, from a
// thread of its own. The file is made at the first flush after the first
// change, in the journal folder, and held locked (flock) while this program
// runs, so the next start knows which journals an ended run left behind.
// The journal ends (its file removed) when the document is saved, when all
// its changes are undone (hex), or with Discard.
//
// The file is written with plain POSIX calls, not through Files(): the
// flushing thread must never disturb what tests count there.
#pragma once

#include "hex/ChangeList.h"
#include "journal/JournalFormat.h"
#include "text/ItemObserver.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace tarquel {

class FileWindow;
class LineStore;

class DocumentJournal : public ItemObserver, public ChangeObserver {
public:
    // Follows a text document's store from now on (detached again by
    // Detach or the destructor).
    DocumentJournal(const std::string& folder, LineStore& store);
    // Follows a hex window's change list; file gives path and identity.
    DocumentJournal(const std::string& folder, const FileWindow& file);
    ~DocumentJournal() override; // the file stays (see Discard)
    DocumentJournal(const DocumentJournal&) = delete;
    DocumentJournal& operator=(const DocumentJournal&) = delete;

    // Asked for when the buffer has grown large: write it soon.
    void SetWakeUp(std::function<void()> wake) { wakeUp = std::move(wake); }

    // The document's file changes from now on go on in an existing journal
    // whose records lead to exactly the document's present state (a
    // restored document): path names it, fd is open on it, locked.
    void Adopt(const std::string& path, int fd);
    // Takes the base now instead of at the next change (a restored untitled
    // document: its whole text goes into the journal at once).
    void BeginNow();

    // Ends the journal: nothing pending, the file removed.
    void Discard();
    // The followed document is gone already (never to be detached).
    void Forget() { store = nullptr; }

    // --- the flushing side (any thread) ---
    // Writes what is pending; with sync, flushed to the disk too. False
    // when the journal could not be written (it is then broken for good and
    // the document needs a full recovery copy).
    bool Flush(bool sync);
    bool HasPending() const;
    bool Healthy() const { return healthy; }
    // Whether the journal holds changes (the document differs from its base).
    bool Active() const;
    // The journal's file; empty before the first flush.
    std::string Path() const;

    // --- ItemObserver (text) ---
    void BeforeChange() override;
    void Replacing(int32_t i, Item oldItem, Item newItem) override;
    void Inserted(int32_t i, const Item* items, int32_t n) override;
    void Removed(int32_t i, int32_t n) override;
    void Rewritten(int32_t i) override;
    void Settled() override { Discard(); }

    // --- ChangeObserver (hex) ---
    void Recorded(const ByteChange& change) override;
    void Removed(int64_t offset) override;
    void Cleared() override { Discard(); }

private:
    void StartText();
    void StartHex();
    void Appended();
    bool OpenFile();
    void CloseFile(bool remove);

    const std::string folder;
    LineStore* store = nullptr;
    const FileWindow* hexFile = nullptr;
    std::function<void()> wakeUp;

    mutable std::mutex pendingMutex; // guards pending, started
    std::string pending;
    bool started = false;
    std::string scratch; // Rewritten: the old bytes are gone, the line is re-sent

    mutable std::mutex fileMutex; // guards fd, path, written
    int fd = -1;
    std::string path;
    int64_t written = 0;
    std::atomic<bool> healthy{true};
};

// Writes the whole change list of a hex window as a journal of its own in
// folder, flushed and left there (the recovery data of a hex window that
// keeps no journal, at the end the system asks for); its path, or empty.
std::string WriteChangeJournal(const std::string& folder, const FileWindow& file,
                               const ChangeList& changes);

// "$XDG_STATE_HOME/tarqul/journal" (default ~/.local/state/tarqul/journal);
// empty when there is no home.
std::string JournalFolder();

} // namespace tarquel
