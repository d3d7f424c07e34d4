// The line-end scan shared by file loading and SplitLines. A piece of text is
// cut into complete lines; the text after the last line end is left as the
// unfinished remainder for the caller to carry into the next piece.
//
// The bytes are classified 64 at a time into bit masks (with AVX2 where the
// processor has it), so the scan runs at memory speed and the per-line work
// is only the handing over of each line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarquel {

// Results of a scan (the values of SplitLines, plus the zero byte that only
// file loading meets: SplitLines ends its text at the first zero).
enum SplitResult : int {
    SplitOk = 0,
    SplitLineTooLong = 1,
    SplitTooManyLines = 2,
    SplitOutOfMemory = 3,
    SplitZeroByte = 4,
};

// For each of `blocks` 64-byte blocks from p: bit i of crMasks[b] is set
// when byte 64b + i is CR, of lfMasks[b] when it is LF. zeros gets a non-zero
// value OR-ed in when any byte is zero.
void LineEndMasks(const char* p, size_t blocks, uint64_t* crMasks, uint64_t* lfMasks,
                  uint64_t& zeros);

// Classifies [data, data + size) 64 bytes at a time and hands each block's
// line ends to block(base, ends, pairs, cr), base being the block's offset:
// ends has one bit per line end (at the CR of a pair or a lone CR, at a lone
// LF; with crlfOnly at the CR of a pair only), pairs marks the CRs followed
// by LF (also across blocks), cr the block's CRs. Bits beyond size are never
// set. block returns SplitOk to go on, else the result to stop with. A zero
// byte stops the walk with SplitZeroByte before any block of its batch is
// handed over.
// The end of a scan whose unfinished last line starts at start: its offset
// goes to remainder; that line (without a held-back CR) longer than
// maxLength is SplitLineTooLong.
inline int EndOfScan(const char* data, size_t size, size_t start, bool atEnd, size_t maxLength,
                     size_t& remainder) {
    remainder = start;
    size_t held = !atEnd && size > start && data[size - 1] == '\r' ? 1 : 0;
    return size - start - held > maxLength ? SplitLineTooLong : SplitOk;
}

template <class Block>
int ForEachLineEndBlock(const char* data, size_t size, bool crlfOnly, Block&& block) {
    constexpr size_t Batch = 64; // blocks classified per call
    uint64_t cr[Batch + 1], lf[Batch + 1];
    size_t pos = 0;        // of the next unclassified byte
    uint64_t crBefore = 0; // 1 when the byte before the block is CR
    while (pos < size) {
        size_t blocks = (size - pos) / 64;
        if (blocks > Batch) blocks = Batch;
        size_t span = blocks * 64;
        uint64_t zeros = 0;
        if (blocks) {
            LineEndMasks(data + pos, blocks, cr, lf, zeros);
        } else {
            // The last bytes, padded with a byte that is neither end nor zero.
            char tail[64];
            std::memset(tail, ' ', sizeof tail);
            span = size - pos;
            std::memcpy(tail, data + pos, span);
            LineEndMasks(tail, 1, cr, lf, zeros);
            blocks = 1;
        }
        if (zeros) return SplitZeroByte;
        // Whether the byte after the batch is LF, for a pair across batches.
        lf[blocks] = pos + span < size && data[pos + span] == '\n' ? 1 : 0;
        for (size_t b = 0; b < blocks; ++b) {
            uint64_t pairs = cr[b] & ((lf[b] >> 1) | (lf[b + 1] << 63));
            uint64_t ends = crlfOnly ? pairs : cr[b] | (lf[b] & ~((cr[b] << 1) | crBefore));
            crBefore = cr[b] >> 63;
            if (int r = block(pos + b * 64, ends, pairs, cr[b])) return r;
        }
        pos += span;
    }
    return SplitOk;
}

// Cuts [data, data + size) into lines and hands each to emit(start, length),
// which returns SplitOk or the result to stop with. Lines longer than
// maxLength stop the scan with SplitLineTooLong; a zero byte with
// SplitZeroByte.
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
    size_t start = 0; // of the current line
    int result = ForEachLineEndBlock(
        data, size, crlfOnly, [&](size_t base, uint64_t ends, uint64_t pairs, uint64_t cr) {
            for (; ends; ends &= ends - 1) {
                unsigned bit = static_cast<unsigned>(__builtin_ctzll(ends));
                size_t q = base + bit;
                unsigned pair = static_cast<unsigned>(pairs >> bit) & 1;
                if (!pair && q + 1 == size && !atEnd && !crlfOnly && ((cr >> bit) & 1))
                    break; // a CR at the very end: held back
                size_t length = q - start;
                if (length > maxLength) return static_cast<int>(SplitLineTooLong);
                if (int r = emit(data + start, length)) return r;
                start = q + 1 + pair;
            }
            return static_cast<int>(SplitOk);
        });
    return result != SplitOk ? result : EndOfScan(data, size, start, atEnd, maxLength, remainder);
}

} // namespace tarquel
