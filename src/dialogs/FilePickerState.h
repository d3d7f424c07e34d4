// What the file pickers share for the whole run: the user's filter list, the
// file type last chosen, the last confirmed wildcard name and the recent
// directories. The frame loads the filter list and the recent directories
// from the settings at start (LoadPickerSettings) and stores them back before
// the settings are written (StorePickerSettings).
#pragma once

#include "dialogs/FileFilter.h"
#include "dialogs/RecentDirectories.h"

#include <string>

namespace tarquel {
struct Settings;
}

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
    // The filter list was edited and confirmed since it was loaded.
    bool filtersChanged = false;
};

// The program's one picker state.
FilePickerState& Pickers();

// Filters and recent directories from the settings; an empty filter list
// gives the default one.
void LoadPickerSettings(FilePickerState& state, const Settings& settings);
// The recent directories back into the settings, and the filter list when it
// was changed (then marked for writing).
void StorePickerSettings(const FilePickerState& state, Settings& settings);

} // namespace tarquel
