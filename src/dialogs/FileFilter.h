// The file types offered in every file dialog: the user's filter list, pairs
// of a description and a pattern list ("*.txt;*.ini"), and the rules of the
// filter editor for what a valid pattern is.
#pragma once

#include "settings/FileFilter.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

using FileFilterList = std::vector<FileFilter>;

// The list used when the settings hold no filters: "Alle Dateien" / "*.*"
// (string 6).
FileFilterList DefaultFileFilters();

// Splits a pattern list at ";" (and ",") into its non-empty patterns, blanks
// around each removed.
std::vector<std::string> SplitPatternList(std::string_view patterns);
// True when text names a pattern rather than a file: it holds "*" or "?".
bool HasWildcard(std::string_view text);

// The pattern as the filter editor stores it: leading blanks removed, commas
// turned into semicolons, letters lower-cased.
std::string NormaliseFilterPattern(std::string_view pattern);
// The filter editor's validity rule: every part (split at "," and ";") has
// exactly one "." that is not its first character, at most 8 characters
// before and 3 after it, and only the characters of short file names and the
// wildcards, but no "@": it separates description and pattern in the
// settings file, so such a filter could not be stored. An empty pattern is
// invalid.
bool IsValidFilterPattern(std::string_view pattern);

} // namespace tarquel
