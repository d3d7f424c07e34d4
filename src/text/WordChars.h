// Which bytes form words, for word-wise caret movement, double clicks and the
// word at the caret: ASCII letters, digits and '_', and the German letters
// (umlauts and sharp s) of the character set in use.
#pragma once

#include "base/Charset.h"

#include <cstddef>
#include <string_view>

namespace tarquel {

// oem: the byte is from the DOS (code page 850) set, else the ANSI (1252) set.
bool IsWordChar(unsigned char c, bool oem);

inline bool IsWordChar(char c, bool oem) {
    return IsWordChar(static_cast<unsigned char>(c), oem);
}

// Word scanning in a line of any set: whether the character that starts at
// byte i, or the one that ends at i, is a word character (in UTF-8 a letter
// or digit of any script, or "_"), and where the character before or after
// i starts (a byte in ANSI and OEM, a cluster in UTF-8).
bool WordCharAt(std::string_view text, size_t i, Charset set);
bool WordCharBefore(std::string_view text, size_t i, Charset set);
size_t CharBefore(std::string_view text, size_t i, Charset set);
size_t CharAfter(std::string_view text, size_t i, Charset set);

} // namespace tarquel
