// The user's own folders of the program's state.
#pragma once

#include <string>

namespace tarquel {

// $XDG_STATE_HOME, else ~/.local/state; empty without either.
std::string StateHome();
// Makes folder and the ones above it that are missing, user-only (0700),
// through Files(); false when one cannot be made.
bool MakeUserFolders(const std::string& folder);

} // namespace tarquel
