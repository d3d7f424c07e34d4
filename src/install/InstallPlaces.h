// Where the installer's entries go on this system. The three places of an
// entry's first component:
//   "INSTDIR/"  the target directory the user chose;
//   "WINDOWS/"  the editor's settings folder, $XDG_CONFIG_HOME/tarqul
//               (default ~/.config/tarqul), where the editor reads TARQUL.INI;
//   "SYSTEM/"   the target directory's lib/ folder.
// Sources come from the installer's own folder or its installation's shared
// data folder, by file name.
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

struct InstallPlaces {
    std::string target;   // no trailing "/"
    std::string settings; // the editor's settings folder
    std::string system;   // target + "/lib"
    std::string source;   // the installer's own folder, no trailing "/"
};

// The target path of an entry; the prefix must start the entry and is
// compared with case. Any other entry goes below the target directory.
std::string ResolveEntry(std::string_view entry, const InstallPlaces& places);

// The file the entry's target path is copied from: the target's last
// component, found in the installer's folder or the shared data folder of
// its installation (fs/DataFiles.h); the installer's folder when it is in
// none of them (the name the missing-file message shows).
std::string SourceOf(const std::string& target, const std::string& sourceFolder);

// The folder holding the executable at exePath, without the last "/"
// ("/" itself for a program in the root; "." when exePath has no folder).
std::string FolderOf(const std::string& exePath);

// A typed target directory made usable: blanks at the ends and trailing "/"
// removed (not "/" itself), "~" and "~/" expanded to home. Case is kept: on
// this system another case names another folder.
std::string NormaliseTarget(std::string_view typed, const std::string& home);

// The proposed target: string 202 with the home folder, or /opt/tarqul for
// the administrator.
std::string ProposedTarget(bool administrator, const std::string& home);

// The editor's settings folder for the environment values given (empty =
// unset): $XDG_CONFIG_HOME/tarqul, else home/.config/tarqul.
std::string SettingsFolder(const std::string& configHome, const std::string& home);

InstallPlaces MakePlaces(const std::string& target, const std::string& settings,
                         const std::string& source);

} // namespace tarquel
