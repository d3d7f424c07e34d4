// The line-end scan shared by file loading and SplitLines. A piece of text is
// cut into complete lines; the text after the last line end is left as the
// unfinished remainder for the caller to carry into the next piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarquel {

// Results of a scan (the values of SplitLines).
enum SplitResult : int {
    SplitOk = 0,
    SplitLineTooLong = 1,
    SplitTooManyLines = 2,
    SplitOutOfMemory = 3,
};

// The first CR or LF in [p, end), or end.
inline const char* FindCrOrLf(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (mask) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    for (; p < end; ++p)
        if (*p == '\r' || *p == '\n') return p;
    return end;
}

// Cuts [data, data + size) into lines and hands each to emit(start, length),
// which returns SplitOk or the result to stop with. Lines longer than
// maxLength stop the scan with SplitLineTooLong.
//
// Default mode: CR, LF and CR LF each end a line. crlfOnly: only CR LF does.
// Unless atEnd, a CR that is the last byte is not taken as a line end yet: it
// may be the first half of a CR LF pair that the next piece completes, so it
// stays in the remainder. With atEnd it ends the line (default mode) or is
// text (crlfOnly).
//
// remainder receives the offset of the unfinished last line; the remainder's
// text (without a held-back CR) longer than maxLength is SplitLineTooLong.
template <class Emit>
int ScanLines(const char* data, size_t size, bool crlfOnly, bool atEnd, size_t maxLength,
              size_t& remainder, Emit&& emit) {
    const char* end = data + size;
    const char* start = data;
    size_t held = 0; // a trailing CR kept for the next piece
    if (!crlfOnly) {
        for (;;) {
            const char* q = FindCrOrLf(start, end);
            if (q == end) break;
            if (*q == '\r' && q + 1 == end && !atEnd) {
                held = 1;
                break;
            }
            size_t length = static_cast<size_t>(q - start);
            if (length > maxLength) return SplitLineTooLong;
            if (int r = emit(start, length)) return r;
            start = q + 1;
            if (*q == '\r' && start < end && *start == '\n') ++start;
        }
    } else {
        const char* search = start;
        for (;;) {
            auto* q = static_cast<const char*>(
                std::memchr(search, '\n', static_cast<size_t>(end - search)));
            if (!q) break;
            if (q > start && q[-1] == '\r') {
                size_t length = static_cast<size_t>(q - 1 - start);
                if (length > maxLength) return SplitLineTooLong;
                if (int r = emit(start, length)) return r;
                start = q + 1;
            }
            search = q + 1;
        }
        if (!atEnd && end > start && end[-1] == '\r') held = 1;
    }
    remainder = static_cast<size_t>(start - data);
    if (static_cast<size_t>(end - start) - held > maxLength) return SplitLineTooLong;
    return SplitOk;
}

} // namespace tarquel
