// Case rules for names and patterns in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

// Lower case for ASCII and the Latin-1 letters (the letters of the ANSI set).
std::string LowerCaseUtf8(std::string_view text);
// Equal after lower-casing both.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

} // namespace tarquel
