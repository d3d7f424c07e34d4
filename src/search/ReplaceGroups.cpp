/*
 * Edits the list of replace groups in memory and carries it to and from the settings profile. Each
 * editing operation checks its indexes and values before it touches anything, so a refused call
 * leaves both the list and groupsChanged as they were. That flag links editing to storage:
 * SaveReplaceGroups writes nothing while it is clear. JoinPieces and SplitPieces are inverses for
 * any non-empty list of pieces, and loading relies on this to pair the search terms with their
 * replacements by position.
 */
#include "search/ReplaceGroups.h"

#include "settings/Profile.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace tarquel {

bool ReplaceGroupList::InsertGroup(size_t index, std::string_view name) {
    // An index equal to the size is valid here and appends; deleting and renaming need an index of
    // an existing group.
    if (index > groups.size() || name.empty() || name.size() > ReplaceGroup::MaxName) return false;
    ReplaceGroup group;
    group.groupName = std::string(name);
    groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(index), std::move(group));
    groupsChanged = true;
    return true;
}

bool ReplaceGroupList::DeleteGroup(size_t index) {
    if (index >= groups.size()) return false;
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(index));
    groupsChanged = true;
    return true;
}

bool ReplaceGroupList::RenameGroup(size_t index, std::string_view name) {
    if (index >= groups.size() || name.empty() || name.size() > ReplaceGroup::MaxName) return false;
    groups[index].groupName = std::string(name);
    groupsChanged = true;
    return true;
}

bool ReplaceGroupList::InsertEntry(size_t group, size_t index, std::string_view search,
                                   std::string_view replacement) {
    if (group >= groups.size() || search.empty()) return false;
    // Taken only after the group index is checked, as indexing past the end of a vector is
    // undefined.
    auto& entries = groups[group].entries;
    if (index > entries.size()) return false;
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(index),
                   ReplaceEntry{std::string(search), std::string(replacement)});
    groupsChanged = true;
    return true;
}

bool ReplaceGroupList::DeleteEntry(size_t group, size_t index) {
    if (group >= groups.size() || index >= groups[group].entries.size()) return false;
    auto& entries = groups[group].entries;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    groupsChanged = true;
    return true;
}

bool ReplaceGroupList::SetEntrySearch(size_t group, size_t index, std::string_view search) {
    // An empty term is refused because LoadReplaceGroups stops at the first empty one, so storing
    // it would also lose the entries after it.
    if (group >= groups.size() || index >= groups[group].entries.size() || search.empty())
        return false;
    groups[group].entries[index].entrySearch = std::string(search);
    groupsChanged = true;
    return true;
}

bool ReplaceGroupList::SetEntryReplacement(size_t group, size_t index,
                                           std::string_view replacement) {
    // Unlike a search term, the replacement may be empty, which deletes the hit.
    if (group >= groups.size() || index >= groups[group].entries.size()) return false;
    groups[group].entries[index].entryReplacement = std::string(replacement);
    groupsChanged = true;
    return true;
}

bool ReplaceGroupList::SetGroupOption(size_t group, int box, bool on) {
    if (group >= groups.size()) return false;
    SearchOptions& o = groups[group].groupOptions;
    switch (box) {
    case BoxRegularExpressions:
        o.regularExpressions = on;
        break;
    case BoxMatchCase:
        o.matchCase = on;
        break;
    case BoxWholeWords:
        o.wholeWords = on;
        break;
    case BoxDosCharset:
        o.dosCharset = on;
        break;
    default:
        // Leaves before groupsChanged is set, so an unknown box does not cause a save.
        return false;
    }
    groupsChanged = true;
    return true;
}

ReplaceGroupList ReplaceGroupList::Copy() const {
    ReplaceGroupList copy;
    // Only the groups are copied; the flag keeps its initial false, so the copy's flag later tells
    // whether the copy itself was edited.
    copy.groups = groups;
    return copy;
}

// Index 2 gives "MultReplC". The index must stay below StoredGroups (26), as nothing here stops it
// from running past "Z".
std::string GroupSection(size_t index) {
    return std::string("MultRepl") + static_cast<char>('A' + index);
}

std::string JoinPieces(const std::vector<std::string>& pieces) {
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out.push_back('|');
        for (char c : pieces[i]) {
            // Escaping both characters keeps a "|" inside a piece apart from a separator: the
            // pieces "a|b" and "c" become "a\|b|c".
            if (c == '\\' || c == '|') out.push_back('\\');
            out.push_back(c);
        }
    }
    return out;
}

