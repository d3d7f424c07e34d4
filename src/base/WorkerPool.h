// The one pool of worker threads that the heavy jobs (global search,
// sorting, replacing, loading) split their work over. Its size is the number
// of CPUs the process may use, never more; a setting can lower it. Jobs take
// the pool as a parameter, so tests and benchmarks can hand in a pool of
// their own size, and their results must not depend on that size.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarquel {

// CPUs this process may run on: its affinity mask (sched_getaffinity),
// capped by the CPU quota of its cgroup along the path named in selfCgroup
// from the program's group up to the root mounted at cgroupRoot (v2
// cpu.max, v1 cpu/cpu.cfs_quota_us over cpu.cfs_period_us; a quota of 1.5
// CPUs counts as 2). At least 1.
unsigned UsableCpus(const std::string& cgroupRoot = "/sys/fs/cgroup",
                    const std::string& selfCgroup = "/proc/self/cgroup");

class WorkerPool {
public:
    // threads is the concurrency of a job, the calling thread included: a
    // pool of 1 has no worker threads and runs everything on the caller.
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned Threads() const { return static_cast<unsigned>(workers.size()) + 1; }

    // Runs task(i) for every i in [0, count) on the workers and the calling
    // thread and returns when all have ended; the first exception a task
    // threw is thrown again here (the other indexes still run). Safe to call
    // from inside a task: a waiting thread runs queued tasks meanwhile.
    void ForEach(std::size_t count, const std::function<void(std::size_t)>& task);

private:
    friend class TaskGroup;

    // Queues one task; runs it on the caller when there are no workers.
    void Post(std::function<void()> task);
    // Runs one queued task on the calling thread; false when none is queued.
    bool RunOne();
    void WorkerLoop();

    std::vector<std::thread> workers;
    std::mutex lock;
    std::condition_variable queued;
    std::deque<std::function<void()>> tasks;
    bool stopping = false;
};

// Tasks that a thread can wait for with a bound: the GUI thread waits in
// slices of WaitFor behind a progress window with "Abbruch", so it never
// blocks on the pool. The group must outlive its tasks; its destructor
// waits for them.
class TaskGroup {
public:
    explicit TaskGroup(WorkerPool& pool);
    ~TaskGroup();
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    // Queues task; runs it at once on the caller when the pool has no
    // workers.
    void Run(std::function<void()> task);
    // True once every task run so far has ended; runs none itself.
    bool WaitFor(std::chrono::milliseconds limit);
    // Waits for every task, running queued ones meanwhile, and throws again
    // the first exception a task threw.
    void Wait();

private:
    void Finished(std::exception_ptr failure);

    WorkerPool& pool;
    std::mutex lock;
    std::condition_variable done;
    std::size_t pending = 0;
    std::exception_ptr firstFailure;
};

// The program's one pool, made at first use with min(UsableCpus(), limit)
// threads (limit 0: no cap).
WorkerPool& Workers();
// Sets that limit; called at start from the settings, before any job runs.
// A pool already made is made again at its next use.
void SetWorkerLimit(unsigned threads);

} // namespace tarquel
