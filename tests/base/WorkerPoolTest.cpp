/*
 * Checks the worker pool, the task group on top of it and the CPU count taken from affinity and
 * cgroup quotas. The pool tests count task runs in atomics and read them once the waiting call has
 * returned. The quota tests build a small cgroup tree and a matching membership file in a
 * temporary folder, then pass both paths to UsableCpus.
 */
#include "base/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tarquel {
namespace {

TEST(WorkerPool, ForEachRunsEveryIndexOnceWhateverTheSize) {
    for (unsigned threads : {1u, 2u, 7u}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.Threads(), threads);
        // The counts include an empty run and runs with fewer tasks than threads, such as 3 tasks
        // on 7 threads.
        for (std::size_t count : {0u, 1u, 3u, 1000u}) {
            std::vector<std::atomic<int>> seen(count);
            pool.ForEach(count, [&](std::size_t i) { seen[i].fetch_add(1); });
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(seen[i].load(), 1) << threads << " threads, index " << i;
        }
    }
}

TEST(WorkerPool, NestedForEachEndsAndThrowsTheTasksFailure) {
    WorkerPool pool(3);
    std::atomic<int> inner{0};
    // Eight outer tasks on three threads each wait for 50 inner ones on the same pool, so a
    // waiting thread must not keep the inner tasks from running. 8 * 50 gives 400.
    pool.ForEach(8, [&](std::size_t) { pool.ForEach(50, [&](std::size_t) { ++inner; }); });
    EXPECT_EQ(inner.load(), 400);

    std::atomic<int> ran{0};
    EXPECT_THROW(pool.ForEach(20,
                              [&](std::size_t i) {
                                  ++ran;
                                  if (i == 5) throw std::runtime_error("task failed");
                              }),
                 std::runtime_error);
    // A failure does not cut the run short: the other 19 tasks still run before the exception
    // reaches the caller.
    EXPECT_EQ(ran.load(), 20);
}

TEST(WorkerPool, TaskGroupWaitsWithABoundAndKeepsTheFailure) {
    WorkerPool pool(2);
    TaskGroup group(pool);
    std::atomic<bool> release{false};
    std::atomic<int> done{0};
    group.Run([&] {
        while (!release) std::this_thread::yield();
        ++done;
    });
    EXPECT_FALSE(group.WaitFor(std::chrono::milliseconds(5)));
    // Must come before Wait, since the first task spins until it sees the flag.
    release = true;
    group.Run([] { throw std::runtime_error("second"); });
    EXPECT_THROW(group.Wait(), std::runtime_error);
    // Wait has already delivered the failure, so this call finds nothing pending and does not
    // throw again.
    EXPECT_TRUE(group.WaitFor(std::chrono::milliseconds(0)));
    EXPECT_EQ(done.load(), 1);

    WorkerPool alone(1);
    TaskGroup inlineGroup(alone);
    int value = 0;
    inlineGroup.Run([&] { value = 42; });
    EXPECT_EQ(value, 42); // no workers: ran at once on the caller
    EXPECT_TRUE(inlineGroup.WaitFor(std::chrono::milliseconds(0)));
}

class CgroupCpus : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test programs running side by side out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() /
               ("tq-cpus-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    unsigned Cpus() { return UsableCpus((root / "cg").string(), (root / "self").string()); }
    std::filesystem::path root;
};

TEST_F(CgroupCpus, QuotaCapsTheAffinityAlongTheWholePath) {
    // Neither path exists, so no quota applies and the plain affinity comes back as the yardstick.
    unsigned affinity = UsableCpus("/nonexistent", "/nonexistent");
    ASSERT_GE(affinity, 1u);

    Write("self", "0::/user/app\n");
    Write("cg/cpu.max", "max 100000\n");
    Write("cg/user/cpu.max", "150000 100000\n"); // 1.5 CPUs: 2
    Write("cg/user/app/cpu.max", "max 100000\n");
    // The "max" of the inner folder does not lift its parent's limit. The minimum covers machines
    // that offer the test a single CPU.
    EXPECT_EQ(Cpus(), std::min(affinity, 2u));

    Write("cg/user/app/cpu.max", "50000 100000\n"); // half a CPU still gets one
    EXPECT_EQ(Cpus(), 1u);
}

TEST_F(CgroupCpus, VersionOneQuotaAndNoQuota) {
    unsigned affinity = UsableCpus("/nonexistent", "/nonexistent");
    Write("self", "4:memory:/x\n3:cpu,cpuacct:/box\n");
    // A quota of -1 sets no limit; later 100000 / 100000 gives one CPU.
    Write("cg/cpu/box/cpu.cfs_quota_us", "-1\n");
    Write("cg/cpu/box/cpu.cfs_period_us", "100000\n");
    EXPECT_EQ(Cpus(), affinity);
    Write("cg/cpu/box/cpu.cfs_quota_us", "100000\n");
    EXPECT_EQ(Cpus(), 1u);
}

} // namespace
} // namespace tarquel
