// The frame's hold on the settings: read once at construction, written once
// at a normal end. The frame sees plain values here, so that it needs no
// knowledge of the settings file's records beyond the options, the recent
// files and the placement.
#pragma once

#include "settings/FontDescription.h"
#include "settings/ProgramOptions.h"
#include "settings/RecentFiles.h"
#include "settings/WindowPlacement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarquel {

class SettingsStore;
struct Settings;

// What a new document window of one kind starts from.
struct KindStart {
    int32_t textColour = 0;
    int32_t backgroundColour = 0xFFFFFF;
    int32_t extraColour = 0;
    bool noColour = false; // a stored colour is -1: leave the window's own
    int16_t initialValues[3] = {0, 0, 0};
    FontDescription font;
};

class FrameSettings {
public:
    // Reads the typed values from the store (which has read its file).
    // windowText and window: the system colours, 0x00BBGGRR.
    FrameSettings(SettingsStore& store, int screenWidth, int screenHeight, int32_t windowText,
                  int32_t window);
    ~FrameSettings();
    FrameSettings(const FrameSettings&) = delete;
    FrameSettings& operator=(const FrameSettings&) = delete;

    ProgramOptions& Options();
    RecentFiles& Recent();
    WindowPlacement& Placement();
    KindStart ForKind(int kind) const;
    bool HaveFileGroups() const;
    bool HaveExtraHelpFile() const;
    std::vector<std::string> ProgramMenuTexts() const;
    const std::string& OpenDirectory() const;
    // HTML SHOW and COLOR: whether tags of HTML files are coloured, and how.
    bool HtmlShow() const;
    uint32_t HtmlColour() const;

    // Puts everything back into the store and writes the file; false when it
    // could not be written.
    bool Write();

    Settings& All();

private:
    SettingsStore& store;
    std::unique_ptr<Settings> settings;
};

} // namespace tarquel
