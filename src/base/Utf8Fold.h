// Lower case of UTF-8 text for comparisons without regard to case, as the
// program's names and keywords need them: ASCII letters and the capital
// letters of Latin-1 (Ä, Ö, Ü, É, ...). Everything else stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

std::string FoldUtf8Case(std::string_view text);
inline bool EqualUtf8NoCase(std::string_view a, std::string_view b) {
    return FoldUtf8Case(a) == FoldUtf8Case(b);
}

} // namespace tarquel
