#include "settings/RecentFiles.h"

#include "settings/SettingValue.h"

namespace tarquel {

void RecentFiles::Add(std::string_view fileName, int32_t position, int16_t column) {
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (EqualNoCase(it->fileName, fileName)) {
            entries.erase(it);
            break;
        }
    if (entries.size() >= maxEntries) entries.resize(maxEntries - 1);
    entries.insert(entries.begin(), RecentFileEntry{std::string(fileName), position, column});
}

} // namespace tarquel
