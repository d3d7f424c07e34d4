/*
 * Finds the next or previous hit in a window of a text. The constructor chooses between two ways:
 * a byte scan for exact or ASCII patterns, and a comparison of folded characters for the others.
 * Forward and Backward propose starting points, MatchAt measures the hit there, and Acceptable
 * judges its surroundings. The searches change no member.
 */
#include "search/Utf8Matcher.h"

#include "base/CaseFolding.h"
#include "base/Charset.h"
#include "base/Utf8.h"
#include "text/WordChars.h"

#include <algorithm>

namespace tarquel {

Utf8Matcher::Utf8Matcher(std::string_view text, bool exact, bool words)
    : pattern(text), matchCase(exact), wholeWords(words) {
    if (pattern.empty()) return;
    bool ascii = std::all_of(pattern.begin(), pattern.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (matchCase || ascii) {
        byBytes = true;
        scan = ByteScan(pattern, matchCase ? nullptr : FoldTable(false));
        return;
    }
    for (size_t at = 0; at < pattern.size();) {
        Utf8Char c = DecodeUtf8(pattern, at);
        folded.push_back(c.codePoint == InvalidUtf8 ? InvalidUtf8 : FoldUtf8(c.codePoint));
        at += static_cast<size_t>(c.length);
    }
    char32_t first = DecodeUtf8(pattern, 0).codePoint;
    // A pattern that begins with a broken byte has no case forms, so only that byte can start a
    // hit.
    if (first == InvalidUtf8) {
        firstByte[static_cast<unsigned char>(pattern[0])] = true;
        return;
    }
    // The forms can begin with different bytes: ÿ is C3 BF and Ÿ is C5 B8, so both C3 and C5 must
    // be marked.
    for (char32_t form : {first, FoldUtf8(first), UpperUtf8(first), LowerUtf8(first)}) {
        std::string bytes;
        AppendUtf8(bytes, form);
        if (!bytes.empty()) firstByte[static_cast<unsigned char>(bytes[0])] = true;
    }
}

// Sees the whole text, not just the window: an e followed by a combining accent is refused even
// when the window ends between them.
bool Utf8Matcher::Acceptable(std::string_view text, size_t start, size_t end) const {
    if (end < text.size() && ClusterStartAt(text, end) != end) return false;
    if (!wholeWords) return true;
    return !WordCharBefore(text, start, Charset::Utf8) && !WordCharAt(text, end, Charset::Utf8);
}

size_t Utf8Matcher::MatchAt(std::string_view text, size_t at, size_t to) const {
    if (byBytes) {
        // at must not lie beyond to, or the unsigned difference would wrap around.
        if (to - at < pattern.size()) return 0;
        // The scanned range is exactly as long as the pattern, so a hit can only be at its start.
        return scan.Forward(text.data(), at, at + pattern.size()) == at ? pattern.size() : 0;
    }
    size_t pos = at;
    for (char32_t want : folded) {
        if (pos >= to) return 0;
        Utf8Char c = DecodeUtf8(text, pos);
        if (c.codePoint == InvalidUtf8) {
            // A stray byte matches only itself (the pattern holds one only
            // when it was not UTF-8 either).
            if (want != InvalidUtf8) return 0;
        } else if (want == InvalidUtf8 || FoldUtf8(c.codePoint) != want) {
            return 0;
        }
        pos += static_cast<size_t>(c.length);
    }
    // The last character may begin before to and end behind it; such a hit does not count. The
    // length is that of the text's bytes: Ⱥ takes two, its lower case ⱥ three.
    return pos <= to ? pos - at : 0;
}

bool Utf8Matcher::Forward(std::string_view text, size_t from, size_t to, Hit& hit) const {
    if (pattern.empty()) return false;
    to = std::min(to, text.size());
    const char* data = text.data();
    while (from < to) {
        size_t start = ByteScan::npos;
        size_t length = 0;
        if (byBytes) {
            start = scan.Forward(data, from, to);
            if (start == ByteScan::npos) return false;
            length = pattern.size();
        } else {
            for (size_t i = from; i < to; ++i) {
                if (!firstByte[static_cast<unsigned char>(data[i])]) continue;
                if ((length = MatchAt(text, i, to)) != 0) {
                    start = i;
                    break;
                }
            }
            if (start == ByteScan::npos) return false;
        }
        if (Acceptable(text, start, start + length)) {
            hit = {start, length};
            return true;
        }
        // Only one byte further, since the next hit may overlap the refused one: for the whole
        // words "a a" in "xa a a", offset 1 is refused and offset 3 is the hit.
        from = start + 1;
    }
    return false;
}

bool Utf8Matcher::Backward(std::string_view text, size_t from, size_t to, Hit& hit) const {
    if (pattern.empty()) return false;
    to = std::min(to, text.size());
    for (size_t i = to; i > from;) {
        --i;
        if (!byBytes && !firstByte[static_cast<unsigned char>(text[i])]) continue;
        // A cheap test of the first byte spares most positions the full comparison.
        if (byBytes && text[i] != pattern[0] &&
            (matchCase || FoldTable(false)[static_cast<unsigned char>(text[i])] !=
                              FoldTable(false)[static_cast<unsigned char>(pattern[0])]))
            continue;
        size_t length = MatchAt(text, i, to);
        if (length != 0 && Acceptable(text, i, i + length)) {
            hit = {i, length};
            return true;
        }
    }
    return false;
}

} // namespace tarquel
