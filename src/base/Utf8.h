// UTF-8 as a document character set beside ANSI and OEM. Lines stay bytes;
// these functions tell where characters begin and end, what they are and
// how many cells they take, so that no edit ever cuts a character in half.
// A byte that does not start a valid sequence is a character of its own
// (drawn as a replacement box, deleted alone).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarquel {

inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr char32_t InvalidUtf8 = 0xFFFFFFFF;

// The character at text[at]: its code point (InvalidUtf8 for a byte that
// starts no valid sequence: a stray continuation byte, an overlong form, a
// surrogate, a value above U+10FFFF, a sequence cut short) and its length in
// bytes (1 for an invalid byte). at must be below text.size().
struct Utf8Char {
    char32_t codePoint = 0;
    int length = 1;
};
Utf8Char DecodeUtf8(std::string_view text, size_t at);

// The start of the character after the one at `at` (text.size() at the end),
// and of the one before `at` (0 at the start). at may lie inside a
// character: it is first moved to that character's start.
size_t NextCharStart(std::string_view text, size_t at);
size_t PreviousCharStart(std::string_view text, size_t at);
// The start of the character that holds byte `at` (at itself for an invalid byte).
size_t CharStartAt(std::string_view text, size_t at);

// Clusters: a character with the zero-width characters (combining marks)
// that follow it. The caret only ever stands between clusters, so a mark is
// never parted from its base. An invalid byte is a cluster of its own.
size_t NextClusterStart(std::string_view text, size_t at);
size_t PreviousClusterStart(std::string_view text, size_t at);
// The start of the cluster that holds byte `at` (text.size() or more: at).
size_t ClusterStartAt(std::string_view text, size_t at);
// The UTF-16 form of the code points in text (an invalid byte becomes
// U+FFFD, the replacement character).
std::u16string Utf8ToUtf16(std::string_view text);

// Cells a character takes on the screen: 0 for combining marks and
// zero-width characters, 2 for East Asian wide and fullwidth characters,
// 1 otherwise (an invalid byte takes 1).
int CharCells(char32_t codePoint);

// Appends the UTF-8 form of a code point (nothing for surrogates or values
// above U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// Whether bytes are valid UTF-8, fed in pieces of any size (a sequence may
// be split between pieces). Detects() is true when everything fed is valid
// and holds at least one multi-byte sequence, or starts with the byte-order
// mark.
class Utf8Validator {
public:
    Utf8Validator();
    void Feed(const char* data, size_t size);
    // Call after the last piece: a sequence cut short at the end is invalid.
    // Valid() and SawMultiByte() are final only after it (pieces are checked
    // sixteen bytes at a time where the processor has the vector
    // instructions for it).
    void Finish();
    bool Valid() const { return valid; }
    bool SawMultiByte() const { return multiByte; }
    bool Detects() const { return valid && (multiByte || bom); }

private:
    bool valid = true;
    bool multiByte = false;
    bool bom = false;
    uint64_t fed = 0;
    // A sequence that the last piece ended inside of.
    unsigned char pending[4] = {};
    int pendingLength = 0;
    int needed = 0;
    // The vector check: the block before, the error bits so far, whether the
    // block before ends inside a sequence, and the bytes short of a block.
    bool vector = false;
    alignas(16) unsigned char previous[16] = {};
    alignas(16) unsigned char errors[16] = {};
    alignas(16) unsigned char incomplete[16] = {};
    alignas(16) unsigned char tail[16] = {};
    size_t tailLength = 0;
    void FeedVector(const char* data, size_t size);
    void CheckBlocks(const unsigned char* data, size_t blocks);
};

// Simple case folding of a code point (the one-to-one mappings: Latin,
// Greek, Cyrillic, Armenian and the fullwidth Latin letters); ß stays ß.
char32_t FoldUtf8(char32_t codePoint);
char32_t UpperUtf8(char32_t codePoint);
char32_t LowerUtf8(char32_t codePoint);
// Letters and digits of any script count as word characters (plus "_").
bool IsUtf8WordChar(char32_t codePoint);

} // namespace tarquel
