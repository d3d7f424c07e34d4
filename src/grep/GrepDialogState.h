// The rules of the global search dialog without its widgets: the working
// copies of the histories and the directory list, the caption of the start
// button, adding and removing search directories, and what a start writes
// back into the settings.
#pragma once

#include "settings/GrepSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

class GrepDialogState {
public:
    static constexpr size_t MaxText = 80;
    static constexpr size_t MaxSpecs = 60;
    static constexpr size_t MaxHistory = 20;

    explicit GrepDialogState(const GrepSettings& settings);

    // "Textsuche &starten !" with a text, "Dateisuche &starten !" without.
    static std::string StartCaption(std::string_view text);

    const std::vector<std::string>& Directories() const { return directories; }
    // Adds a directory unless it is listed already (exact comparison);
    // the index of its entry.
    size_t AddDirectory(const std::string& directory);
    void RemoveDirectory(size_t index);
    void RemoveAllDirectories() { directories.clear(); }

    // The start: false without a search directory (the dialog says so and
    // stays). Otherwise the histories get the text and the specifications
    // at their front (an empty text leaves the text history as it was; empty
    // specifications are "*.*"), and settings take everything over.
    bool Start(std::string_view text, std::string_view specs, const GrepSettings& flags,
               GrepSettings& settings) const;

private:
    std::vector<std::string> directories;
    std::vector<std::string> textHistory;
    std::vector<std::string> specHistory;
};

// Puts entry at the front of history, dropping an equal older entry, and
// keeps at most limit entries.
void PutFirst(std::vector<std::string>& history, const std::string& entry, size_t limit);

} // namespace tarquel
