// The hit ranges of the result document, one entry per result line: for a hit
// line the columns of each hit (start inclusive, end exclusive, counted in the
// result line), for every other line an empty entry. The result window
// colours hits by it while it has exactly one entry per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarquel {

struct HitRange {
    int32_t start = 0;
    int32_t end = 0; // exclusive
    bool operator==(const HitRange&) const = default;
};

using HitStore = std::vector<std::vector<HitRange>>;

// A result line holds at most this many ranges.
inline constexpr size_t MaxHitRangesPerLine = 16000;

} // namespace tarquel
