#include "search/ByteScan.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarquel {
namespace {

// How common a byte is in ordinary (German and English) text; the scan
// anchors on the pattern byte with the lowest rank, so that candidates are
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
inline int MaskOf(const char* p, __m128i a, __m128i b) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, a), _mm_cmpeq_epi8(v, b)));
}
#endif

size_t FindTwo(const char* data, size_t from, size_t to, unsigned char x, unsigned char y) {
    size_t i = from;
#if defined(__SSE2__)
    __m128i a = _mm_set1_epi8(static_cast<char>(x));
    __m128i b = _mm_set1_epi8(static_cast<char>(y));
    for (; i + 16 <= to; i += 16) {
        int mask = MaskOf(data + i, a, b);
        if (mask) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < to; ++i) {
        auto c = static_cast<unsigned char>(data[i]);
        if (c == x || c == y) return i;
    }
    return ByteScan::npos;
}

size_t FindTwoBack(const char* data, size_t from, size_t to, unsigned char x, unsigned char y) {
    size_t i = to;
#if defined(__SSE2__)
    __m128i a = _mm_set1_epi8(static_cast<char>(x));
    __m128i b = _mm_set1_epi8(static_cast<char>(y));
    for (; i >= from + 16; i -= 16) {
        int mask = MaskOf(data + i - 16, a, b);
        if (mask)
            return i - 16 + static_cast<size_t>(31 - __builtin_clz(static_cast<unsigned>(mask)));
    }
#endif
    while (i > from) {
        --i;
        auto c = static_cast<unsigned char>(data[i]);
        if (c == x || c == y) return i;
    }
    return ByteScan::npos;
}

} // namespace

ByteScan::ByteScan(std::string_view pattern, const unsigned char* fold)
    : pattern(pattern), fold(fold) {
    int best = 1000;
    for (size_t i = 0; i < pattern.size(); ++i) {
        auto c = static_cast<unsigned char>(pattern[i]);
        int rank = Rank(fold ? fold[c] : c);
        if (rank < best) {
            best = rank;
            anchor = i;
        }
    }
    if (pattern.empty()) return;
    first = second = static_cast<unsigned char>(pattern[anchor]);
    if (!fold) return;
    int forms = 0;
    for (int c = 0; c < 256; ++c) {
        if (fold[c] != fold[first]) continue;
        ++forms;
        if (c != first) second = static_cast<unsigned char>(c);
    }
    manyForms = forms > 2;
}

bool ByteScan::Equal(const char* at) const {
    if (!fold) return std::memcmp(at, pattern.data(), pattern.size()) == 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (fold[static_cast<unsigned char>(at[i])] != fold[static_cast<unsigned char>(pattern[i])])
            return false;
    }
    return true;
}

size_t ByteScan::FindAnchor(const char* data, size_t from, size_t to) const {
    if (from >= to) return npos;
    if (manyForms) {
        for (size_t i = from; i < to; ++i) {
            if (fold[static_cast<unsigned char>(data[i])] == fold[first]) return i;
        }
        return npos;
    }
    if (first == second) {
        const void* hit = std::memchr(data + from, first, to - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : npos;
    }
    return FindTwo(data, from, to, first, second);
}

size_t ByteScan::FindAnchorBack(const char* data, size_t from, size_t to) const {
    if (from >= to) return npos;
    if (manyForms) {
        for (size_t i = to; i > from; --i) {
            if (fold[static_cast<unsigned char>(data[i - 1])] == fold[first]) return i - 1;
        }
        return npos;
    }
    if (first == second) {
        const void* hit = ::memrchr(data + from, first, to - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : npos;
    }
    return FindTwoBack(data, from, to, first, second);
}

size_t ByteScan::Forward(const char* data, size_t from, size_t to) const {
    size_t p = pattern.size();
    if (p == 0 || to < from || to - from < p) return npos;
    // Anchor positions of candidate starts from..to-p.
    size_t lo = from + anchor;
    size_t hi = to - p + anchor + 1;
    while (lo < hi) {
        size_t at = FindAnchor(data, lo, hi);
        if (at == npos) return npos;
        size_t start = at - anchor;
        if (Equal(data + start)) return start;
        lo = at + 1;
    }
    return npos;
}

size_t ByteScan::Backward(const char* data, size_t from, size_t to) const {
    size_t p = pattern.size();
    if (p == 0 || to < from || to - from < p) return npos;
    size_t lo = from + anchor;
    size_t hi = to - p + anchor + 1;
    while (lo < hi) {
        size_t at = FindAnchorBack(data, lo, hi);
        if (at == npos) return npos;
        size_t start = at - anchor;
        if (Equal(data + start)) return start;
        hi = at;
    }
    return npos;
}

} // namespace tarquel
