/*
 * Turns each block of 64 bytes into a bit mask of its CRs and one of its LFs, and notes whether a
 * zero byte occurred. LineEndMasks hands its arguments to the mask function that Choose picks by
 * platform and processor. Whichever runs reads exactly blocks * 64 bytes from p, at any alignment,
 * and yields the same masks.
 */
#include "text/LineScanner.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TQ_X86 1
#endif

namespace tarquel {

namespace {

#if TQ_X86
void MasksSse2(const char* p, size_t blocks, uint64_t* crMasks, uint64_t* lfMasks,
               uint64_t& zeros) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    __m128i anyZero = zero;
    for (size_t b = 0; b < blocks; ++b, p += 64) {
        uint64_t crMask = 0, lfMask = 0;
        for (int part = 0; part < 4; ++part) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
            // Each part's sixteen result bits move up by 16 * part: a CR at byte 37 is bit 5 of
            // part 2, and 5 + 32 gives bit 37.
            crMask |= static_cast<uint64_t>(
                          static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr))))
                      << (16 * part);
            lfMask |= static_cast<uint64_t>(
                          static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))))
                      << (16 * part);
            // Gathered over all blocks and tested once after the loop, so zeros tells that a zero
            // byte occurred, not where.
            anyZero = _mm_or_si128(anyZero, _mm_cmpeq_epi8(v, zero));
        }
        crMasks[b] = crMask;
        lfMasks[b] = lfMask;
    }
    zeros |= static_cast<uint32_t>(_mm_movemask_epi8(anyZero));
}

// The cast to uint32_t must come before the widening: movemask returns an int, which a match at
// byte 31 makes negative, and sign extension would then set bits 32 to 63 too.
__attribute__((target("avx2"))) uint64_t Mask64(__m256i low, __m256i high, __m256i byte) {
    return static_cast<uint64_t>(
               static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, byte)))) |
           static_cast<uint64_t>(
               static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, byte))))
               << 32;
}

// The target attribute allows AVX2 here whatever the build's baseline, so this may run only after
// the check in Choose.
__attribute__((target("avx2"))) void MasksAvx2(const char* p, size_t blocks, uint64_t* crMasks,
                                               uint64_t* lfMasks, uint64_t& zeros) {
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i zero = _mm256_setzero_si256();
    __m256i anyZero = zero;
    for (size_t b = 0; b < blocks; ++b, p += 64) {
        __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        crMasks[b] = Mask64(low, high, cr);
        lfMasks[b] = Mask64(low, high, lf);
        anyZero = _mm256_or_si256(
            anyZero, _mm256_or_si256(_mm256_cmpeq_epi8(low, zero), _mm256_cmpeq_epi8(high, zero)));
    }
    zeros |= static_cast<uint32_t>(_mm256_movemask_epi8(anyZero));
}
#else
void MasksPlain(const char* p, size_t blocks, uint64_t* crMasks, uint64_t* lfMasks,
                uint64_t& zeros) {
    for (size_t b = 0; b < blocks; ++b, p += 64) {
        uint64_t crMask = 0, lfMask = 0;
        for (int i = 0; i < 64; ++i) {
            char c = p[i];
            // The shifted one is 64 bits wide because i runs up to 63.
            if (c == '\r') crMask |= uint64_t{1} << i;
            if (c == '\n') lfMask |= uint64_t{1} << i;
            if (c == '\0') zeros |= 1;
        }
        crMasks[b] = crMask;
        lfMasks[b] = lfMask;
    }
}
#endif

using MaskFunction = void (*)(const char*, size_t, uint64_t*, uint64_t*, uint64_t&);

MaskFunction Choose() {
#if TQ_X86
    return __builtin_cpu_supports("avx2") ? MasksAvx2 : MasksSse2;
#else
    return MasksPlain;
#endif
}

} // namespace

void LineEndMasks(const char* p, size_t blocks, uint64_t* crMasks, uint64_t* lfMasks,
                  uint64_t& zeros) {
    // Initialised on the first call only; concurrent first calls wait for it.
    static const MaskFunction masksOf = Choose();
    masksOf(p, blocks, crMasks, lfMasks, zeros);
}

} // namespace tarquel
