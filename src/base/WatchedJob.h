// A job split over the worker pool while its calling thread, which may be
// the GUI thread, keeps asking a Progress: between the tasks it runs itself,
// whenever a task it runs checks Cancelled (at most every 20 ms), and every
// 20 ms while it waits for the workers, so the progress window with
// "Abbruch" stays alive and the thread never blocks on the pool. A "stop"
// there sets a flag that every task checks before it starts and that long
// tasks check as they go (Cancelled, every few thousand lines), so it reaches
// every worker within a few milliseconds.
#pragma once

#include "base/Progress.h"
#include "base/WorkerPool.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>

namespace tarquel {

class WatchedJob {
public:
    // total: the units of progress the whole job reports (0: unknown).
    WatchedJob(WorkerPool& pool, Progress& progress, int64_t total);
    WatchedJob(const WatchedJob&) = delete;
    WatchedJob& operator=(const WatchedJob&) = delete;

    unsigned Threads() const { return pool.Threads(); }

    // Runs task(i) for every i in [0, count) on the pool's threads and the
    // calling thread. False when the job was cancelled (now or before);
    // then some tasks may not have run. A task's exception is thrown again
    // here once every running task has ended.
    bool ForEach(std::size_t count, const std::function<void(std::size_t)>& task);

    // Counts units as done; any thread.
    void Advance(int64_t units) { done.fetch_add(units, std::memory_order_relaxed); }
    // True once the user asked to stop; any thread. On the thread that made
    // the job it also asks the progress when the last question is 20 ms old.
    bool Cancelled();

private:
    bool Stopped() const { return cancelled.load(std::memory_order_relaxed); }
    // Asks the progress on the calling thread; false once cancelled.
    bool Ask();

    WorkerPool& pool;
    Progress& progress;
    const int64_t total;
    std::atomic<int64_t> done{0};
    std::atomic<bool> cancelled{false};
    const std::thread::id caller;
    std::chrono::steady_clock::time_point lastAsk; // the caller's only
};

} // namespace tarquel
