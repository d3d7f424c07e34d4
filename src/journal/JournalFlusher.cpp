/*
 * Runs a worker thread that flushes the registered journals at intervals, or earlier when woken.
 * One mutex guards the list and both flags and stays held while journals are written; the worker
 * gives it up only while waiting. Since journals are held as bare pointers, each must be removed
 * before it is destroyed.
 */
#include "journal/JournalFlusher.h"

#include "journal/DocumentJournal.h"

#include <algorithm>

namespace tarquel {

JournalFlusher::JournalFlusher(std::chrono::milliseconds interval)
    : interval(interval), worker([this] { Run(); }) {}

JournalFlusher::~JournalFlusher() {
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    // The mutex is free again here, since the worker needs it to leave its wait; joining under it
    // would hang.
    wake.notify_all();
    worker.join();
    FlushAll();
}

void JournalFlusher::Add(DocumentJournal* journal) {
    std::lock_guard lock(mutex);
    journals.push_back(journal);
}

void JournalFlusher::Remove(DocumentJournal* journal) {
    std::lock_guard lock(mutex);
    std::erase(journals, journal);
}

void JournalFlusher::WakeUp() {
    {
        std::lock_guard lock(mutex);
        woken = true;
    }
    wake.notify_all();
}

bool JournalFlusher::FlushAll() {
    std::lock_guard lock(mutex);
    return FlushLocked(false);
}

bool JournalFlusher::FlushLocked(bool onlyPending) {
    bool ok = true;
    // Flush stands before "&& ok" so that one failure does not skip the remaining journals.
    for (DocumentJournal* journal : journals)
        if (!onlyPending || journal->HasPending()) ok = journal->Flush(true) && ok;
    return ok;
}

void JournalFlusher::Run() {
    std::unique_lock lock(mutex);
    auto next = std::chrono::steady_clock::now() + interval;
    while (!stop) {
        wake.wait_until(lock, next, [this] { return stop || woken; });
        if (stop) break;
        if (woken) {
            // Written now, flushed to the disk at the tick.
            woken = false;
            for (DocumentJournal* journal : journals)
                if (journal->HasPending()) journal->Flush(false);
            continue;
        }
        FlushLocked(true);
        next = std::chrono::steady_clock::now() + interval;
    }
}

} // namespace tarquel
