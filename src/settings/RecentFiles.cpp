#include "settings/RecentFiles.h"

#include "fs/FileSystemLayer.h"
#include "settings/SettingValue.h"

namespace tarquel {

void RecentFiles::Add(std::string_view fileName, int32_t position, int16_t column) {
    for (auto it = entries.begin(); it != entries.end(); ++it)
        // With long names case tells files apart, as for open documents.
        if (longNames ? it->fileName == fileName : EqualNoCase(it->fileName, fileName)) {
            entries.erase(it);
            break;
        }
    if (entries.size() >= MaxEntries) entries.resize(MaxEntries - 1);
    entries.insert(entries.begin(), RecentFileEntry{std::string(fileName), position, column});
}

} // namespace tarquel
