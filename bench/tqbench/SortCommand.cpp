// tqbench sort: a text file loaded, every line sorted as "Sortieren" sorts
// whole lines, and saved with LF line ends (as sort(1) writes them). Prints
// the sort's own seconds and those of the load and the save beside them.
#include "BenchCommand.h"

#include "base/Progress.h"
#include "text/LineSort.h"
#include "text/LineSource.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"
#include "text/TextSave.h"

#include <cstdio>
#include <cstring>

namespace tarquel::bench {

namespace {

int Sort(int argc, char** argv) {
    std::unique_ptr<WorkerPool> pool;
    if (!TakeThreads(argc, argv, pool)) return 2;
    LineOrder order;
    bool usage = argc < 3;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--descending") == 0)
            order.descending = true;
        else if (std::strcmp(argv[i], "--case") == 0)
            order.matchCase = true;
        else
            usage = true;
    }
    if (usage) {
        std::fprintf(stderr,
                     "usage: tqbench sort FILE OUT [--descending] [--case] [--threads N]\n");
        return 2;
    }
    const double loadStart = Now();
    LineStore store(argv[1]);
    const double loaded = Now() - loadStart;
    if (CurrentLoadStatus() != LoadStatus::Ok) {
        std::printf("status=%d seconds=0\n", static_cast<int>(CurrentLoadStatus()));
        return 1;
    }
    // A file that ends with a line end has an empty last line in the store:
    // it ends the file rather than being a line of its own, as for sort(1).
    int32_t last = store.LineCount() - 1;
    if (last > 0 && store.LineLength(last) == 0) --last;
    double start = Now();
    NoProgress quiet;
    bool sorted = last < 1 || SortItems(store, 0, last, order, *pool, quiet) == SortOutcome::Sorted;
    double seconds = Now() - start;
    if (!sorted) {
        std::printf("status=nomemory seconds=%.3f\n", seconds);
        return 1;
    }
    SaveOptions options;
    options.lineEndKind = 1;
    StoreLineSource lines(store);
    const double saveStart = Now();
    SaveResult result = SaveLines(argv[2], lines, options);
    const double saved = Now() - saveStart;
    std::printf("lines=%d threads=%u seconds=%.3f load=%.3f save=%.3f\n", store.LineCount(),
                pool->Threads(), seconds, loaded, saved);
    return result.Succeeded() ? 0 : 1;
}

BenchCommandRegistration sortCommand("sort", "FILE OUT [--descending] [--case] [--threads N]",
                                     Sort);

} // namespace

} // namespace tarquel::bench
