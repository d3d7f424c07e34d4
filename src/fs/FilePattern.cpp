/*
 * Matches file names against lists of wildcard patterns. The list is split at the separators and
 * each trimmed piece is tried in turn until one fits. A piece is first matched literally as a
 * glob; only if that fails do the special rules for names without a dot apply.
 */
#include "fs/FilePattern.h"

#include "fs/AsciiCase.h"

namespace tarquel {
namespace {

// Glob match with "*" and "?" in O(name x pattern) at worst: the last star
// is the only backtracking point, which is enough for glob patterns.
bool Glob(std::string_view name, std::string_view pattern) {
    // On a mismatch the last star takes one more character and matching resumes behind it. For
    // "a.b.txt" and "*.txt", ".b" fails at the "b", so the star grows to "a.b" and the rest fits.
    size_t n = 0, p = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up; what remains of the pattern may only have been stars.
    return p == pattern.size();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

bool MatchesSinglePattern(std::string_view name, std::string_view pattern) {
    if (pattern.empty() || name.empty()) return false;
    if (Glob(name, pattern)) return true;
    // Both rules below need a name without a dot: "readme" matches "*.*" through the shortened
    // pattern "*".
    const bool hasDot = name.find('.') != std::string_view::npos;
    // "name.*": the extension may be missing altogether.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && !hasDot)
        return Glob(name, pattern.substr(0, pattern.size() - 2));
    // "name.": only names without an extension.
    if (pattern.back() == '.' && pattern != "." && pattern != ".." && !hasDot)
        return Glob(name, pattern.substr(0, pattern.size() - 1));
    return false;
}

bool MatchesFilePattern(std::string_view name, std::string_view patterns) {
    size_t start = 0;
    // start may equal the size, where substr still gives a valid empty piece; this happens for an
    // empty list or after a trailing ";".
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string_view::npos) end = patterns.size();
        std::string_view one = patterns.substr(start, end - start);
        while (!one.empty() && IsBlank(one.front())) one.remove_prefix(1);
        while (!one.empty() && IsBlank(one.back())) one.remove_suffix(1);
        if (!one.empty() && MatchesSinglePattern(name, one)) return true;
        start = end + 1;
    }
    return false;
}

} // namespace tarquel
