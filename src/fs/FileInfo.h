// The facts about a file that the status line and the global search show:
// size, read-only state and the local date and time of the last change.
#pragma once

#include <cstdint>

namespace tarquel {

struct FileInfo {
    int16_t readOnly = 0; // 1 = we may not write the file
    int16_t year = 0;     // local time of the last change
    int16_t month = 0;    // 1..12
    int16_t day = 0;      // 1..31
    int16_t hour = 0;     // 0..23
    int16_t minute = 0;   // 0..59
    int64_t size = -1;    // bytes; -1 = no information
};

} // namespace tarquel
