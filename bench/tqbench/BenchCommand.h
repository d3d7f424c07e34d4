// Commands of the tqbench tool. Each command file registers its commands with
// a static BenchCommandRegistration; Main.cpp dispatches on the first
// argument. A command prints one line of key=value results and returns the
// process exit code.
#pragma once

#include "base/WorkerPool.h"

#include <memory>
#include <string>

namespace tarquel::bench {

using BenchCommandRun = int (*)(int argc, char** argv); // argv[0] is the command name

struct BenchCommandRegistration {
    BenchCommandRegistration(const char* name, const char* usage, BenchCommandRun run);
};

// Seconds on a monotonic clock.
double Now();

// Takes "--threads N" out of argv (argc shrinks) and makes the pool a
// command runs on: N threads, the calling one included, or as many as the
// process may use when the option is missing or N is 0. False (and a
// message) when N is not a number.
bool TakeThreads(int& argc, char** argv, std::unique_ptr<WorkerPool>& pool);

} // namespace tarquel::bench
