// What the global search reports while it runs: files listed, hits found,
// files searched. The search calls it from each of its threads at once, so
// an implementation counts without waiting; KeepGoing is asked before every
// file and every chunk read and is false once the user pressed "Abbruch".
#pragma once

#include <atomic>
#include <cstdint>

namespace tarquel {

class GrepMonitor {
public:
    virtual ~GrepMonitor() = default;
    virtual void FileListed() {}
    virtual void HitFound() {}
    // searched of listed files are done.
    virtual void FilesSearched(int64_t searched, int64_t listed) { (void)searched, (void)listed; }
    [[nodiscard]] virtual bool KeepGoing() { return true; }
};

// The counters a progress window shows, read from another thread than the
// search's; Cancel stops the search at its next file or chunk.
class GrepCounters final : public GrepMonitor {
public:
    void FileListed() override { listed.fetch_add(1, std::memory_order_relaxed); }
    void HitFound() override { hits.fetch_add(1, std::memory_order_relaxed); }
    void FilesSearched(int64_t searchedNow, int64_t listedNow) override {
        // Threads finish files out of order: the count only grows.
        int64_t seen = searched.load(std::memory_order_relaxed);
        while (seen < searchedNow &&
               !searched.compare_exchange_weak(seen, searchedNow, std::memory_order_relaxed)) {
        }
        total.store(listedNow, std::memory_order_relaxed);
    }
    bool KeepGoing() override { return !cancelled.load(std::memory_order_relaxed); }

    void Cancel() { cancelled.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled.load(std::memory_order_relaxed); }
    int64_t Listed() const { return listed.load(std::memory_order_relaxed); }
    int64_t Hits() const { return hits.load(std::memory_order_relaxed); }
    int64_t Searched() const { return searched.load(std::memory_order_relaxed); }
    int64_t Total() const { return total.load(std::memory_order_relaxed); }

private:
    std::atomic<int64_t> listed{0};
    std::atomic<int64_t> hits{0};
    std::atomic<int64_t> searched{0};
    std::atomic<int64_t> total{0};
    std::atomic<bool> cancelled{false};
};

} // namespace tarquel
