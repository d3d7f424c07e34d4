/*
 * Copies the filter list and the recent directories between the settings and the one shared picker
 * state.
 */
#include "dialogs/FilePickerState.h"

#include "settings/Settings.h"

namespace tarquel {

FilePickerState& Pickers() {
    static FilePickerState state;
    return state;
}

void LoadPickerSettings(FilePickerState& state, const Settings& settings) {
    state.filters = settings.fileFilters.empty() ? DefaultFileFilters() : settings.fileFilters;
    state.recentDirs = RecentDirectories(settings.recentDirectories);
    state.filtersChanged = false;
}

void StorePickerSettings(const FilePickerState& state, Settings& settings) {
    settings.recentDirectories = state.recentDirs.Entries();
    // Unedited filters are left out, so a default list put in by LoadPickerSettings is not written
    // to the settings.
    if (!state.filtersChanged) return;
    settings.fileFilters = state.filters;
    settings.fileFiltersChanged = true;
}

} // namespace tarquel
