// Hex strings typed into the search and replace dialogs ("Eingabe ist
// He&x-String"): pieces split at blanks, commas, semicolons, slashes, dashes
// or bars, each one or two hexadecimal digits; without separators pairs of
// digits (a final single digit is ignored). Anything else makes the whole
// text invalid: an empty result.
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

inline constexpr size_t MaxHexStringBytes = 80;

std::string ParseHexString(std::string_view text);

} // namespace tarquel
