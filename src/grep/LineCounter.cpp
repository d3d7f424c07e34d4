#include "grep/LineCounter.h"

#include "text/LineScanner.h"

#include <cstring>

namespace tarquel {

int CountLines(const char* data, size_t size, bool crlfOnly, bool atEnd, size_t maxLength,
               size_t& remainder, size_t& count) {
    constexpr size_t Batch = 64;
    uint64_t cr[Batch + 1], lf[Batch + 1];
    size_t start = 0;
    size_t pos = 0;
    uint64_t crBefore = 0;
    while (pos < size) {
        size_t blocks = (size - pos) / 64;
        if (blocks > Batch) blocks = Batch;
        size_t span = blocks * 64;
        uint64_t zeros = 0;
        if (blocks) {
            LineEndMasks(data + pos, blocks, cr, lf, zeros);
        } else {
            char tail[64];
            std::memset(tail, ' ', sizeof tail);
            span = size - pos;
            std::memcpy(tail, data + pos, span);
            LineEndMasks(tail, 1, cr, lf, zeros);
            blocks = 1;
        }
        if (zeros) return SplitZeroByte;
        lf[blocks] = pos + span < size && data[pos + span] == '\n' ? 1 : 0;
        for (size_t b = 0; b < blocks; ++b) {
            uint64_t pairs = cr[b] & ((lf[b] >> 1) | (lf[b + 1] << 63));
            uint64_t ends = crlfOnly ? pairs : cr[b] | (lf[b] & ~((cr[b] << 1) | crBefore));
            crBefore = cr[b] >> 63;
            const size_t base = pos + b * 64;
            // A lone CR as the very last byte may be half of a pair that the
            // next chunk completes: it is no line end yet.
            if (!atEnd && !crlfOnly && base + 64 >= size && size > base) {
                unsigned lastBit = static_cast<unsigned>(size - 1 - base);
                uint64_t bit = uint64_t(1) << lastBit;
                if ((ends & bit) && !(pairs & bit) && (cr[b] & bit)) ends &= ~bit;
            }
            if (!ends) continue;
            // Within one block lines are shorter than 64 bytes; only the
            // first line end can close a long line.
            unsigned first = static_cast<unsigned>(__builtin_ctzll(ends));
            if (base + first - start > maxLength) return SplitLineTooLong;
            unsigned last = 63 - static_cast<unsigned>(__builtin_clzll(ends));
            count += static_cast<size_t>(__builtin_popcountll(ends));
            start = base + last + 1 + ((pairs >> last) & 1);
        }
        pos += span;
    }
    remainder = start;
    size_t held = !atEnd && size > start && data[size - 1] == '\r' ? 1 : 0;
    if (size - start - held > maxLength) return SplitLineTooLong;
    return SplitOk;
}

} // namespace tarquel
