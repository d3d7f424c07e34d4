/*
 * Keeps working copies of the dialog's lists apart from the settings. The constructor takes the
 * copies, the directory methods change only the directory copy, and nothing reaches the settings
 * until Start writes all of it. Start is const and builds the new histories from its copies, so
 * those stay as the constructor made them.
 */
#include "grep/GrepDialogState.h"

#include <algorithm>

namespace tarquel {

void PutFirst(std::vector<std::string>& history, const std::string& entry, size_t limit) {
    // The equal entry goes before the insert, so a repeat in a full list of 20 loses nothing,
    // while a new entry makes 21 and drops the last. entry must not refer to an element of
    // history, as the erase moves elements.
    history.erase(std::remove(history.begin(), history.end(), entry), history.end());
    history.insert(history.begin(), entry);
    if (history.size() > limit) history.resize(limit);
}

GrepDialogState::GrepDialogState(const GrepSettings& settings)
    : directories(settings.searchDirectories), textHistory(settings.textHistory),
      specHistory(settings.specHistory) {}

std::string GrepDialogState::StartCaption(std::string_view text) {
    return text.empty() ? "Dateisuche &starten !" : "Textsuche &starten !";
}

size_t GrepDialogState::AddDirectory(const std::string& directory) {
    auto at = std::find(directories.begin(), directories.end(), directory);
    if (at != directories.end()) return static_cast<size_t>(at - directories.begin());
    directories.push_back(directory);
    return directories.size() - 1;
}

void GrepDialogState::RemoveDirectory(size_t index) {
    if (index < directories.size())
        directories.erase(directories.begin() + static_cast<long>(index));
}

bool GrepDialogState::Start(std::string_view text, std::string_view specs,
                            const GrepSettings& flags, GrepSettings& settings) const {
    if (directories.empty()) return false;
    std::string searchText(text.substr(0, MaxText));
    std::string fileSpecs(specs.substr(0, MaxSpecs));
    // For blanks only, find_first_not_of returns npos and min turns it into the size, so
    // everything is erased and "*.*" steps in. Leading blanks already counted towards the cut
    // above.
    fileSpecs.erase(0, std::min(fileSpecs.size(), fileSpecs.find_first_not_of(' ')));
    if (fileSpecs.empty()) fileSpecs = "*.*";

    settings.matchCase = flags.matchCase;
    settings.wholeWords = flags.wholeWords;
    settings.dosCharset = flags.dosCharset;
    settings.regularExpressions = flags.regularExpressions;
    settings.subdirectories = flags.subdirectories;
    settings.namesOnly = flags.namesOnly;
    settings.extraFileInfo = flags.extraFileInfo;
    settings.textHistory = textHistory;
    if (!searchText.empty()) PutFirst(settings.textHistory, searchText, MaxHistory);
    settings.searchText = searchText;
    settings.specHistory = specHistory;
    PutFirst(settings.specHistory, fileSpecs, MaxHistory);
    settings.fileSpecs = fileSpecs;
    settings.searchDirectories = directories;
    return true;
}

} // namespace tarquel
