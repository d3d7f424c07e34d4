// What the file pickers share for the whole run: the user's filter list, the
// file type last chosen, the last confirmed wildcard name and the recent
// directories. The frame fills the filter list and the recent directories
// from the settings at start and writes them back at exit.
#pragma once

#include "dialogs/FileFilter.h"
#include "dialogs/RecentDirectories.h"

#include <string>

namespace tarquel {

struct FilePickerState {
    FileFilterList filters = DefaultFileFilters();
    // The file type last chosen, counted from 1 as in the settings; clamped to
    // the list when used.
    int filterIndex = 1;
    // The last name with "*" or "?" that the user confirmed; the next open
    // dialog starts with it. Cleared when a file type is chosen.
    std::string rememberedPattern;
    RecentDirectories recentDirs;
};

// The program's one picker state.
FilePickerState& Pickers();

} // namespace tarquel
