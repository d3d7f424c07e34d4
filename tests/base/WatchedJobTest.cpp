/*
 * Checks that a job run on a worker pool finishes its tasks, can be stopped through its progress
 * object and passes a task's exception on. The pool and the progress object are built before the
 * job that takes them. Tasks report back through Advance and poll Cancelled, while the job puts
 * its question to Step, whose answer decides whether it goes on.
 */
#include "base/WatchedJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tarquel {
namespace {

// Counts its questions and answers "stop" from the stopAt-th on (0: never).
struct ScriptedProgress final : Progress {
    explicit ScriptedProgress(int stopAt = 0) : stopAt(stopAt) {}
    bool Step(int64_t done, int64_t) override {
        lastDone = done;
        // With stopAt 3 the counter reaches 1, 2, 3, so the answers are true, true, false. With 0
        // the short circuit leaves asked untouched.
        return stopAt == 0 || ++asked < stopAt;
    }
    int stopAt;
    int asked = 0;
    int64_t lastDone = 0;
};

TEST(WatchedJob, RunsEveryTaskAndReportsTheUnitsDone) {
    for (unsigned threads : {1u, 4u}) {
        WorkerPool pool(threads);
        ScriptedProgress progress;
        WatchedJob job(pool, progress, 300);
        std::vector<std::atomic<int>> seen(300);
        EXPECT_TRUE(job.ForEach(300, [&](std::size_t i) {
            seen[i].fetch_add(1);
            job.Advance(1);
        }));
        for (auto& s : seen) EXPECT_EQ(s.load(), 1);
        // Read without a lock, which needs ForEach to have returned; the last Step must come after
        // the 300th Advance.
        EXPECT_EQ(progress.lastDone, 300);
    }
}

TEST(WatchedJob, AbbruchReachesTasksThatAreRunningOnEveryThread) {
    for (unsigned threads : {1u, 2u, 6u}) {
        WorkerPool pool(threads);
        ScriptedProgress progress(3);
        WatchedJob job(pool, progress, 0);
        std::atomic<int> started{0}, ended{0};
        // Every task runs until it sees the flag: the job can only end when
        // the stop reached each of them.
        bool finished = job.ForEach(1000, [&](std::size_t) {
            ++started;
            // The deadline lets the test fail instead of hanging when the flag never arrives.
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!job.Cancelled() && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            ++ended;
        });
        EXPECT_FALSE(finished);
        EXPECT_TRUE(job.Cancelled());
        EXPECT_EQ(started.load(), ended.load());
        // With 6 threads at most 8 of the 1000 tasks may have begun.
        EXPECT_LE(started.load(), static_cast<int>(threads) + 2);
        // A cancelled job runs nothing more.
        int before = started.load();
        EXPECT_FALSE(job.ForEach(10, [&](std::size_t) { ++started; }));
        EXPECT_EQ(started.load(), before);
    }
}

TEST(WatchedJob, ATasksFailureIsThrownAfterTheOthersEnded) {
    WorkerPool pool(4);
    ScriptedProgress progress;
    WatchedJob job(pool, progress, 0);
    std::atomic<int> running{0};
    EXPECT_THROW(job.ForEach(200,
                             [&](std::size_t i) {
                                 ++running;
                                 if (i == 7) {
                                     // Counted down before the throw as well, so that a rest above
                                     // zero can only mean a task still running.
                                     --running;
                                     throw std::runtime_error("task failed");
                                 }
                                 std::this_thread::sleep_for(std::chrono::microseconds(100));
                                 --running;
                             }),
                 std::runtime_error);
    EXPECT_EQ(running.load(), 0);
}

} // namespace
} // namespace tarquel
