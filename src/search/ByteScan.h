// The inner loops of the plain searchers: finding a pattern in a window of
// bytes, exactly or without regard to case, forwards or backwards. A scan
// tests sixteen candidate starts at once for the pattern's two rarest bytes
// (in both cases when folding) and compares the whole pattern only where
// both match, so a scan over a line costs little more than reading it.
// Long windows go 32 candidates at a time where the processor has AVX2
// (chosen once at run time). Nothing here allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarquel {

class ByteScan {
public:
    ByteScan() = default;
    // fold: the 256-entry table of CaseFolding (null: bytes must be equal).
    // The pattern must outlive the scan.
    ByteScan(std::string_view pattern, const unsigned char* fold);

    size_t PatternLength() const { return pattern.size(); }
    // The first hit that lies inside the window [from, to), by its first
    // byte; npos when there is none.
    size_t Forward(const char* data, size_t from, size_t to) const;
    // The last hit inside the window [from, to), by its first byte; npos.
    size_t Backward(const char* data, size_t from, size_t to) const;

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    struct Anchor {
        size_t offset = 0;     // position in the pattern
        unsigned char one = 0; // the byte ...
        unsigned char two = 0; // ... and its other case (== one when it has none)
    };
    bool Equal(const char* at) const;
    bool Candidate(const char* at) const;
    // Tests the candidates from s on in blocks of 32 while a whole block
    // fits before last; the hit, or npos with s at the first untested one.
    size_t ForwardWide(const char* data, size_t& s, size_t last) const;

    std::string_view pattern;
    const unsigned char* fold = nullptr;
    Anchor rare;            // the rarest byte of the pattern
    Anchor next;            // the second rarest (the same when the pattern has one byte)
    bool manyForms = false; // a byte with more than two case forms: no vector loop
#if defined(__SSE2__)
    // The two anchors' bytes in every lane.
    __m128i rareOne{}, rareTwo{}, nextOne{}, nextTwo{};
#endif
};

} // namespace tarquel
