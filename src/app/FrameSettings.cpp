/*
 * Loads the settings once in the constructor, hands out references into that single Settings
 * object, and puts it back into the store in Write. The references hold as long as the
 * FrameSettings lives, because the object is never exchanged. The state of the file pickers lives
 * outside it, so it is copied out after loading and copied back before saving.
 */
#include "app/FrameSettings.h"

#include "app/FileNames.h"
#include "dialogs/FilePickerState.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <algorithm>

namespace tarquel {

FrameSettings::FrameSettings(SettingsStore& store, int screenWidth, int screenHeight,
                             int32_t windowText, int32_t window)
    : store(store), settings(std::make_unique<Settings>()) {
    SettingsEnvironment env;
    env.screenWidth = screenWidth;
    env.screenHeight = screenHeight;
    env.windowTextColour = windowText;
    env.windowColour = window;
    // Taken once at the start, so a SIZE entry saved later by Write does not change the answer.
    placementStored = store.Contents().Get("Options", "SIZE").has_value();
    store.LoadSettings(*settings, env);
    store.LoadFileGroups(*settings);
    LoadPickerSettings(Pickers(), *settings);
    // The file types of the pickers are offered as file specifications of
    // the global search too.
    std::vector<std::string>& patterns = settings->grepSettings.specHistory;
    for (const FileFilter& filter : Pickers().filters) {
        // The comparison ignores ASCII case, so "*.CPP" adds nothing beside "*.cpp". As patterns
        // grows during the loop, filters that repeat each other are caught too.
        bool known = std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) {
            return SameFileName(p, filter.pattern, false);
        });
        if (!known && !filter.pattern.empty()) patterns.push_back(filter.pattern);
    }
}

// Defined here because the header only declares Settings, and unique_ptr needs the complete type
// to delete it.
FrameSettings::~FrameSettings() = default;

ProgramOptions& FrameSettings::Options() {
    return settings->options;
}

RecentFiles& FrameSettings::Recent() {
    return settings->recentFiles;
}

WindowPlacement& FrameSettings::Placement() {
    return settings->placement;
}

const KindSettings& FrameSettings::ForKind(int kind) const {
    return settings->kinds[static_cast<size_t>(KindIndexOf(kind))];
}

const FontDescription& FrameSettings::FontForKind(int kind) const {
    return settings->fonts[static_cast<size_t>(KindIndexOf(kind))];
}

bool FrameSettings::HaveFileGroups() const {
    return !settings->fileGroups.empty();
}

bool FrameSettings::HaveExtraHelpFile() const {
    return !settings->extraHelpFile.empty();
}

std::vector<std::string> FrameSettings::ProgramMenuTexts() const {
    std::vector<std::string> texts;
    for (const ExternalProgram& p : settings->externalPrograms) texts.push_back(p.menuText);
    return texts;
}

const std::string& FrameSettings::OpenDirectory() const {
    return settings->openDirectory;
}

bool FrameSettings::HtmlShow() const {
    return settings->htmlShow;
}

uint32_t FrameSettings::HtmlColour() const {
    return static_cast<uint32_t>(settings->htmlColour);
}

bool FrameSettings::Write() {
    // The steps run in the order they were registered and before anything is saved, so what they
    // put into All() still reaches the file.
    for (const auto& step : beforeWrite) step();
    StorePickerSettings(Pickers(), *settings);
    store.SaveSettings(*settings);
    store.SaveFileGroups(*settings);
    return store.Write();
}

Settings& FrameSettings::All() {
    return *settings;
}

} // namespace tarquel
