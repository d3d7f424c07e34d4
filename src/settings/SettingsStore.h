// The settings file: where it lives, reading it into Settings once at start
// and writing Settings back once at a normal end.
//
// The file is $XDG_CONFIG_HOME/tarqul/TARQUL.INI (default ~/.config/tarqul/).
// It is read whole into a Profile; LoadSettings and LoadFileGroups take the
// typed values from it. Other parts that keep their own sections in the file
// (the multiple-replace groups) read and write them through Contents(). At
// the end SaveSettings and SaveFileGroups put the values back into the
// profile and Write replaces the file in one step, so a crash while writing
// never leaves half a file, and everything the program does not know is kept.
#pragma once

#include "settings/Profile.h"
#include "settings/Settings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarquel {

// What the settings need from the platform while reading.
struct SettingsEnvironment {
    int screenWidth = 1024; // pixels
    int screenHeight = 768;
    int32_t windowTextColour = 0x000000; // system colours, 0x00BBGGRR
    int32_t windowColour = 0xFFFFFF;
    // Whether a font of this face is installed (for the DOS-mode font); when
    // not set every face counts as installed.
    std::function<bool(std::string_view face)> fontExists;
};

// $XDG_CONFIG_HOME/tarqul/TARQUL.INI, or ~/.config/tarqul/TARQUL.INI when
// XDG_CONFIG_HOME is unset or not absolute (~ = $HOME, or the account's home
// folder when HOME is unset).
std::string SettingsFilePath();

class SettingsStore {
public:
    // Files larger than this are not read (and then not written over).
    static constexpr int64_t MaxFileSize = 64 * 1024 * 1024;

    explicit SettingsStore(std::string path = SettingsFilePath()) : path(std::move(path)) {}

    // Reads the file into the profile. A missing file is an empty profile.
    // A file that cannot be read, or is too large, also gives an empty
    // profile, but Write then leaves it alone, so nothing in it is lost.
    // False in those two cases.
    bool Read();

    // The typed values from the profile, in the order of the file's keys;
    // missing or malformed values give the defaults. The current directory
    // and the directory checks go through the file-system layer.
    void LoadSettings(Settings& settings, const SettingsEnvironment& env) const;
    // The file groups; true when at least one group was read.
    bool LoadFileGroups(Settings& settings) const;

    // Puts the values into the profile (Paths OPEN takes the current
    // directory now). The frame first records its placement and the
    // effective flags into settings.
    void SaveSettings(const Settings& settings);
    void SaveFileGroups(const Settings& settings);

    // Replaces the file with the profile (its folder made 0700 when missing).
    // False when it could not be written (the old file is then untouched) or
    // when Read found a file it could not take in.
    [[nodiscard]] bool Write();

    // The whole file, for the parts that keep sections of their own in it.
    // Changes made here are written by Write.
    Profile& Contents() { return data; }
    const Profile& Contents() const { return data; }

private:
    std::string path;
    Profile data;
    bool mayWrite = true;
};

} // namespace tarquel
