// A place in a text document: a line (from 0) and a byte column in it (from
// 0). The column may lie beyond the line's end only while free caret movement
// is on.
#pragma once

#include <compare>
#include <cstdint>

namespace tarquel {

struct TextPosition {
    int32_t line = 0;
    int column = 0;

    auto operator<=>(const TextPosition&) const = default;
    bool operator==(const TextPosition&) const = default;
};

// The position of an unset bookmark.
inline constexpr TextPosition NoPosition{-1, -1};

} // namespace tarquel
