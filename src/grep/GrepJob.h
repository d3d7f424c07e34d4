// A global search that runs away from the calling (GUI) thread: on a thread
// of its own that walks the folders and shares the file searches with the
// pool's workers, so that no read, however long it blocks, holds up the
// window. The caller polls Finished and the counters behind its progress
// window; Cancel stops the search within one chunk read of every thread.
// A search stuck in a read that never returns (a hung mount) is given up by
// Take: the result is what was merged, the stuck file gets the access line,
// and the stuck thread ends on its own, owning everything it still uses.
#pragma once

#include "grep/GrepEngine.h"
#include "grep/GrepLines.h"
#include "grep/GrepMonitor.h"
#include "grep/HitStore.h"
#include "settings/GrepSettings.h"
#include "text/LoadStatus.h"

#include <memory>

namespace tarquel {

class LineStore;
class WorkerPool;

class GrepJob {
public:
    GrepJob(const GrepSettings& settings, const TextFileOptions& fileOptions);
    ~GrepJob();
    GrepJob(const GrepJob&) = delete;
    GrepJob& operator=(const GrepJob&) = delete;

    // Starts the search; pool must outlive it (the program's pool does).
    void Start(WorkerPool& pool);
    bool Finished() const;
    GrepCounters& Counters();
    void Cancel();
    // The result: once Finished, the search's; before, what was merged
    // (the search is given up). Call once.
    GrepOutcome Take(std::unique_ptr<LineStore>& store, HitStore& hits, RealNames& names);

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace tarquel
