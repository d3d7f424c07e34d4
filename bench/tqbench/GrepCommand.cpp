// tqbench grep DIR PATTERN [SPECS] [--case] [--words] [--names] [--regex] [--print]:
// the global search engine without windows, over DIR with its subdirectories.
// Prints files=N hits=M seconds=T (and with --print the result lines first).
#include "BenchCommand.h"

#include "grep/GrepEngine.h"
#include "grep/GrepMonitor.h"
#include "text/LineStore.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace tarquel::bench {
namespace {

// Turns the command line into search settings, runs one search into a line store and a hit store,
// and prints the counts and the time. Switches may stand anywhere, since positional arguments are
// told apart only by their order. The registration object at the end ties the function to its
// command name during static initialisation.
int Grep(int argc, char** argv) {
    GrepSettings settings;
    settings.subdirectories = true;
    settings.fileSpecs = "*.*";
    bool print = false;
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
            // A fourth positional argument sets -1, which matches no branch above, so it stays
            // through later arguments and the check below rejects it together with too few.
            positional = -1;
        }
    }
    if (positional < 2) {
        std::fprintf(stderr, "usage: tqbench grep DIR PATTERN [SPECS] [--case] [--words] [--names] "
                             "[--regex] [--print]\n");
        return 2;
    }
    GrepMonitor quiet;
    GrepEngine engine(settings, quiet);
    LineStore result(1000, 1000);
    HitStore hits;
    // The clock starts after the engine and stores are built and stops before printing, so only
    // the search is timed.
    double start = Now();
    GrepOutcome outcome = engine.Run(result, hits);
    double seconds = Now() - start;
    if (print) {
        for (int32_t n = 0; n < result.LineCount(); ++n) {
            std::string_view line = result.GetLine(n);
            // Written by length, because a string_view need not end in a null character.
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        }
    }
    std::printf("files=%d hits=%d seconds=%.3f\n", outcome.fileCount, outcome.hitCount, seconds);
    // A search without hits also returns 0; 2 is kept for wrong usage.
    return 0;
}

BenchCommandRegistration
    grepCommand("grep", "DIR PATTERN [SPECS] [--case] [--words] [--names] [--regex] [--print]",
                Grep);

} // namespace
} // namespace tarquel::bench
