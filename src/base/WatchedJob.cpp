/*
 * Shares numbered tasks between a worker pool and the calling thread, which keeps reporting
 * progress. ForEach hands out indexes through one atomic counter, and Ask turns a refusal from the
 * progress into the cancelled flag that the loops and Cancelled read. The flag is never cleared,
 * so a stopped job refuses later ForEach calls too.
 */
#include "base/WatchedJob.h"

#include <algorithm>
#include <chrono>

namespace tarquel {

namespace {
// How long the calling thread waits for the workers before it asks the
// progress again.
constexpr std::chrono::milliseconds AskEvery{20};
} // namespace

WatchedJob::WatchedJob(WorkerPool& workerPool, Progress& watcher, int64_t units)
    : pool(workerPool), progress(watcher), total(units), caller(std::this_thread::get_id()),
      lastAsk(std::chrono::steady_clock::now()) {}

bool WatchedJob::Ask() {
    lastAsk = std::chrono::steady_clock::now();
    if (!Stopped() && !progress.Step(done.load(std::memory_order_relaxed), total))
        cancelled.store(true, std::memory_order_relaxed);
    return !Stopped();
}

bool WatchedJob::Cancelled() {
    if (!Stopped() && std::this_thread::get_id() == caller &&
        std::chrono::steady_clock::now() - lastAsk >= AskEvery)
        Ask();
    return Stopped();
}

bool WatchedJob::ForEach(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (!Ask()) return false;
    std::atomic<std::size_t> next{0};
    auto work = [this, &next, &task, count] {
        for (std::size_t i;
             !Stopped() && (i = next.fetch_add(1, std::memory_order_relaxed)) < count;)
            task(i);
    };
    {
        TaskGroup helpers(pool);
        // The caller takes a share itself: 8 threads and 3 tasks give 2 helpers. The test for 0
        // keeps count - 1 from wrapping.
        std::size_t extra = count > 0 ? std::min<std::size_t>(pool.Threads() - 1, count - 1) : 0;
        for (std::size_t h = 0; h < extra; ++h) helpers.Run(work);
        try {
            for (std::size_t i;
                 !Stopped() && (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
                task(i);
                Ask();
            }
        } catch (...) {
            // The workers stop at their next task; the group waits for them.
            cancelled.store(true, std::memory_order_relaxed);
            throw;
        }
        while (!helpers.WaitFor(AskEvery)) Ask();
        // WaitFor only reports that the helpers ended; Wait throws a worker's exception again.
        helpers.Wait();
    }
    return Ask();
}

} // namespace tarquel
