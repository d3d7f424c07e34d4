// The frame's hold on the settings: read once at construction, written once
// at a normal end, with the values the frame works from.
#pragma once

#include "settings/FontDescription.h"
#include "settings/KindSettings.h"
#include "settings/ProgramOptions.h"
#include "settings/RecentFiles.h"
#include "settings/WindowPlacement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarquel {

class SettingsStore;
struct Settings;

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
    // Whether the settings file held a placement (Options SIZE) at start.
    bool PlacementStored() const { return placementStored; }
    // What a new document window of a kind (KindText, KindHex, KindGrep)
    // starts from: colours, initial values, font.
    const KindSettings& ForKind(int kind) const;
    const FontDescription& FontForKind(int kind) const;
    bool HaveFileGroups() const;
    bool HaveExtraHelpFile() const;
    std::vector<std::string> ProgramMenuTexts() const;
    const std::string& OpenDirectory() const;
    // HTML SHOW and COLOR: whether tags of HTML files are coloured, and how.
    bool HtmlShow() const;
    uint32_t HtmlColour() const;

    // Puts everything back into the store and writes the file; false when it
    // could not be written.
    [[nodiscard]] bool Write();

    Settings& All();
    // The settings file, for the parts that keep sections of their own in it.
    SettingsStore& Store() { return store; }
    // Runs before the values go back into the store at the end (a part puts
    // its own state into All() or into the file's other sections there).
    void BeforeWrite(std::function<void()> step) { beforeWrite.push_back(std::move(step)); }

private:
    SettingsStore& store;
    std::vector<std::function<void()>> beforeWrite;
    std::unique_ptr<Settings> settings;
    bool placementStored = false;
};

} // namespace tarquel
