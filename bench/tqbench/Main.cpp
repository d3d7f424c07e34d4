// tqbench: runs the editor's own core operations from the command line, so
// that whole-process benchmarks can time them against other programs.
#include "BenchCommand.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tarquel::bench {

namespace {

struct Command {
    const char* name;
    const char* usage;
    BenchCommandRun run;
};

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

} // namespace tarquel::bench

int main(int argc, char** argv) {
    using namespace tarquel::bench;
    if (argc >= 2) {
        for (const auto& c : Commands())
            if (std::strcmp(c.name, argv[1]) == 0) return c.run(argc - 1, argv + 1);
    }
    std::fprintf(stderr, "usage:\n");
    for (const auto& c : Commands()) std::fprintf(stderr, "  tqbench %s %s\n", c.name, c.usage);
    return 2;
}
