// The program-wide record of the global search: its flags (section
// "Options", key "G_FL"), its histories and directories (sections
// "GrepText", "GrepExts", "GrepDirs") and the directory the dialog showed
// last ("Paths", "GREP"). The result window keeps a copy of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarquel {

struct GrepSettings {
    bool matchCase = false;                     // bit 0
    bool dosCharset = false;                    // bit 1
    bool wholeWords = false;                    // bit 2
    bool namesOnly = false;                     // bit 3
    bool subdirectories = false;                // bit 4
    bool regularExpressions = false;            // bit 5
    bool extraFileInfo = false;                 // bit 6
    std::vector<std::string> textHistory;       // newest first, at most 20
    std::vector<std::string> specHistory;       // newest first, at most 20
    std::vector<std::string> searchDirectories; // in list order
    std::string searchText; // this search's text (empty: list files), at most 80 bytes
    // The text as typed, as UTF-8, when it holds characters that the ANSI
    // set lacks (searchText has "?" for them); empty otherwise. Never stored.
    std::string typedSearchText;
    std::string fileSpecs;     // this search's file specifications, at most 60 bytes
    std::string lastDirectory; // at most 260 bytes

    bool operator==(const GrepSettings&) const = default;

    uint16_t FlagBits() const;
    void SetFlagBits(uint32_t bits);
};

} // namespace tarquel
