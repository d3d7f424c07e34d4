// The plain (no expression) search of a UTF-8 text in UTF-8 bytes, without
// an expression engine: exactly, or without regard to case by the simple
// folding of each character (ä/Ä, é/É, Greek, Cyrillic), optionally as a
// whole word by the word characters of any script. A hit always begins at a
// character's start and ends between clusters (a combining mark is never
// parted from its base); its length may differ from the pattern's where a
// letter's other case takes another number of bytes.
#pragma once

#include "search/ByteScan.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

class Utf8Matcher {
public:
    Utf8Matcher() = default;
    // pattern: UTF-8 (the matcher keeps its own copy).
    Utf8Matcher(std::string_view pattern, bool matchCase, bool wholeWords);
    Utf8Matcher(const Utf8Matcher&) = delete;
    Utf8Matcher& operator=(const Utf8Matcher&) = delete;

    bool Empty() const { return pattern.empty(); }

    struct Hit {
        size_t start = 0;
        size_t length = 0;
    };
    // The first hit that lies wholly inside text[from, to) (the bytes
    // outside the window still count for the word and cluster tests).
    bool Forward(std::string_view text, size_t from, size_t to, Hit& hit) const;
    // The last hit that lies wholly inside text[from, to).
    bool Backward(std::string_view text, size_t from, size_t to, Hit& hit) const;

private:
    // The length of a hit that starts at text[at] and ends at or before to,
    // or 0 when none starts there.
    size_t MatchAt(std::string_view text, size_t at, size_t to) const;
    bool Acceptable(std::string_view text, size_t start, size_t end) const;

    std::string pattern;
    bool matchCase = false;
    bool wholeWords = false;
    // Exact bytes, or an ASCII pattern without regard to case: a byte scan
    // finds the hits (no other byte folds to an ASCII letter).
    bool byBytes = false;
    ByteScan scan;
    // Otherwise: the pattern's folded characters, and the bytes a hit can
    // begin with (the first byte of each case form of the first character).
    std::vector<char32_t> folded;
    bool firstByte[256] = {};
};

} // namespace tarquel
