// tqbench load / save: a text file loaded and saved exactly as the editor
// does it.
#include "BenchCommand.h"

#include "text/LineSource.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"
#include "text/TextSave.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarquel::bench {

namespace {

// Options: --crlf-only (the "D_FL" line ends) and --no-utf8 (the load
// without the UTF-8 detection, to measure what detection costs).
int Load(int argc, char** argv) {
    bool crlfOnly = false;
    bool detect = true;
    // main passes argc - 1 and argv + 1, so argv[0] is the command name "load", argv[1] the file,
    // and the options start at index 2.
    bool ok = argc >= 2;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--crlf-only") == 0)
            crlfOnly = true;
        else if (std::strcmp(argv[i], "--no-utf8") == 0)
            detect = false;
        else
            ok = false;
    }
    // Exit code 2 stands for wrong usage, as in main; 1 means that the load failed and 0 that it
    // went well.
    if (!ok) {
        std::fprintf(stderr, "usage: tqbench load FILE [--crlf-only] [--no-utf8]\n");
        return 2;
    }
    TextFileOptions options;
    options.crlfOnly = crlfOnly;
    options.detectUtf8 = detect;
    // Only the constructor of the store runs between the two clock readings, so option parsing and
    // printing don't count.
    double start = Now();
    LineStore store(argv[1], options);
    double seconds = Now() - start;
    // A constructor returns nothing, so the outcome of the load is fetched separately, straight
    // after it.
    LoadStatus status = CurrentLoadStatus();
    std::printf("status=%d lines=%d longest=%d utf8=%d seconds=%.3f\n", static_cast<int>(status),
                store.LineCount(), store.longestLine(), store.LoadedAsUtf8() ? 1 : 0, seconds);
    return status == LoadStatus::Ok ? 0 : 1;
}

int Save(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tqbench save FILE OUT KIND\n");
        return 2;
    }
    // The load comes before the clock starts: the time printed below is that of the save alone.
    LineStore store(argv[1]);
    if (CurrentLoadStatus() != LoadStatus::Ok) {
        std::printf("status=%d seconds=0\n", static_cast<int>(CurrentLoadStatus()));
        return 1;
    }
    SaveOptions options;
    // atoi gives 0 for text that is no number, and the result is passed on without a range check
    // here.
    options.lineEndKind = std::atoi(argv[3]);
    double start = Now();
    StoreLineSource lines(store);
    SaveResult result = SaveLines(argv[2], lines, options);
    double seconds = Now() - start;
    std::printf("status=%d seconds=%.3f\n", static_cast<int>(result.status), seconds);
    return result.Succeeded() ? 0 : 1;
}

// These objects are built before main runs, and their constructor adds the command to the table
// that main searches. Without them the functions could not be reached.
BenchCommandRegistration loadCommand("load", "FILE [--crlf-only] [--no-utf8]", Load);
BenchCommandRegistration saveCommand("save", "FILE OUT KIND", Save);

} // namespace

} // namespace tarquel::bench
