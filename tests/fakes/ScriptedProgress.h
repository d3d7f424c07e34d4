// Progress for tests: counts the steps and answers "Abbruch" from the
// cancelAt-th step on (0: never), so a test can stop a long operation at a
// chosen point and check what it kept.
#pragma once

#include "base/Progress.h"

#include <cstdint>

namespace tarquel {

class ScriptedProgress final : public Progress {
public:
    explicit ScriptedProgress(int64_t cancelAt = 0) : cancelAt(cancelAt) {}
    bool Step(int64_t done, int64_t total) override {
        ++steps;
        lastDone = done;
        lastTotal = total;
        return cancelAt == 0 || steps < cancelAt;
    }
    int64_t cancelAt;
    int64_t steps = 0;
    int64_t lastDone = 0;
    int64_t lastTotal = 0;
};

} // namespace tarquel
