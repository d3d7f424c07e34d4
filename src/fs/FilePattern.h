// Windows-style file name patterns, as the file dialogs and the global search
// use them: "*" stands for any run of characters, "?" for one character, and
// letters match without regard to case. A pattern that ends in ".*" also
// matches names without an extension ("*.*" matches every name), one that
// ends in a single "." matches only names without a dot. Several patterns
// are separated by ";"; blanks around each one are ignored.
#pragma once

#include <string_view>

namespace tarquel {

// True when name matches one of the patterns. An empty pattern list (or one
// of only separators and blanks) matches nothing.
bool MatchesFilePattern(std::string_view name, std::string_view patterns);

// True when name matches the single pattern (no ";" handling).
bool MatchesSinglePattern(std::string_view name, std::string_view pattern);

} // namespace tarquel
