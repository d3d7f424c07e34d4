// Writes the journals' buffers to their files from a thread of its own: each
// journal with something pending is written and flushed to the disk at most
// once per interval (two seconds), so the typing thread never waits for the
// disk and a crash loses at most the last interval's edits. FlushAll writes
// everything at once from whatever thread calls it (the end request).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tarquel {

class DocumentJournal;

class JournalFlusher {
public:
    explicit JournalFlusher(std::chrono::milliseconds interval = std::chrono::seconds(2));
    ~JournalFlusher(); // a last flush of everything, then the thread ends
    JournalFlusher(const JournalFlusher&) = delete;
    JournalFlusher& operator=(const JournalFlusher&) = delete;

    // Journals to keep written (not owned); Remove waits for a flush of that
    // journal in progress, so the journal may go once it returns.
    void Add(DocumentJournal* journal);
    void Remove(DocumentJournal* journal);
    // A journal's buffer has grown large: write without waiting for the tick.
    void WakeUp();
    // Writes and flushes every journal now; false when one could not be.
    bool FlushAll();

private:
    void Run();
    bool FlushLocked(bool onlyPending);

    const std::chrono::milliseconds interval;
    std::mutex mutex; // guards journals, stop, woken; held during flushes
    std::condition_variable wake;
    std::vector<DocumentJournal*> journals;
    bool stop = false;
    bool woken = false;
    std::thread worker;
};

} // namespace tarquel
