// The seam through which long operations (replace all, the global search,
// printing, the installer's copy, a long load) report how far they are and
// learn whether the user pressed "Abbruch". The Qt side shows a bar or a
// status-line text and processes pending events inside Step, so the program
// stays responsive on one thread; tests use a scripted fake.
#pragma once

#include <cstdint>

namespace tarquel {

class Progress {
public:
    virtual ~Progress() = default;
    // Called between steps of the operation: done of total units (bytes,
    // files, lines; total 0 when unknown). False when the user asked to stop;
    // the caller then ends as soon as it can, keeping what it has done.
    // Callers may call it often: an implementation throttles its own drawing.
    [[nodiscard]] virtual bool Step(int64_t done, int64_t total) = 0;
};

// Progress that is never shown and never stops (command-line tools, tests).
class NoProgress final : public Progress {
public:
    bool Step(int64_t, int64_t) override { return true; }
};

} // namespace tarquel
