#include "search/ByteScan.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TQ_SCAN_AVX2 1
#endif

namespace tarquel {
namespace {

// How common a byte is in ordinary (German and English) text; the scan
// anchors on the pattern bytes with the lowest rank, so that candidates are
// few. Letters by their frequency, blanks and line punctuation highest,
// everything else (digits, capitals, symbols, upper half) low.
int Rank(unsigned char c) {
    static const char order[] = "enisratdhulcgmobwfkzvpjyxq"; // most common first
    if (c == ' ') return 100;
    if (c >= 'a' && c <= 'z') {
        const char* at = std::strchr(order, c);
        return 90 - static_cast<int>(at - order);
    }
    if (c == ',' || c == '.' || c == '\t') return 50;
    if (c >= 'A' && c <= 'Z') return 40;
    if (c >= '0' && c <= '9') return 30;
    if (c < 0x80) return 20;
    return 10;
}

#if defined(__SSE2__)
// Bit k set when the byte at p + k is one or two.
inline unsigned MaskOf(const char* p, __m128i one, __m128i two) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, one), _mm_cmpeq_epi8(v, two))));
}
#endif

#if TQ_SCAN_AVX2
// Bit k set when the byte at p + k is one or two.
__attribute__((target("avx2"))) inline unsigned WideMaskOf(const char* p, __m256i one,
                                                           __m256i two) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    return static_cast<unsigned>(_mm256_movemask_epi8(
        _mm256_or_si256(_mm256_cmpeq_epi8(v, one), _mm256_cmpeq_epi8(v, two))));
}

// Asked once, on the first scan (not while static objects are made, when
// the processor's features may not have been read yet).
bool HaveAvx2() {
    static const bool have = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return have;
}
#endif

} // namespace

#if TQ_SCAN_AVX2
__attribute__((target("avx2"))) size_t ByteScan::ForwardWide(const char* data, size_t& s,
                                                             size_t last) const {
    const __m256i r1 = _mm256_set1_epi8(static_cast<char>(rare.one));
    const __m256i r2 = _mm256_set1_epi8(static_cast<char>(rare.two));
    const __m256i n1 = _mm256_set1_epi8(static_cast<char>(next.one));
    const __m256i n2 = _mm256_set1_epi8(static_cast<char>(next.two));
    const char* rareBytes = data + rare.offset;
    const char* nextBytes = data + next.offset;
    for (; s + 31 <= last; s += 32) {
        unsigned mask = WideMaskOf(rareBytes + s, r1, r2) & WideMaskOf(nextBytes + s, n1, n2);
        while (mask) {
            size_t at = s + static_cast<size_t>(__builtin_ctz(mask));
            if (Equal(data + at)) return at;
            mask &= mask - 1;
        }
    }
    return npos;
}
#else
size_t ByteScan::ForwardWide(const char*, size_t&, size_t) const {
    return npos;
}
#endif

ByteScan::ByteScan(std::string_view text, const unsigned char* table) : pattern(text), fold(table) {
    if (pattern.empty()) return;
    auto key = [&](size_t i) {
        auto c = static_cast<unsigned char>(pattern[i]);
        return Rank(fold ? fold[c] : c);
    };
    size_t best = 0;
    for (size_t i = 1; i < pattern.size(); ++i) {
        if (key(i) < key(best)) best = i;
    }
    // The second anchor: rare too, but not the rarest byte's neighbour, as
    // common pairs of letters ("ch", "st") would pass as candidates often.
    auto score = [&](size_t i) { return key(i) + (i + 1 == best || best + 1 == i ? 6 : 0); };
    size_t second = best;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (i == best) continue;
        // Prefer a byte other than the rarest one.
        if (second == best || score(i) < score(second) ||
            (score(i) == score(second) && pattern[i] != pattern[best] &&
             pattern[second] == pattern[best]))
            second = i;
    }
    auto make = [&](size_t offset) {
        Anchor a;
        a.offset = offset;
        a.one = a.two = static_cast<unsigned char>(pattern[offset]);
        if (!fold) return a;
        int forms = 0;
        for (int c = 0; c < 256; ++c) {
            if (fold[c] != fold[a.one]) continue;
            ++forms;
            if (c != a.one) a.two = static_cast<unsigned char>(c);
        }
        if (forms > 2) manyForms = true;
        return a;
    };
    rare = make(best);
    next = make(second);
