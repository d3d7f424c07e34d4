#include "base/WorkerPool.h"

#include "base/CgroupFolders.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sched.h>
#include <unistd.h>
#include <utility>

namespace tarquel {

namespace {

// The first 4 KB of a small system file (procfs, cgroupfs); empty when it
// cannot be read. These are the kernel's own files, not the user's, so they
// are read directly rather than through the file-system seam above this
// layer; non-blocking, so a strange mount cannot stall the caller.
std::string ReadSystemFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text(4096, '\0');
    ssize_t got;
    do {
        got = ::read(fd, text.data(), text.size());
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

// A quota of quota microseconds per period as whole CPUs, rounded up;
// 0 when there is no quota.
unsigned QuotaCpus(long long quota, long long period) {
    if (quota <= 0 || period <= 0) return 0;
    long long cpus = (quota + period - 1) / period;
    return static_cast<unsigned>(std::clamp<long long>(cpus, 1, 1 << 20));
}

// The CPU quota set in one cgroup folder; 0 when none is set. v2 keeps
// "max 100000" or "150000 100000" in cpu.max, v1 the two numbers in their own
// files (-1 quota: none).
unsigned QuotaIn(const CgroupFolder& folder) {
    if (folder.unified) {
        std::string text = ReadSystemFile(folder.path + "/cpu.max");
        if (text.empty() || text.compare(0, 3, "max") == 0) return 0;
        char* end = nullptr;
        long long quota = std::strtoll(text.c_str(), &end, 10);
        long long period = end ? std::strtoll(end, nullptr, 10) : 0;
        return QuotaCpus(quota, period);
    }
    std::string quota = ReadSystemFile(folder.path + "/cpu.cfs_quota_us");
    std::string period = ReadSystemFile(folder.path + "/cpu.cfs_period_us");
    if (quota.empty() || period.empty()) return 0;
    return QuotaCpus(std::strtoll(quota.c_str(), nullptr, 10),
                     std::strtoll(period.c_str(), nullptr, 10));
}

unsigned AffinityCpus() {
    for (int size = 1024; size <= (1 << 16); size *= 2) {
        cpu_set_t* set = CPU_ALLOC(static_cast<unsigned>(size));
        if (!set) break;
        std::size_t bytes = CPU_ALLOC_SIZE(static_cast<unsigned>(size));
        int got = ::sched_getaffinity(0, bytes, set);
        int count = got == 0 ? CPU_COUNT_S(bytes, set) : 0;
        CPU_FREE(set);
        if (got == 0) return count > 0 ? static_cast<unsigned>(count) : 1;
        if (errno != EINVAL) break;
    }
    long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1;
}

} // namespace

unsigned UsableCpus(const std::string& cgroupRoot, const std::string& selfCgroup) {
    unsigned cpus = AffinityCpus();
    for (const CgroupFolder& folder :
         CgroupFolders(ReadSystemFile(selfCgroup), cgroupRoot, "cpu")) {
        unsigned quota = QuotaIn(folder);
        if (quota != 0 && quota < cpus) cpus = quota;
    }
    return std::max(cpus, 1u);
}

WorkerPool::WorkerPool(unsigned threads) {
    unsigned extra = threads > 1 ? threads - 1 : 0;
    workers.reserve(extra);
    for (unsigned i = 0; i < extra; ++i) workers.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    queued.notify_all();
    for (std::thread& worker : workers) worker.join();
}

void WorkerPool::Post(std::function<void()> task) {
    if (workers.empty()) {
        task();
        return;
    }
    {
        std::lock_guard<std::mutex> hold(lock);
        tasks.push_back(std::move(task));
    }
    queued.notify_one();
}

bool WorkerPool::RunOne() {
    std::function<void()> task;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (tasks.empty()) return false;
        task = std::move(tasks.front());
        tasks.pop_front();
    }
    task();
    return true;
}

void WorkerPool::WorkerLoop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> hold(lock);
            queued.wait(hold, [this] { return stopping || !tasks.empty(); });
            // Queued work is finished before the pool goes: its owners wait.
            if (tasks.empty()) return;
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        task();
    }
}

void WorkerPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (count == 0) return;
    struct Shared {
        std::atomic<std::size_t> next{0};
        std::mutex lock;
        std::condition_variable ended;
        std::size_t running = 0;
        std::exception_ptr failure;
    } shared;
    auto work = [&shared, &task, count] {
        for (std::size_t i; (i = shared.next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            try {
                task(i);
            } catch (...) {
                std::lock_guard<std::mutex> hold(shared.lock);
                if (!shared.failure) shared.failure = std::current_exception();
            }
        }
    };
    std::size_t helpers = std::min<std::size_t>(workers.size(), count - 1);
    shared.running = helpers;
    for (std::size_t h = 0; h < helpers; ++h) {
        Post([&shared, &work] {
            work();
            std::lock_guard<std::mutex> hold(shared.lock);
            if (--shared.running == 0) shared.ended.notify_all();
        });
    }
    work();
    // Helpers still queued behind other work are run here rather than
    // waited for, so nested calls cannot deadlock.
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(shared.lock);
            if (shared.running == 0) break;
        }
        if (RunOne()) continue;
        // Nothing queued: every helper of this call has started, so the
        // last one to end wakes us.
        std::unique_lock<std::mutex> hold(shared.lock);
        shared.ended.wait(hold, [&shared] { return shared.running == 0; });
    }
    if (shared.failure) std::rethrow_exception(shared.failure);
}

TaskGroup::TaskGroup(WorkerPool& workerPool) : pool(workerPool) {}

TaskGroup::~TaskGroup() {
    try {
        Wait();
    } catch (...) {
        // A failure nobody asked for is dropped with the group.
    }
}

void TaskGroup::Run(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> hold(lock);
        ++pending;
    }
    pool.Post([this, job = std::move(task)] {
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        Finished(failure);
    });
}

void TaskGroup::Finished(std::exception_ptr failure) {
    std::lock_guard<std::mutex> hold(lock);
    if (failure && !firstFailure) firstFailure = failure;
    if (--pending == 0) done.notify_all();
}

bool TaskGroup::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> hold(lock);
    return done.wait_for(hold, limit, [this] { return pending == 0; });
}

void TaskGroup::Wait() {
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(lock);
            if (pending == 0) break;
        }
        if (pool.RunOne()) continue;
        std::unique_lock<std::mutex> hold(lock);
        done.wait(hold, [this] { return pending == 0; });
    }
    std::exception_ptr failure;
    {
        std::lock_guard<std::mutex> hold(lock);
        failure = std::exchange(firstFailure, nullptr);
    }
    if (failure) std::rethrow_exception(failure);
}

namespace {

std::mutex programPoolLock;
// Never destroyed at exit: a worker may be stuck in a read that never
// returns (a hung mount), and joining it would keep the program from ending.
// The pointer stays reachable, so no leak checker counts it.
WorkerPool* programPool = nullptr;
unsigned programPoolLimit = 0;

} // namespace

WorkerPool& Workers() {
    std::lock_guard<std::mutex> hold(programPoolLock);
    if (!programPool) {
        unsigned threads = UsableCpus();
        if (programPoolLimit != 0) threads = std::min(threads, programPoolLimit);
        programPool = new WorkerPool(threads);
    }
    return *programPool;
}

void SetWorkerLimit(unsigned threads) {
    std::lock_guard<std::mutex> hold(programPoolLock);
    if (threads == programPoolLimit) return;
    programPoolLimit = threads;
    delete programPool;
    programPool = nullptr;
}

} // namespace tarquel
