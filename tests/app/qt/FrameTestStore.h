// The settings store of the frame tests, made in its own file: the settings
// records and the text view's headers are kept apart there.
#pragma once

#include <memory>

namespace tarquel {

class SettingsStore;

// A store on $XDG_CONFIG_HOME/tarqul/TARQUL.INI that has read its file.
std::shared_ptr<SettingsStore> MakeTestStore();

} // namespace tarquel
