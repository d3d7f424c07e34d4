// Everything the program keeps between runs, in memory. SettingsStore reads
// it once at start and writes it once at a normal end; in between every
// change lives only here.
#pragma once

#include "settings/ExternalProgram.h"
#include "settings/FileFilter.h"
#include "settings/FileGroup.h"
#include "settings/FontDescription.h"
#include "settings/GrepSettings.h"
#include "settings/KindSettings.h"
#include "settings/PageSetup.h"
#include "settings/ProgramOptions.h"
#include "settings/RecentFiles.h"
#include "settings/SearchFlags.h"
#include "settings/WindowPlacement.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarquel {

struct Settings {
    ProgramOptions options;    // Options SAVE
    WindowPlacement placement; // Options SIZE

    // Inits, Colors: by KindIndexOf (text, hex, result window).
    std::array<KindSettings, KindCount> kinds;
    // Fonts TXT, HEX, GRP (by KindIndexOf) and OEM; only with option 5.
    std::array<FontDescription, KindCount> fonts{FontDescription::SystemFixed(),
                                                 FontDescription::SystemFixed(),
                                                 FontDescription::SystemFixed()};
    FontDescription dosFont = FontDescription::OemFixed();
    // The face of dosFont is installed; only then is key OEM written.
    bool dosFontFound = false;

    RecentFiles recentFiles;                    // Files FILE1..
    std::vector<std::string> recentDirectories; // Dirs DIR1..DIR9
    std::vector<FileFilter> fileFilters;        // Filter FLT1..FLT9
    bool fileFiltersChanged = false;            // written only when set

    int16_t pathsSave = 1;     // Paths SAVE (never written)
    std::string openDirectory; // Paths OPEN as read; empty = none

    PageSetup pageSetup;       // Page
    SearchFlags searchFlags;   // Options S_FL
    GrepSettings grepSettings; // Options G_FL, Paths GREP, GrepText/Exts/Dirs

    bool shareDenyNone = false; // Options F_FL (never written)
    bool crLfOnly = false;      // Options D_FL (never written)
    bool detectUtf8 = true;     // Options U_FL: 0 = never open a file as UTF-8 (written when set)
    bool journal = true;        // Options JOURNAL: 0 = keep no recovery journal (written when set)
    // The habits of today's editors, each off by default and written once it
    // was switched on (or was there already).
    bool tabs = false;           // Options TABS: document windows shown as tabs
    bool keyProfile = false;     // Options KEYS: the keys of today's editors added
    bool reloadSilently = false; // Options RELOAD: files changed on disk reloaded unasked
    bool htmlShow = true;        // HTML SHOW (never written)
    int32_t htmlColour = 0xFF;   // HTML COLOR (never written), 0x00BBGGRR
    // Options THREADS: the most threads the heavy jobs (global search,
    // sorting) run on; 0 = every CPU the program may use. Read at start,
    // never written.
    int threads = 0;

    std::vector<ExternalProgram> externalPrograms; // Progs PRG1..PRG9
    bool externalProgramsChanged = false;          // written only when set

    std::vector<std::string> searchHistory;  // SrchText STR1.., newest first
    std::vector<std::string> replaceHistory; // ReplText STR1.., newest first
    // Typed search and replacement texts with characters the ANSI set lacks
    // (UTF-8, newest first): offered with the histories above for this
    // session only, as the settings file keeps ANSI texts. Never written.
    std::vector<std::string> searchSessionTexts;
    std::vector<std::string> replaceSessionTexts;

    std::string extraHelpFile; // ExtraHelp FILE

    std::vector<FileGroup> fileGroups; // FileGroupA..FileGroupZ

    bool operator==(const Settings&) const = default;
};

} // namespace tarquel
