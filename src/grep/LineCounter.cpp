#include "grep/LineCounter.h"

#include "text/LineScanner.h"

namespace tarquel {
namespace {

// The bits set in x, without a call into the compiler's library (the
// program is built for processors that may lack the instruction).
inline unsigned BitsSet(uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<unsigned>((x * 0x0101010101010101ULL) >> 56);
}

} // namespace

int CountLines(const char* data, size_t size, bool crlfOnly, bool atEnd, size_t maxLength,
               size_t& remainder, size_t& count) {
    size_t start = 0; // of the current line
    int result = ForEachLineEndBlock(
        data, size, crlfOnly, [&](size_t base, uint64_t ends, uint64_t pairs, uint64_t cr) {
            // A lone CR as the very last byte may be half of a pair that the
            // next chunk completes: it is no line end yet.
            if (!atEnd && !crlfOnly && base + 64 >= size && size > base) {
                unsigned lastBit = static_cast<unsigned>(size - 1 - base);
                uint64_t bit = uint64_t(1) << lastBit;
                if ((ends & bit) && !(pairs & bit) && (cr & bit)) ends &= ~bit;
            }
            if (!ends) return static_cast<int>(SplitOk);
            // Within one block lines are shorter than 64 bytes; only the
            // first line end can close a long line.
            unsigned first = static_cast<unsigned>(__builtin_ctzll(ends));
            if (base + first - start > maxLength) return static_cast<int>(SplitLineTooLong);
            unsigned last = 63 - static_cast<unsigned>(__builtin_clzll(ends));
            count += BitsSet(ends);
            start = base + last + 1 + ((pairs >> last) & 1);
            return static_cast<int>(SplitOk);
        });
    return result != SplitOk ? result : EndOfScan(data, size, start, atEnd, maxLength, remainder);
}

} // namespace tarquel
