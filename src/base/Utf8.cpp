/*
 * Decodes and encodes UTF-8, steps through it, measures its width in cells, changes case and
 * validates it piece by piece. DecodeUtf8 is the base: a malformed byte comes back as InvalidUtf8
 * with length 1, so loops over damaged text still advance. The character steps build on it through
 * CharStartAt, and the cluster steps add zero-width lookups by way of CharCells. Utf8Validator
 * keeps state between calls: pieces go to Feed in text order, and the verdict stands only after
 * Finish, which catches a sequence cut off at the end.
 */
#include "base/Utf8.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <iterator>

namespace tarquel {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length a lead byte announces; 0 for a byte that leads nothing.
int SequenceLength(unsigned char c) {
    // Only the bit pattern counts here: 0xC0 and 0xF5 still announce 2 and 4 bytes though no valid
    // sequence starts with them. DecodeUtf8 rejects them later by the value they yield.
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 0;
}

struct Range {
    char32_t first;
    char32_t last;
};

// The ranges must be sorted and must not overlap: the search finds the first range that starts
// after c, so only the one before it can hold c. For 0x0301 in ZeroWidth it stops at 0x0483, and
// the range before, ending at 0x036F, holds it. For 0x0400 the same range ends too early.
template <size_t N> bool InRanges(const Range (&ranges)[N], char32_t c) {
    const Range* end = ranges + N;
    const Range* at =
        std::upper_bound(ranges, end, c, [](char32_t v, const Range& r) { return v < r.first; });
    return at != ranges && c <= (at - 1)->last;
}

// Combining marks and zero-width characters (sorted).
constexpr Range ZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0902},
    {0x093A, 0x093A}, {0x093C, 0x093C}, {0x0941, 0x0948}, {0x094D, 0x094D}, {0x0951, 0x0957},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0x302A, 0x302D},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

// East Asian wide and fullwidth characters (sorted).
constexpr Range Wide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Code points above U+007F that are no word characters: punctuation,
// symbols and spaces (sorted).
constexpr Range NonWord[] = {
    {0x0080, 0x00A9}, {0x00AB, 0x00B4}, {0x00B6, 0x00B9}, {0x00BB, 0x00BF}, {0x00D7, 0x00D7},
    {0x00F7, 0x00F7}, {0x037E, 0x037E}, {0x0387, 0x0387}, {0x055A, 0x055F}, {0x0589, 0x058A},
    {0x05BE, 0x05BE}, {0x05C0, 0x05C0}, {0x05C3, 0x05C3}, {0x05C6, 0x05C6}, {0x05F3, 0x05F4},
    {0x060C, 0x060D}, {0x061B, 0x061F}, {0x066A, 0x066D}, {0x06D4, 0x06D4}, {0x2000, 0x2BFF},
    {0x2E00, 0x2E7F}, {0x3000, 0x3003}, {0x3008, 0x3020}, {0x3030, 0x3030}, {0xFD3E, 0xFD3F},
    {0xFE10, 0xFE19}, {0xFE30, 0xFE6F}, {0xFEFF, 0xFEFF}, {0xFF00, 0xFF0F}, {0xFF1A, 0xFF20},
    {0xFF3B, 0xFF3E}, {0xFF40, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFE0, 0xFFFF},
};

} // namespace

