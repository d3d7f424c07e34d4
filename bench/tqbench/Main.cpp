// tqbench: runs the editor's own core operations from the command line, so
// that whole-process benchmarks can time them against other programs.
#include "BenchCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tarquel::bench {

namespace {

struct Command {
    const char* name;
    const char* usage;
    BenchCommandRun run;
};

// The list is a function-local static, built at its first use, so the registration objects of
// other source files can add to it during static initialization, whatever order those files come
// in.
std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

} // namespace

BenchCommandRegistration::BenchCommandRegistration(const char* name, const char* usage,
                                                   BenchCommandRun run) {
    Commands().push_back({name, usage, run});
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Takes the first "--threads N" out of argv, so that the command's own parsing never meets it, and
// makes the pool. N = 0 or no option gives UsableCpus() threads; on false the pool is not set.
bool TakeThreads(int& argc, char** argv, std::unique_ptr<WorkerPool>& pool) {
    unsigned threads = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--threads") != 0) continue;
        char* end = nullptr;
        long n = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
        if (n < 0 || n > 4096 || !end || *end != '\0') {
            std::fprintf(stderr, "--threads wants a number of threads (0: all)\n");
            return false;
        }
        threads = static_cast<unsigned>(n);
        // Closes the gap: {sort, --threads, 4, F, O} with argc 5 becomes {sort, F, O} with argc 3.
        for (int k = i; k + 2 < argc; ++k) argv[k] = argv[k + 2];
        argc -= 2;
        break;
    }
    pool = std::make_unique<WorkerPool>(threads != 0 ? threads : UsableCpus());
    return true;
}

} // namespace tarquel::bench

int main(int argc, char** argv) {
    using namespace tarquel::bench;
    if (argc >= 2) {
        // The handler gets argv shifted by one, so its argv[0] is the command's name and argv[1]
        // its first operand.
        for (const auto& c : Commands())
            if (std::strcmp(c.name, argv[1]) == 0) return c.run(argc - 1, argv + 1);
    }
    std::fprintf(stderr, "usage:\n");
    for (const auto& c : Commands()) std::fprintf(stderr, "  tqbench %s %s\n", c.name, c.usage);
    return 2;
}
