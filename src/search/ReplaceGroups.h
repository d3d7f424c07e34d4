// The named groups of search/replacement pairs of the multiple replace, and
// their form in the settings file: one section per group, "MultReplA" for
// the first up to "MultReplZ" for the 26th, with the keys NAME, SRCH, REPL
// and OPTS. SRCH and REPL join the terms (and the replacements, one per
// term, empty for none) with "|"; inside a piece "\" and "|" are written
// with a "\" before them. OPTS is the sum of the stored option bits.
#pragma once

#include "search/SearchOptions.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

class Profile;

struct ReplaceEntry {
    std::string entrySearch;      // never empty
    std::string entryReplacement; // empty: the hit is replaced by nothing
    bool operator==(const ReplaceEntry&) const = default;
};

struct ReplaceGroup {
    static constexpr size_t MaxName = 40;
    std::string groupName;
    SearchOptions groupOptions; // only the four stored options are used
    std::vector<ReplaceEntry> entries;
};

// The check boxes of the four stored options, by which the dialogs set them.
enum GroupOptionBox : int {
    BoxRegularExpressions = 248,
    BoxMatchCase = 249,
    BoxWholeWords = 250,
    BoxDosCharset = 251,
};

class ReplaceGroupList {
public:
    static constexpr size_t StoredGroups = 26;

    std::vector<ReplaceGroup> groups;
    bool groupsChanged = false;

    size_t Count() const { return groups.size(); }
    // Each operation sets groupsChanged when it changed something; false for
    // an index out of range or a refused value (an empty or too long name,
    // an empty search term).
    bool InsertGroup(size_t index, std::string_view name);
    bool DeleteGroup(size_t index);
    bool RenameGroup(size_t index, std::string_view name);
    bool InsertEntry(size_t group, size_t index, std::string_view search,
                     std::string_view replacement);
    bool DeleteEntry(size_t group, size_t index);
    bool SetEntrySearch(size_t group, size_t index, std::string_view search);
    bool SetEntryReplacement(size_t group, size_t index, std::string_view replacement);
    bool SetGroupOption(size_t group, int box, bool on);
    // A copy with groupsChanged cleared (the set-up dialog edits one).
    ReplaceGroupList Copy() const;
};

// The section of group index (0 = "MultReplA").
std::string GroupSection(size_t index);
// Joining and splitting of SRCH and REPL values.
std::string JoinPieces(const std::vector<std::string>& pieces);
std::vector<std::string> SplitPieces(std::string_view value);

// Reads the groups in letter order (gaps close up); a section whose NAME or
// SRCH is empty, or without REPL, is skipped (an empty REPL is one empty
// replacement); a term beyond the last replacement piece
// is dropped, as is everything from the first empty term on. True when the
// list could be built (also when empty).
bool LoadReplaceGroups(const Profile& profile, ReplaceGroupList& list);
// Writes the first 26 groups and deletes the sections of the letters
// beyond the last group. Does nothing unless groupsChanged.
void SaveReplaceGroups(Profile& profile, const ReplaceGroupList& list);

} // namespace tarquel
