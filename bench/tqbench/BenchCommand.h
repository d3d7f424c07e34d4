// Commands of the tqbench tool. Each command file registers its commands with
// a static BenchCommandRegistration; Main.cpp dispatches on the first
// argument. A command prints one line of key=value results and returns the
// process exit code.
#pragma once

#include <string>

namespace tarquel::bench {

using BenchCommandRun = int (*)(int argc, char** argv); // argv[0] is the command name

struct BenchCommandRegistration {
    BenchCommandRegistration(const char* name, const char* usage, BenchCommandRun run);
};

// Seconds on a monotonic clock.
double Now();

} // namespace tarquel::bench
