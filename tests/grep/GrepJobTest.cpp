/*
 * Runs a grep job on a worker pool over real temporary files and checks two ways it can end: a
 * normal finish, and a cancel while one read hangs. SearchIn builds the settings, Start hands the
 * job to the pool, the test thread polls with a ten-second deadline, and Take fills the line store
 * that LinesOf turns into strings to compare. BlockingFiles is shared between the test thread and
 * the reading thread: it signals that a read has arrived and holds it until Release.
 */
#include "grep/GrepJob.h"

#include "base/WorkerPool.h"
#include "grep/GrepLines.h"
#include "text/LineStore.h"

#include "fakes/ForwardingFileSystem.h"
#include "fakes/TempFiles.h"
#include "fs/FaultInjectingFileSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tarquel {
namespace {

// A file whose reads wait until the test lets them go, as on a hung mount.
struct BlockingFiles : test::ForwardingFileSystem {
    std::string blocked;
    // Read is given only a descriptor, so Open notes here which one belongs to the blocked path;
    // -1 means it has not been opened yet.
    std::atomic<int> blockedFd{-1};
    std::atomic<bool> waiting{false};
    std::mutex lock;
    std::condition_variable released;
    bool open = false;
    int Open(const std::string& p, OpenFlags f, uint32_t m) override {
        int fd = ForwardingFileSystem::Open(p, f, m);
        if (p == blocked) blockedFd = fd;
        return fd;
    }
    int64_t Read(int fd, void* b, size_t n) override {
        // Without the check for fd >= 0, a read on a failed open's -1 would match the initial
        // blockedFd and hang.
        if (fd >= 0 && fd == blockedFd) {
            waiting = true;
            std::unique_lock<std::mutex> hold(lock);
            // The predicate makes a Release that came before the wait count, and lets later reads
            // straight through, since open is never set back.
            released.wait(hold, [this] { return open; });
        }
        return ForwardingFileSystem::Read(fd, b, n);
    }
    void Release() {
        std::lock_guard<std::mutex> hold(lock);
        open = true;
        released.notify_all();
    }
};

std::vector<std::string> LinesOf(const LineStore& store) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < store.LineCount(); ++i) out.emplace_back(store.GetLine(i));
    return out;
}

GrepSettings SearchIn(const test::TempDir& dir) {
    GrepSettings settings;
    settings.searchDirectories = {dir.path.string()};
    settings.searchText = "wort";
    settings.fileSpecs = "a.txt;b.txt;c.txt"; // in this order
    return settings;
}

TEST(GrepJob, RunsAwayFromTheCallerAndGivesTheResult) {
    test::TempDir dir;
    test::WriteAll(dir.path / "a.txt", "wort\n");
    test::WriteAll(dir.path / "b.txt", "nichts\n");
    WorkerPool pool(2);
    GrepJob job(SearchIn(dir), {});
    job.Start(pool);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!job.Finished() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(job.Finished());
    // Three names are searched for but c.txt is not written here, so two files are listed; only
    // a.txt holds "wort".
    EXPECT_EQ(job.Counters().Listed(), 2);
    EXPECT_EQ(job.Counters().Hits(), 1);
    std::unique_ptr<LineStore> store;
    HitStore hits;
    RealNames names;
    GrepOutcome out = job.Take(store, hits, names);
    EXPECT_EQ(out.code, GrepFoundSomething);
    EXPECT_EQ(LinesOf(*store),
              (std::vector<std::string>{"-  " + (dir.path / "a.txt").string(), "     1: wort"}));
}

// "Abbruch" while a read never comes back: the caller gets what was merged
// and the stuck file with the access line, and does not wait for the read.
TEST(GrepJob, AStuckReadIsGivenUpWithAResultLine) {
    test::TempDir dir;
    test::WriteAll(dir.path / "a.txt", "wort\n");
    test::WriteAll(dir.path / "b.txt", "wort\n");
    test::WriteAll(dir.path / "c.txt", "wort\n");
    BlockingFiles files;
    files.blocked = (dir.path / "b.txt").string();
    // Locals are destroyed in reverse order, so job, pool and scope go before the fake file system
    // they work with.
    ScopedFiles scope(files);
    WorkerPool pool(1);
    auto job = std::make_unique<GrepJob>(SearchIn(dir), TextFileOptions{});
    job->Start(pool);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!files.waiting && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(files.waiting);
    job->Cancel();
    // Cancel alone cannot end the job, as its thread still sits inside Read.
    EXPECT_FALSE(job->Finished());
    std::unique_ptr<LineStore> store;
    HitStore hits;
    RealNames names;
    GrepOutcome out = job->Take(store, hits, names);
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(out.code, GrepFoundSomething);
    // a.txt and the stuck b.txt count; c.txt does not.
    EXPECT_EQ(out.fileCount, 2);
    EXPECT_EQ(
        LinesOf(*store),
        (std::vector<std::string>{"-  " + (dir.path / "a.txt").string(), "     1: wort",
                                  "*  " + (dir.path / "b.txt").string(), std::string(AccessLine)}));
    // One entry per result line, file and access lines included.
    EXPECT_EQ(hits.size(), 4u);
    // The read comes back at last: the search thread ends on its own and
    // leaves the result it gave up alone.
    files.Release();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!job->Finished() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(job->Finished());
    // b.txt also contains "wort", so a late merge would show up as extra lines here.
    EXPECT_EQ(LinesOf(*store).size(), 4u);
}

} // namespace
} // namespace tarquel
