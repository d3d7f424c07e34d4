// Maps a 64-bit scroll position (the lines of a hex window over a file of
// any size) onto a scroll bar whose values are ints. Ranges that fit are
// taken as they are; larger ones are scaled, so that the bar's first and last
// values still mean the first and the last position exactly.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace tarquel {

struct ScrollBarMapping {
    int64_t range = 0; // the largest position

    static constexpr int64_t BarMax = INT_MAX;

    bool Scaled() const { return range > BarMax; }
    int BarRange() const { return static_cast<int>(std::clamp<int64_t>(range, 0, BarMax)); }
    int ToBar(int64_t position) const {
        position = std::clamp<int64_t>(position, 0, std::max<int64_t>(0, range));
        if (!Scaled()) return static_cast<int>(position);
        if (position == range) return static_cast<int>(BarMax);
        // position * BarMax / range without overflow: range < 2^63, BarMax < 2^31.
        return static_cast<int>(static_cast<__int128>(position) * BarMax / range);
    }
    int64_t FromBar(int value) const {
        int64_t v = std::clamp<int64_t>(value, 0, BarRange());
        if (!Scaled()) return v;
        if (v == BarMax) return range;
        return static_cast<int64_t>(static_cast<__int128>(v) * range / BarMax);
    }
    // A page of the bar: at least one bar step.
    int BarPage(int64_t page) const {
        if (!Scaled()) return static_cast<int>(std::min<int64_t>(page, BarMax));
        return static_cast<int>(std::max<int64_t>(1, static_cast<__int128>(page) * BarMax / range));
    }
};

} // namespace tarquel
