// The rules of the file-group commands without widgets: what "Ok" of the
// group dialog means in define mode, and how a definition changes the list
// of groups. The dialog works on a copy of the group names that deletions
// shorten and a new name lengthens.
#pragma once

#include "settings/FileGroup.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

constexpr size_t MaxGroupNameLength = 39; // characters of the name field

// "Ok" in define mode with the typed name. nullopt: the user refused to
// replace the group of that name and the dialog stays open. Otherwise the
// chosen index into names, or -1 (empty name, or no room: the limit message
// was shown). A name that matches an existing one without regard to case
// asks first (string 81); a new name is appended to names.
std::optional<int> ChooseGroupName(std::vector<std::string>& names, std::string_view typed);

// Applies what the define dialog left: groups whose names are no longer in
// names go; with index >= 0 the group names[index] gets files (the first 26),
// appended when it is new (names is longer than the groups that are left),
// else replacing the group at index. No group without files is made.
void ApplyGroupDefinition(std::vector<FileGroup>& groups, const std::vector<std::string>& names,
                          int index, const std::vector<std::string>& files);

// The names of the groups, in order.
std::vector<std::string> GroupNames(const std::vector<FileGroup>& groups);

} // namespace tarquel
