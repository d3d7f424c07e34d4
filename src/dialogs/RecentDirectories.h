// The directories recently used in the file dialogs, most recent first, at
// most nine, compared exactly with long names and without regard to case in
// the short-name mode. Stored with the settings
// (section "Dirs", keys DIR1 to DIR9).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

class RecentDirectories {
public:
    static constexpr size_t MaxEntries = 9;

    RecentDirectories() = default;
    // Entries as read from the settings, in order; empty ones are skipped and
    // the list is cut to nine.
    explicit RecentDirectories(const std::vector<std::string>& stored);

    // A directory in which the user confirmed a file: it moves to the front
    // (an equal entry is removed; in the short-name mode also one in other case), the tenth is
    // dropped. The path keeps its case even in the short-name mode, which lower-cases only what is
    // shown: on a case-sensitive file system a lower-cased path would name another directory or
    // none.
    void Remember(std::string_view directory);

    const std::vector<std::string>& Entries() const { return entries; }
    bool Empty() const { return entries.empty(); }

private:
    std::vector<std::string> entries;
};

} // namespace tarquel
