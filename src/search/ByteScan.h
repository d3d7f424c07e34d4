// The inner loops of the plain searchers: finding a pattern in a window of
// bytes, exactly or without regard to case, forwards or backwards. Each scan
// looks for the pattern's rarest byte (in both cases when folding) with a
// vectorised loop and compares the rest only at a candidate, so a scan over
// a line costs little more than reading it. Nothing here allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarquel {

class ByteScan {
public:
    ByteScan() = default;
    // fold: the 256-entry table of CaseFolding (null: bytes must be equal).
    ByteScan(std::string_view pattern, const unsigned char* fold);

    size_t PatternLength() const { return pattern.size(); }
    // The first hit that starts in from..to-P (forwards: the window
    // [from, to)); npos when there is none.
    size_t Forward(const char* data, size_t from, size_t to) const;
    // The last hit that ends before to and starts at from or later (the
    // window [from, to)), reported by its first byte; npos when none.
    size_t Backward(const char* data, size_t from, size_t to) const;

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    bool Equal(const char* at) const;
    // The first / last offset in [from, to) holding one of the anchor bytes.
    size_t FindAnchor(const char* data, size_t from, size_t to) const;
    size_t FindAnchorBack(const char* data, size_t from, size_t to) const;

    std::string_view pattern;
    const unsigned char* fold = nullptr;
    size_t anchor = 0;        // index of the rarest byte in the pattern
    unsigned char first = 0;  // the anchor byte ...
    unsigned char second = 0; // ... and its other case (== first when it has none)
    bool manyForms = false;   // more than two bytes fold to the anchor: plain loop
};

} // namespace tarquel
