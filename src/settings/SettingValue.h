// Reading and forming the pieces of settings values: splitting at
// delimiters with NextToken, and the decimal and hexadecimal conversions.
// Conversions take the longest number at the start of the text (blanks
// before it skipped, anything after it ignored) and saturate instead of
// overflowing, so absurd numbers in a hand-edited file stay harmless.
#pragma once

#include "fs/AsciiCase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

// The fields of value between the delimiters, blanks after each delimiter
// skipped; at most maxFields (the last one is cut at its own delimiter).
std::vector<std::string> SplitFields(std::string_view value, const char* delimiters,
                                     size_t maxFields = SIZE_MAX);

// "[+-]digits"; nullopt when no digit follows.
std::optional<int64_t> ParseDecimal(std::string_view text);
// Hexadecimal digits (an optional "0x" before them), at most maxChars of text
// looked at; nullopt when no digit follows.
std::optional<uint32_t> ParseHex(std::string_view text, size_t maxChars = 8);

int16_t Saturate16(int64_t v);

// The text cut to at most maxBytes bytes, and at its first zero byte.
std::string_view Cut(std::string_view text, size_t maxBytes);

} // namespace tarquel
