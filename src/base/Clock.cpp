/*
 * Supplies the local time from the system, or from the clock that SetClock installed; CurrentClock
 * looks the pointer up anew on each call.
 */
#include "base/Clock.h"

#include <ctime>

namespace tarquel {

namespace {

class SystemClock final : public Clock {
public:
    LocalTime Now() const override {
        std::time_t now = std::time(nullptr);
        std::tm parts{};
        localtime_r(&now, &parts);
        // The C library counts years from 1900 and months from 0.
        return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min};
    }
};

const Clock*& InstalledClock() {
    static const Clock* installed = nullptr;
    return installed;
}

} // namespace

const Clock& CurrentClock() {
    static SystemClock system;
    const Clock* installed = InstalledClock();
    return installed ? *installed : system;
}

void SetClock(const Clock* clock) {
    InstalledClock() = clock;
}

} // namespace tarquel
