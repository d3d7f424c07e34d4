/*
 * Builds a settings store and loads it before handing out shared ownership.
 */
#include "FrameTestStore.h"

#include "settings/SettingsStore.h"

namespace tarquel {

std::shared_ptr<SettingsStore> MakeTestStore() {
    auto store = std::make_shared<SettingsStore>();
    store->Read();
    return store;
}

} // namespace tarquel
