/*
 * Runs one search on a detached thread while the caller polls, cancels or takes its result. The
 * thread shares ownership of State, so the job can be destroyed mid-search without joining it.
 * Take before the end yields only what was merged so far.
 */
#include "grep/GrepJob.h"

#include "text/LineStore.h"

#include <atomic>
#include <thread>

namespace tarquel {

// Shared by the caller and the search thread: whichever lets go last frees it.
struct GrepJob::State {
    State(const GrepSettings& s, const TextFileOptions& options)
        : settings(s), engine(settings, counters, options) {
        engine.KeepNamesIn(&names);
    }
    // The engine keeps references to settings and counters, so both must be declared before it.
    GrepSettings settings;
    GrepCounters counters;
    GrepEngine engine;
    std::unique_ptr<LineStore> store = std::make_unique<LineStore>(100, 100);
    HitStore hits;
    RealNames names;
    GrepOutcome outcome;
    std::atomic<bool> finished{false};
    bool started = false;
};

GrepJob::GrepJob(const GrepSettings& settings, const TextFileOptions& fileOptions)
    : state(std::make_shared<State>(settings, fileOptions)) {}

GrepJob::~GrepJob() {
    if (state->started && !state->finished.load(std::memory_order_acquire)) {
        state->counters.Cancel();
        (void)state->engine.Abandon();
    }
}

void GrepJob::Start(WorkerPool& pool) {
    state->started = true;
    LineStore* store = state->store.get();
    HitStore* hits = &state->hits;
    // pool is captured by reference and must outlive the search, even after the job is gone.
    std::thread([job = state, store, hits, &pool] {
        GrepOutcome outcome = job->engine.Run(*store, *hits, pool);
        job->outcome = outcome;
        // Released last, so whoever acquires true also sees the outcome.
        job->finished.store(true, std::memory_order_release);
    }).detach();
}

bool GrepJob::Finished() const {
    return state->finished.load(std::memory_order_acquire);
}

GrepCounters& GrepJob::Counters() {
    return state->counters;
}

void GrepJob::Cancel() {
    state->counters.Cancel();
}

GrepOutcome GrepJob::Take(std::unique_ptr<LineStore>& store, HitStore& hits, RealNames& names) {
    // A job never started gives the default outcome: GrepNoFiles with zero counts.
    GrepOutcome outcome = Finished() || !state->started ? state->outcome : state->engine.Abandon();
    // After Abandon the search no longer touches the result.
    store = std::move(state->store);
    hits = std::move(state->hits);
    names = std::move(state->names);
    state->store = std::make_unique<LineStore>(1, 1);
    return outcome;
}

} // namespace tarquel