#if defined(__SSE2__)
    rareOne = _mm_set1_epi8(static_cast<char>(rare.one));
    rareTwo = _mm_set1_epi8(static_cast<char>(rare.two));
    nextOne = _mm_set1_epi8(static_cast<char>(next.one));
    nextTwo = _mm_set1_epi8(static_cast<char>(next.two));
#endif
}

bool ByteScan::Equal(const char* at) const {
    if (!fold) {
        // Short patterns (the usual case) without a library call.
        if (pattern.size() <= 8) {
            for (size_t i = 0; i < pattern.size(); ++i) {
                if (at[i] != pattern[i]) return false;
            }
            return true;
        }
        return std::memcmp(at, pattern.data(), pattern.size()) == 0;
    }
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (fold[static_cast<unsigned char>(at[i])] != fold[static_cast<unsigned char>(pattern[i])])
            return false;
    }
    return true;
}

bool ByteScan::Candidate(const char* at) const {
    auto r = static_cast<unsigned char>(at[rare.offset]);
    auto n = static_cast<unsigned char>(at[next.offset]);
    if (manyForms) return Equal(at);
    return (r == rare.one || r == rare.two) && (n == next.one || n == next.two) && Equal(at);
}

size_t ByteScan::Forward(const char* data, size_t from, size_t to) const {
    const size_t p = pattern.size();
    if (p == 0 || to < from || to - from < p) return npos;
    const size_t last = to - p; // the last candidate start
    size_t s = from;
    if (p == 1 && !fold) {
        const void* hit = std::memchr(data + from, rare.one, to - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : npos;
    }
#if defined(__SSE2__)
    if (!manyForms) {
#if TQ_SCAN_AVX2
        if (s + 31 <= last && HaveAvx2()) {
            size_t hit = ForwardWide(data, s, last);
            if (hit != npos) return hit;
        }
#endif
        const __m128i r1 = rareOne, r2 = rareTwo, n1 = nextOne, n2 = nextTwo;
        // Sixteen candidates s..s+15, all of whose bytes lie inside the
        // window; the last block overlaps the one before it instead of
        // leaving a tail, its candidates already tested masked off.
        if (s + 15 <= last) {
            unsigned skip = 0;
            while (true) {
                unsigned mask = MaskOf(data + s + rare.offset, r1, r2) &
                                MaskOf(data + s + next.offset, n1, n2) & ~skip;
                while (mask) {
                    size_t at = s + static_cast<size_t>(__builtin_ctz(mask));
                    if (Equal(data + at)) return at;
                    mask &= mask - 1;
                }
                if (s + 15 == last) return npos;
                size_t following = s + 16;
                if (following + 15 > last) {
                    // The block moves back by overlap candidates, which the
                    // previous block tested (its low bits).
                    size_t overlap = following + 15 - last;
                    following = last - 15;
                    skip = (1u << overlap) - 1;
                }
                s = following;
            }
        }
    }
#endif
    for (; s <= last; ++s) {
        if (Candidate(data + s)) return s;
    }
    return npos;
}

size_t ByteScan::Backward(const char* data, size_t from, size_t to) const {
    const size_t p = pattern.size();
    if (p == 0 || to < from || to - from < p) return npos;
    size_t end = to - p + 1; // candidates [from, end), taken from the end
    if (p == 1 && !fold) {
        const void* hit = ::memrchr(data + from, rare.one, to - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : npos;
    }
#if defined(__SSE2__)
    if (!manyForms) {
        const __m128i r1 = rareOne, r2 = rareTwo, n1 = nextOne, n2 = nextTwo;
        for (; end >= from + 16; end -= 16) {
            size_t s = end - 16;
            unsigned mask =
                MaskOf(data + s + rare.offset, r1, r2) & MaskOf(data + s + next.offset, n1, n2);
            while (mask) {
                int bit = 31 - __builtin_clz(mask);
                size_t at = s + static_cast<size_t>(bit);
                if (Equal(data + at)) return at;
                mask &= ~(1u << bit);
            }
        }
    }
#endif
    while (end > from) {
        --end;
        if (Candidate(data + end)) return end;
    }
    return npos;
}

} // namespace tarquel
