// The five most recent files with their positions (section "Files").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

struct RecentFileEntry {
    std::string fileName;
    int32_t position = 0; // text: caret line from 0; hex: byte address
    int16_t column = 0;   // text: caret column from 0 (-1: none); hex: 0
    // A text window's character set chosen by hand: 0 none (as the file is
    // detected), 'U' UTF-8, 'A' not UTF-8 although the file is.
    char charset = 0;

    bool operator==(const RecentFileEntry&) const = default;
};

struct RecentFiles {
    static constexpr size_t MaxEntries = 5;
    std::vector<RecentFileEntry> entries; // most recent first

    // Puts the file at the front: an entry of the same name goes first (in
    // the short-name mode also one in another case), and the oldest when the
    // list is full.
    void Add(std::string_view fileName, int32_t position, int16_t column);
    bool operator==(const RecentFiles&) const = default;
    bool Empty() const { return entries.empty(); }
};

} // namespace tarquel