// The caller must pass an index below text.size(). On success the length is that of the whole
// sequence, so adding it to the index never leaves the text.
Utf8Char DecodeUtf8(std::string_view text, size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) return {c, 1};
    const int n = SequenceLength(c);
    // A sequence cut off by the end of the text counts as malformed, and this test keeps the loop
    // below from reading past the end.
    if (n < 2 || at + static_cast<size_t>(n) > text.size()) return {InvalidUtf8, 1};
    static constexpr char32_t lowest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    // C3 A4 gives 3, then (3 << 6) | 0x24 = 0xE4.
    char32_t cp = c & (0x7F >> n);
    for (int i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
        if (!IsContinuation(b)) return {InvalidUtf8, 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    // The bit patterns alone would let through overlong forms (C0 80 yields 0, below 0x80),
    // surrogates (ED A0 80 yields 0xD800) and values past the end of Unicode.
    if (cp < lowest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {InvalidUtf8, 1};
    return {cp, n};
}

// Moves an index inside a character to its lead byte. In E2 82 AC, index 2 steps over 82 to E2,
// whose three bytes reach past index 2, so the result is 0. A continuation byte that no valid
// sequence covers is its own start, which matches how DecodeUtf8 counts it.
size_t CharStartAt(std::string_view text, size_t at) {
    if (at >= text.size() || !IsContinuation(static_cast<unsigned char>(text[at]))) return at;
    // Three steps back are enough, as a sequence has at most four bytes.
    for (size_t back = 1; back <= 3 && back <= at; ++back) {
        const size_t start = at - back;
        const auto c = static_cast<unsigned char>(text[start]);
        if (IsContinuation(c)) continue;
        Utf8Char ch = DecodeUtf8(text, start);
        return ch.codePoint != InvalidUtf8 && start + static_cast<size_t>(ch.length) > at ? start
                                                                                          : at;
    }
    return at;
}

// The result is greater than at whenever at lies inside the text, so a loop over it ends.
size_t NextCharStart(std::string_view text, size_t at) {
    if (at >= text.size()) return text.size();
    const size_t start = CharStartAt(text, at);
    return std::min(text.size(), start + static_cast<size_t>(DecodeUtf8(text, start).length));
}

size_t PreviousCharStart(std::string_view text, size_t at) {
    if (at > text.size()) at = text.size();
    // An index inside a character is aligned first. Otherwise the step back by one byte could end
    // at the start of that same character instead of the one before.
    size_t start = at < text.size() ? CharStartAt(text, at) : at;
    if (start == 0) return 0;
    return CharStartAt(text, start - 1);
}

namespace {

// Zero-width characters start at U+0300 (lead byte 0xCC).
bool IsZeroWidthAt(std::string_view text, size_t at) {
    // at must lie inside the text. This cheap test spares ASCII and Latin text the decoding.
    if (static_cast<unsigned char>(text[at]) < 0xCC) return false;
    char32_t cp = DecodeUtf8(text, at).codePoint;
    return cp != InvalidUtf8 && CharCells(cp) == 0;
}

} // namespace

// A cluster is one character plus the zero-width characters after it: 65 CC 81 78 from index 0
// gives 3, past the accent. A zero-width joiner belongs to the character before it, but an emoji
// following it starts a new cluster.
size_t NextClusterStart(std::string_view text, size_t at) {
    size_t next = NextCharStart(text, at);
    while (next < text.size() && IsZeroWidthAt(text, next)) next = NextCharStart(text, next);
    return next;
}

// Steps back over zero-width characters to the one that carries them. A mark at the very start of
// the text has no carrier, so the result is then 0.
size_t ClusterStartAt(std::string_view text, size_t at) {
    if (at >= text.size()) return at;
    size_t start = CharStartAt(text, at);
    while (start > 0 && IsZeroWidthAt(text, start)) start = PreviousCharStart(text, start);
    return start;
}

size_t PreviousClusterStart(std::string_view text, size_t at) {
    if (at > text.size()) at = text.size();
    size_t start = at < text.size() ? ClusterStartAt(text, at) : at;
    if (start == 0) return 0;
    return ClusterStartAt(text, start - 1);
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // The byte count is an upper bound for the units: up to three bytes give one unit, four bytes
    // give two, and a malformed byte gives one.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        Utf8Char ch = DecodeUtf8(text, i);
        i += static_cast<size_t>(ch.length);
        char32_t cp = ch.codePoint == InvalidUtf8 ? 0xFFFD : ch.codePoint;
        // Code points above the BMP become a surrogate pair. 0x1F600 less 0x10000 is 0xF600; its
        // upper bits 0x3D give D83D, its lower ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

namespace {

int SearchCells(char32_t codePoint) {
    if (codePoint < 0x300) return 1;
    // Zero width must be tested before wide, because the tables overlap: 0x302A and 0x3099 also
    // lie inside wide ranges and would otherwise take two cells.
    if (InRanges(ZeroWidth, codePoint)) return 0;
    if (codePoint >= 0x1100 && InRanges(Wide, codePoint)) return 2;
    return 1;
}

// The cells of every BMP character, looked up once: drawing and caret
// moves ask for them per character.
struct BmpCells {
    // Indexed by the code point itself; 64 KB in total, with values 0 to 2.
    unsigned char cells[0x10000];
    BmpCells() {
        for (char32_t c = 0; c < 0x10000; ++c)
            cells[c] = static_cast<unsigned char>(SearchCells(c));
    }
};

} // namespace

int CharCells(char32_t codePoint) {
    if (codePoint < 0x300) return 1;
    if (codePoint < 0x10000) {
        // Built on the first call that gets here. The language guarantees a single construction
        // even when several threads arrive at once.
        static const BmpCells table;
        return table.cells[codePoint];
    }
    if (codePoint == InvalidUtf8) return 1;
    return SearchCells(codePoint);
}

// Surrogates and values above 0x10FFFF append nothing, so out gains only well-formed sequences.
// 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF) return;
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Takes the next piece of the text, which may end in the middle of a character. With vector set,
// FeedVector does the checking; the rest of this method does the same work byte by byte and keeps
// a split sequence in pending, with needed counting the bytes still to come.
void Utf8Validator::Feed(const char* data, size_t size) {
    if (size == 0) return;
    if (fed < 3) {
        // The first three bytes decide the byte-order mark, wherever they
        // are split.
        for (size_t i = 0; i < size && fed + i < 3; ++i)
            pending[fed + i] = static_cast<unsigned char>(data[i]);
    }
    const uint64_t before = fed;
    fed += size;
    if (before < 3 && fed >= 3) bom = std::memcmp(pending, Utf8ByteOrderMark.data(), 3) == 0;
    if (before < 3 && pendingLength == 0) std::memset(pending, 0, sizeof pending);
    // An error is final: later pieces are still counted in fed but no longer checked.
    if (!valid) return;
    if (vector) return FeedVector(data, size);
    size_t i = 0;
    if (needed > 0) {
        // Complete the sequence the last piece ended inside of.
        while (needed > 0 && i < size) {
            pending[pendingLength++] = static_cast<unsigned char>(data[i++]);
            --needed;
        }
        // A tiny piece may not complete the sequence. E2, 82 and AC fed singly leave needed at 2,
        // then 1, and are decoded with the third call.
        if (needed > 0) return;
        Utf8Char ch = DecodeUtf8(
            std::string_view(reinterpret_cast<char*>(pending), static_cast<size_t>(pendingLength)),
            0);
        pendingLength = 0;
        if (ch.codePoint == InvalidUtf8) {
            valid = false;
            return;
        }
        multiByte = true;
    }
    const std::string_view text(data, size);
    while (i < size) {
        // Runs of ASCII eight bytes at a time.
        while (i + 8 <= size) {
            // The mask tests the top bit of eight bytes at once. Copying into word avoids an
            // unaligned read through a cast pointer.
            uint64_t word;
            std::memcpy(&word, data + i, 8);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= size) break;
        const auto c = static_cast<unsigned char>(data[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int n = SequenceLength(c);
        if (n < 2) {
            valid = false;
            return;
        }
        if (i + static_cast<size_t>(n) > size) {
            // The sequence goes on in the next piece; its bytes so far must
            // be continuation bytes.
            pendingLength = 0;
            for (size_t k = i; k < size; ++k) {
                if (k > i && !IsContinuation(static_cast<unsigned char>(data[k]))) {
                    valid = false;
                    return;
                }
                pending[pendingLength++] = static_cast<unsigned char>(data[k]);
            }
            // At least 1, since the sequence reaches past this piece: E2 82 at the end has n = 3
            // and two bytes stored, so one is needed. Overlong forms and surrogates show up once
            // the whole sequence is decoded.
            needed = n - pendingLength;
            return;
        }
        Utf8Char ch = DecodeUtf8(text, i);
        if (ch.codePoint == InvalidUtf8) {
            valid = false;
            return;
        }
        multiByte = true;
        i += static_cast<size_t>(ch.length);
    }
}

// Must follow the last Feed: until then a cut-off sequence, or bytes waiting in tail, have not
// been judged.
void Utf8Validator::Finish() {
    if (needed > 0) valid = false;
    if (!vector || !valid) return;
    if (tailLength > 0) {
        // Zeros after the last bytes: a sequence cut short meets ASCII.
        std::memset(tail + tailLength, 0, sizeof tail - tailLength);
        CheckBlocks(tail, 1);
        tailLength = 0;
    }
    // incomplete matters when the text ends exactly on a block: a final C3 produces no error by
    // itself, because there is no following byte to pair it with.
    unsigned char any = 0;
    for (int i = 0; i < 16; ++i) any |= static_cast<unsigned char>(errors[i] | incomplete[i]);
    valid = any == 0;
}

#if defined(__x86_64__) || defined(__i386__)

// Asked at run time, because CheckBlocks is compiled for SSSE3 and must not run on a processor
// lacking it.
Utf8Validator::Utf8Validator() : vector(__builtin_cpu_supports("ssse3")) {}

// Cuts the pieces into blocks of 16 and keeps the remainder in tail. With 10 bytes waiting and 40
// arriving, 6 fill the tail, two blocks are checked in place and 2 bytes wait for the next call.
void Utf8Validator::FeedVector(const char* data, size_t size) {
    size_t i = 0;
    if (tailLength > 0) {
        size_t take = std::min(sizeof tail - tailLength, size);
        std::memcpy(tail + tailLength, data, take);
        tailLength += take;
        i = take;
        if (tailLength < sizeof tail) return;
        CheckBlocks(tail, 1);
        tailLength = 0;
    }
    size_t blocks = (size - i) / 16;
    CheckBlocks(reinterpret_cast<const unsigned char*>(data + i), blocks);
    i += blocks * 16;
    tailLength = size - i;
    std::memcpy(tail, data + i, tailLength);
}

// Sixteen bytes at a time by nibble lookups: each pair of neighbouring bytes
// is classified by the first byte's two nibbles and the second byte's high
// nibble; the classes that meet in all three lookups are errors, except that
// the second and third continuation bytes of three- and four-byte sequences
// are expected there.
__attribute__((target("ssse3"))) void Utf8Validator::CheckBlocks(const unsigned char* data,
                                                                 size_t blocks) {
    // One bit for each kind of faulty pair. TooLarge1000 and Overlong4 can share a bit: both
    // concern a first byte Fx followed by 8x, and firstLow sets it for F0 and from F5 on, an error
    // either way.
    constexpr char TooShort = 1 << 0, TooLong = 1 << 1, Overlong3 = 1 << 2, TooLarge = 1 << 3,
                   Surrogate = 1 << 4, Overlong2 = 1 << 5, TooLarge1000 = 1 << 6,
                   Overlong4 = 1 << 6, TwoConts = static_cast<char>(1 << 7);
    // These classes do not depend on the first byte's low nibble, so each entry of firstLow
    // contains them.
    constexpr char Carry = TooShort | TooLong | TwoConts;
    // Example ED A0, a surrogate: entry E here, entry D of firstLow and entry A of secondHigh have
    // only the Surrogate bit in common. With ED 9F nothing is left, so that pair passes.
    const __m128i firstHigh = _mm_setr_epi8(
        TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TwoConts, TwoConts,
        TwoConts, TwoConts, TooShort | Overlong2, TooShort, TooShort | Overlong3 | Surrogate,
        TooShort | TooLarge | TooLarge1000 | Overlong4);
    const __m128i firstLow =
        _mm_setr_epi8(Carry | Overlong3 | Overlong2 | Overlong4, Carry | Overlong2, Carry, Carry,
                      Carry | TooLarge, Carry | TooLarge | TooLarge1000,
                      Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
                      Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
                      Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
                      Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000 | Surrogate,
                      Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000);
    const __m128i secondHigh = _mm_setr_epi8(
        TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort,
        TooLong | Overlong2 | TwoConts | Overlong3 | TooLarge1000 | Overlong4,
        TooLong | Overlong2 | TwoConts | Overlong3 | TooLarge,
        TooLong | Overlong2 | TwoConts | Surrogate | TooLarge,
        TooLong | Overlong2 | TwoConts | Surrogate | TooLarge, TooShort, TooShort, TooShort,
        TooShort);
    // The 16-bit shifts below drag in bits of the neighbouring byte, and the shuffle yields zero
    // for an index with its top bit set. This mask removes both effects.
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i highBits = _mm_set1_epi8(static_cast<char>(0x80));
    // Bytes above these in the last three places start a sequence that
    // goes on in the next block.
    const __m128i lastMax =
        _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xEF),
                      static_cast<char>(0xDF), static_cast<char>(0xBF));
    // State carries over from the last call, since a sequence may span two calls; with zero blocks
    // it is stored back unchanged. These loads need 16-byte aligned members, while data may lie
    // anywhere.
    __m128i prev = _mm_load_si128(reinterpret_cast<const __m128i*>(previous));
    __m128i error = _mm_load_si128(reinterpret_cast<const __m128i*>(errors));
    __m128i prevIncomplete = _mm_load_si128(reinterpret_cast<const __m128i*>(incomplete));
    __m128i high = _mm_setzero_si128();
    for (size_t b = 0; b < blocks; ++b) {
        __m128i input = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * b));
        // No branch for ASCII blocks: the same steps find nothing in them
        // but a sequence the block before left unfinished.
        high = _mm_or_si128(high, input);
        // Each place now holds the byte before it, the first one taken from the previous block.
        // prev2 and prev3 reach two and three bytes back in the same way.
        __m128i prev1 = _mm_alignr_epi8(input, prev, 15);
        __m128i byte1High =
            _mm_shuffle_epi8(firstHigh, _mm_and_si128(_mm_srli_epi16(prev1, 4), nibble));
        __m128i byte1Low = _mm_shuffle_epi8(firstLow, _mm_and_si128(prev1, nibble));
        __m128i byte2High =
            _mm_shuffle_epi8(secondHigh, _mm_and_si128(_mm_srli_epi16(input, 4), nibble));
        __m128i special = _mm_and_si128(_mm_and_si128(byte1High, byte1Low), byte2High);
        __m128i prev2 = _mm_alignr_epi8(input, prev, 14);
        __m128i prev3 = _mm_alignr_epi8(input, prev, 13);
        // The saturating subtraction leaves the top bit set only where the byte two back is E0 or
        // more, so a third byte is due here. The next line does the same for a fourth byte after
        // F0 or more.
        __m128i third = _mm_subs_epu8(prev2, _mm_set1_epi8(static_cast<char>(0xE0 - 0x80)));
        __m128i fourth = _mm_subs_epu8(prev3, _mm_set1_epi8(static_cast<char>(0xF0 - 0x80)));
        __m128i must23 = _mm_and_si128(_mm_or_si128(third, fourth), highBits);
        // The top bit is also TwoConts, so an expected continuation cancels out. At AC in E2 82 AC
        // both sides are 0x80 and give 0; another AC after it has no lead in reach and remains as
        // an error.
        error = _mm_or_si128(error, _mm_xor_si128(must23, special));
        // Overwritten, not collected: a sequence left open by an earlier block is judged by the
        // pairs of the next one.
        prevIncomplete = _mm_subs_epu8(input, lastMax);
        prev = input;
        // Stop early once something is wrong: the rest changes nothing.
        if ((b & 63) == 63 &&
            _mm_movemask_epi8(_mm_cmpeq_epi8(error, _mm_setzero_si128())) != 0xFFFF)
            break;
    }
    if (_mm_movemask_epi8(high) != 0) multiByte = true;
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(error, _mm_setzero_si128())) != 0xFFFF) valid = false;
    _mm_store_si128(reinterpret_cast<__m128i*>(previous), prev);
    _mm_store_si128(reinterpret_cast<__m128i*>(errors), error);
    _mm_store_si128(reinterpret_cast<__m128i*>(incomplete), prevIncomplete);
}

