/*
 * Carries a group definition from the typed name to the stored list in two steps. ChooseGroupName
 * settles the name against the dialog's copy of the names and yields an index into it;
 * ApplyGroupDefinition then compares that copy with the real groups to see what was deleted, added
 * or replaced. The second step relies on the copy keeping the order of the groups, with a new name
 * at the end.
 */
#include "app/FileGroups.h"

#include "base/MessageService.h"
#include "base/StringTable.h"
#include "base/Utf8Fold.h"
#include "dialogs/MessageBoxes.h"

#include <algorithm>

namespace tarquel {
namespace {

bool OnlyBlanks(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

std::vector<std::string> GroupNames(const std::vector<FileGroup>& groups) {
    std::vector<std::string> names;
    for (const FileGroup& g : groups) names.push_back(g.name);
    return names;
}

std::optional<int> ChooseGroupName(std::vector<std::string>& names, std::string_view typed) {
    // Shortened before the comparison, so that an overlong name still meets the stored name it
    // would be cut to.
    std::string name = LimitCharacters(std::string(typed), MaxGroupNameLength);
    if (OnlyBlanks(name)) return -1;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!EqualUtf8NoCase(names[i], name)) continue;
        MessageAnswer answer = Messages().Show(
            Caption(GroupsCaptionText), FormatString(String(ReplaceGroupQuestionText), names[i]),
            MessageIcon::Question, MessageButtons::YesNo);
        if (answer != MessageAnswer::Yes) return std::nullopt;
        return static_cast<int>(i);
    }
    // Tested after the search for a match, so that a group can still be replaced when the list is
    // full.
    if (names.size() >= FileGroup::MaxGroups) {
        ShowMessage(GroupsCaptionText, NoMoreGroupsText);
        return -1;
    }
    names.push_back(std::move(name));
    return static_cast<int>(names.size()) - 1;
}

void ApplyGroupDefinition(std::vector<FileGroup>& groups, const std::vector<std::string>& names,
                          int index, const std::vector<std::string>& files) {
    if (names.empty()) {
        groups.clear();
    } else {
        // Deletions come first, as the size comparison below needs them done. With groups A, B, C
        // and names A, C, D, B goes; 3 names against 2 groups then mean that D is new.
        std::erase_if(groups, [&](const FileGroup& g) {
            return std::none_of(names.begin(), names.end(),
                                [&](const std::string& n) { return EqualUtf8NoCase(n, g.name); });
        });
    }
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return;
    FileGroup group;
    group.name = names[static_cast<size_t>(index)];
    for (const std::string& f : files) {
        if (group.files.size() >= FileGroup::MaxFiles) break;
        group.files.push_back(f);
    }
    // Deletions stay in force here, and an existing group of that name keeps its old files.
    if (group.files.empty()) return;
    if (names.size() > groups.size()) {
        if (groups.size() < FileGroup::MaxGroups) groups.push_back(std::move(group));
    } else {
        // There are at least as many groups as names here, so the checked index is also valid for
        // groups.
        groups[static_cast<size_t>(index)] = std::move(group);
    }
}

} // namespace tarquel
