// One entry of the file type list of the file dialogs (section "Filter").
#pragma once

#include <string>

namespace tarquel {

struct FileFilter {
    std::string description; // "Alle Dateien"
    std::string pattern;     // "*.*"; several separated by ";"

    bool operator==(const FileFilter&) const = default;
};

} // namespace tarquel
