/*
 * Picks the state folder from the environment and creates folder paths level by level from the
 * top.
 */
#include "fs/UserFolders.h"

#include "fs/FileSystem.h"

#include <cerrno>
#include <cstdlib>

namespace tarquel {

std::string StateHome() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative or empty value counts as unset.
    if (state && state[0] == '/') return state;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::string(home) + "/.local/state";
}

bool MakeUserFolders(const std::string& folder) {
    FileSystem& fs = Files();
    // From 1, past the root slash: "/a/b" gives "/a", then "/a/b".
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        FileStat st;
        // EEXIST passes: another process may create it after the Stat.
        if (!fs.Stat(part, st) && !fs.MakeDirectory(part, 0700) && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    return true;
}

} // namespace tarquel
