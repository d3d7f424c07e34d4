// The local time, behind a seam so that the date and time commands can be
// tested with a fixed clock.
#pragma once

namespace tarquel {

struct LocalTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
};

// The clock in use: the system's unless a test installed another.
const Clock& CurrentClock();
// Installs clock (not owned); nullptr restores the system's.
void SetClock(const Clock* clock);

} // namespace tarquel
