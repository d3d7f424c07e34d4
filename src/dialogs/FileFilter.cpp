/*
 * Treats file-type patterns purely as text and keeps no state between calls. Splitting and
 * validating walk a list the same way, from one separator to the next, but differ in strictness:
 * splitting trims blanks and drops empty parts, while validation rejects both. The filter editor
 * normalises a pattern before validating it, so the text that is checked is the text that gets
 * stored.
 */
#include "dialogs/FileFilter.h"

#include "base/StringTable.h"
#include "dialogs/TextCase.h"

#include <algorithm>

namespace tarquel {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The characters allowed in a short file name pattern, after upper-casing
// a to z. The German letters are UTF-8 pairs and checked separately.
bool IsShortNameCharacter(char c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    return std::string_view("#$%&'()*-.?_{}~").find(c) != std::string_view::npos;
}

// Number of bytes of an allowed German letter (Ä Ö Ü ß ä ö ü) at s[i], 0 if
// there is none.
size_t GermanLetterAt(std::string_view s, size_t i) {
    static constexpr std::string_view letters[] = {"Ä", "Ö", "Ü", "ß", "ä", "ö", "ü"};
    for (std::string_view l : letters)
        if (s.substr(i, l.size()) == l) return l.size();
    return 0;
}

// Characters (code points) of UTF-8 text.
size_t Characters(std::string_view s) {
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsValidPart(std::string_view part) {
    // "*.txt" passes with one character before the dot and three after; "readme" has no dot and
    // "*.html" has four characters after it, so both fail. An empty extension, as in "a.", passes.
    size_t dot = part.find('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    if (part.find('.', dot + 1) != std::string_view::npos) return false;
    if (Characters(part.substr(0, dot)) > 8 || Characters(part.substr(dot + 1)) > 3) return false;
    for (size_t i = 0; i < part.size(); ++i) {
        char c = part[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (IsShortNameCharacter(c)) continue;
        size_t letter = GermanLetterAt(part, i);
        if (letter == 0) return false;
        // Skips all but one byte of the letter, since the loop's ++i takes the last: for the
        // two-byte "ä", i moves by 1 here and by 1 there.
        i += letter - 1;
    }
    return true;
}

} // namespace

FileFilterList DefaultFileFilters() {
    std::string_view all = String(AllFilesFilterText);
    // The string must contain "@": without it, at + 1 wraps round to 0 and both fields would
    // receive the whole text.
    size_t at = all.find('@');
    return {{std::string(all.substr(0, at)), std::string(all.substr(at + 1))}};
}

std::vector<std::string> SplitPatternList(std::string_view patterns) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find_first_of(";,", start);
        if (end == std::string_view::npos) end = patterns.size();
        std::string_view part = Trim(patterns.substr(start, end - start));
        if (!part.empty()) out.emplace_back(part);
        start = end + 1;
    }
    return out;
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

std::string NormaliseFilterPattern(std::string_view pattern) {
    while (!pattern.empty() && pattern.front() == ' ') pattern.remove_prefix(1);
    std::string out = LowerCaseUtf8(pattern);
    for (char& c : out)
        if (c == ',') c = ';';
    return out;
}

bool IsValidFilterPattern(std::string_view pattern) {
    if (pattern.empty()) return false;
    size_t start = 0;
    // "<=" gives a trailing separator its own empty part: after "*.txt;" start is 6, equal to the
    // size, and that empty part makes the pattern invalid.
    while (start <= pattern.size()) {
        size_t end = pattern.find_first_of(";,", start);
        if (end == std::string_view::npos) end = pattern.size();
        if (!IsValidPart(pattern.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

} // namespace tarquel