std::vector<std::string> SplitPieces(std::string_view value) {
    // Starting with one piece makes an empty value yield one empty piece, and n separators yield n
    // + 1 pieces: "a||b" gives "a", "" and "b". Empty replacements therefore keep their position.
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\\') {
            // The next byte is literal; a lone "\" at the end is dropped.
            if (i + 1 < value.size()) pieces.back().push_back(value[++i]);
        } else if (c == '|') {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(c);
        }
    }
    return pieces;
}

namespace {
// A value as the program reads it: up to its first zero byte, like the
// zero-terminated buffers the groups were always read into (a zero byte
// cannot be written back into the file).
std::optional<std::string_view> ValueOf(const Profile& profile, const std::string& section,
                                        const char* key) {
    auto value = profile.Get(section, key);
    // Without a zero byte find returns npos, and substr then keeps the whole value.
    if (value) value = value->substr(0, value->find('\0'));
    return value;
}
} // namespace

bool LoadReplaceGroups(const Profile& profile, ReplaceGroupList& list) {
    // Only the groups are replaced; groupsChanged keeps whatever value the caller's list had.
    list.groups.clear();
    for (size_t letter = 0; letter < ReplaceGroupList::StoredGroups; ++letter) {
        std::string section = GroupSection(letter);
        auto name = ValueOf(profile, section, "NAME");
        // Skipping moves later groups up: with only sections A and C usable, C becomes index 1 and
        // the next save writes it as B.
        if (!name || name->empty()) continue;
        auto search = ValueOf(profile, section, "SRCH");
        if (!search || search->empty()) continue;
        // An empty REPL is what a group whose entries all lack a
        // replacement writes for one entry: no replacement, not no group.
        auto replace = ValueOf(profile, section, "REPL");
        if (!replace) continue;
        ReplaceGroup group;
        // Cut to the limit that InsertGroup and RenameGroup enforce, since the file may hold a
        // longer name.
        group.groupName = std::string(name->substr(0, ReplaceGroup::MaxName));
        std::vector<std::string> terms = SplitPieces(*search);
        std::vector<std::string> replacements = SplitPieces(*replace);
        for (size_t i = 0; i < terms.size() && i < replacements.size(); ++i) {
            if (terms[i].empty()) break;
            group.entries.push_back({std::move(terms[i]), std::move(replacements[i])});
        }
        if (auto opts = ValueOf(profile, section, "OPTS")) {
            // The copy supplies the terminating zero that strtol needs. Text without a leading
            // number gives 0, which leaves the options at their defaults.
            long bits = std::strtol(std::string(*opts).c_str(), nullptr, 10);
            if (bits > 0) group.groupOptions.SetStoredOptions(static_cast<int>(bits));
        }
        // No entries remain when the first term is empty, as in "|x".
        if (!group.entries.empty()) list.groups.push_back(std::move(group));
    }
    return true;
}

void SaveReplaceGroups(Profile& profile, const ReplaceGroupList& list) {
    // The list is const here, so the flag is still set after a save.
    if (!list.groupsChanged) return;
    for (size_t letter = 0; letter < ReplaceGroupList::StoredGroups; ++letter) {
        std::string section = GroupSection(letter);
        if (letter >= list.groups.size()) {
            // With three groups the sections D to Z go; a section left behind would bring a
            // deleted group back at the next load.
            profile.DeleteSection(section);
            continue;
        }
        const ReplaceGroup& group = list.groups[letter];
        std::vector<std::string> terms;
        std::vector<std::string> replacements;
        // Both lists grow together, one piece per entry, so that equal positions belong together
        // when they are read back.
        for (const ReplaceEntry& e : group.entries) {
            terms.push_back(e.entrySearch);
            replacements.push_back(e.entryReplacement);
        }
        profile.Set(section, "NAME", group.groupName);
        profile.Set(section, "SRCH", JoinPieces(terms));
        profile.Set(section, "REPL", JoinPieces(replacements));
        char opts[16];
        std::snprintf(opts, sizeof opts, "%d", group.groupOptions.StoredOptions());
        profile.Set(section, "OPTS", opts);
    }
}

} // namespace tarquel
