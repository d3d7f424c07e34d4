// tqbench grep DIR PATTERN [SPECS] [--case] [--words] [--names] [--regex]
// [--threads N] [--print]: the global search engine without windows, over
// DIR with its subdirectories, on a pool of N threads (default: the CPUs
// the process may use). Prints files=N hits=M threads=T seconds=S (and with
// --print the result lines first).
#include "BenchCommand.h"

#include "base/WorkerPool.h"
#include "grep/GrepEngine.h"
#include "grep/GrepMonitor.h"
#include "search/RegexModule.h"
#include "text/LineStore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace tarquel::bench {
namespace {

constexpr const char* Usage = "DIR PATTERN [SPECS] [--case] [--words] [--names] [--regex] "
                              "[--threads N] [--print]";

int Grep(int argc, char** argv) {
    GrepSettings settings;
    settings.subdirectories = true;
    settings.fileSpecs = "*.*";
    bool print = false;
    unsigned threads = 0;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--case") == 0) {
            settings.matchCase = true;
        } else if (std::strcmp(a, "--words") == 0) {
            settings.wholeWords = true;
        } else if (std::strcmp(a, "--names") == 0) {
            settings.namesOnly = true;
        } else if (std::strcmp(a, "--regex") == 0) {
            settings.regularExpressions = true;
        } else if (std::strcmp(a, "--threads") == 0 && i + 1 < argc) {
            threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(a, "--print") == 0) {
            print = true;
        } else if (positional == 0) {
            settings.searchDirectories = {a};
            ++positional;
        } else if (positional == 1) {
            settings.searchText = a;
            ++positional;
        } else if (positional == 2) {
            settings.fileSpecs = a;
            ++positional;
        } else {
            positional = -1;
        }
    }
    if (positional < 2) {
        std::fprintf(stderr, "usage: tqbench grep %s\n", Usage);
        return 2;
    }
    // The program loads its expression module at start; so does this.
    if (settings.regularExpressions && !LoadRegexModule(ProgramFolder())) {
        std::fprintf(stderr, "the expression module %s is missing\n", RegexModuleName);
        return 1;
    }
    std::unique_ptr<WorkerPool> own;
    if (threads > 0) own = std::make_unique<WorkerPool>(threads);
    WorkerPool& pool = own ? *own : Workers();
    GrepMonitor quiet;
    GrepEngine engine(settings, quiet);
    LineStore result(1000, 1000);
    HitStore hits;
    double start = Now();
    GrepOutcome outcome = engine.Run(result, hits, pool);
    double seconds = Now() - start;
    if (print) {
        for (int32_t n = 0; n < result.LineCount(); ++n) {
            std::string_view line = result.GetLine(n);
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        }
    }
    std::printf("files=%d hits=%d threads=%u seconds=%.3f\n", outcome.fileCount, outcome.hitCount,
                pool.Threads(), seconds);
    return 0;
}

BenchCommandRegistration grepCommand("grep", Usage, Grep);

} // namespace
} // namespace tarquel::bench