#else

Utf8Validator::Utf8Validator() = default;
// Without the x86 instructions these bodies check nothing, so vector must stay false here for Feed
// to take its byte-wise path.
void Utf8Validator::FeedVector(const char*, size_t) {}
void Utf8Validator::CheckBlocks(const unsigned char*, size_t) {}

#endif

// Maps one code point to one, by fixed distances or, where capital and small letters alternate, by
// parity. The parity changes between runs: 0x100 is a capital, but so is 0x139. Characters without
// a rule come back unchanged, among them 0x130, whose full lower case needs two code points.
char32_t LowerUtf8(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x137 && c % 2 == 0 && c != 0x130) return c + 1;
    if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
    if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
    if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) &&
        c % 2 == 0)
        return c + 1;
    if (c >= 0x4C1 && c <= 0x4CE && c % 2 == 1) return c + 1;
    if (c >= 0x531 && c <= 0x556) return c + 0x30;
    if (((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) && c % 2 == 0) return c + 1;
    if (c == 0x1E9E) return 0xDF;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
    return c;
}

// Not an exact inverse of LowerUtf8: 0xDF stays as it is although 0x1E9E is lowered to it, and
// both 0xB5 and 0x3BC give 0x39C.
char32_t UpperUtf8(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0xB5) return 0x39C;
    if (c >= 0x101 && c <= 0x137 && c % 2 == 1 && c != 0x131) return c - 1;
    if (c >= 0x13A && c <= 0x148 && c % 2 == 0) return c - 1;
    if (c >= 0x14B && c <= 0x177 && c % 2 == 1) return c - 1;
    if (c >= 0x17A && c <= 0x17E && c % 2 == 0) return c - 1;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    // Must precede the next range, which would turn final sigma into the unassigned 0x3A2.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (((c >= 0x461 && c <= 0x481) || (c >= 0x48B && c <= 0x4BF) || (c >= 0x4D1 && c <= 0x52F)) &&
        c % 2 == 1)
        return c - 1;
    if (c >= 0x4C2 && c <= 0x4CE && c % 2 == 0) return c - 1;
    if (c >= 0x561 && c <= 0x586) return c - 0x30;
    if (((c >= 0x1E01 && c <= 0x1E95) || (c >= 0x1EA1 && c <= 0x1EFF)) && c % 2 == 1) return c - 1;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
    return c;
}

// For comparing without regard to case. Lowering alone would keep variants apart; here 0x3A3,
// 0x3C3 and 0x3C2 all give 0x3C3.
char32_t FoldUtf8(char32_t c) {
    if (c == 0xB5) return 0x3BC;  // micro sign folds with mu
    if (c == 0x3C2) return 0x3C3; // final sigma
    return LowerUtf8(c);
}

bool IsUtf8WordChar(char32_t c) {
    if (c == InvalidUtf8) return false;
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               c == '_';
    // Anything not listed counts as part of a word, including combining marks, so an accent does
    // not split one, and characters above 0xFFFF, where the table ends.
    return !InRanges(NonWord, c);
}

} // namespace tarquel
