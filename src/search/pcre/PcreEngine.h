// The expression engine on the 8-bit PCRE2 library: byte subjects without
// UTF mode (our lines are code-page bytes), JIT-compiled where the platform
// has it, with limits on backtracking, nesting depth and heap memory so that
// no expression can hang the program or take unbounded memory.
#pragma once

#include "base/RegexEngine.h"

#include <cstdint>

namespace tarquel {

struct PcreLimits {
    uint32_t match = 5'000'000; // backtracking steps per run of one buffer
    uint32_t depth = 100'000;   // nesting of backtracking (interpreter only)
    uint32_t heapKiB = 65'536;  // heap memory of one match
};

class PcreEngine final : public RegexEngine {
public:
    explicit PcreEngine(PcreLimits limits = {}) : limits(limits) {}
    RegexCompileResult Compile(std::string_view pattern, const RegexFlags& flags) const override;

private:
    PcreLimits limits;
};

} // namespace tarquel
