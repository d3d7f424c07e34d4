/*
 * Keeps a short list without empty strings, newest first: the constructor takes over the stored
 * order, and Remember moves or adds one directory at the front.
 */
#include "dialogs/RecentDirectories.h"

#include "dialogs/TextCase.h"
#include "fs/FileSystemLayer.h"

#include <algorithm>

namespace tarquel {

RecentDirectories::RecentDirectories(const std::vector<std::string>& stored) {
    for (const std::string& dir : stored) {
        if (dir.empty()) continue;
        if (entries.size() == MaxEntries) break;
        entries.push_back(dir);
    }
}

void RecentDirectories::Remember(std::string_view directory) {
    if (directory.empty()) return;
    // Copied before anything is erased, since the view may point into one of the entries.
    std::string dir(directory);
    // With long names case tells folders apart; in the short-name mode not.
    std::erase_if(entries, [&](const std::string& e) {
        return longNames ? e == dir : EqualsIgnoringCase(e, dir);
    });
    entries.insert(entries.begin(), std::move(dir));
    if (entries.size() > MaxEntries) entries.resize(MaxEntries);
}

} // namespace tarquel
