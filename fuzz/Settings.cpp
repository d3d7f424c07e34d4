// Settings file round trip: any bytes are read as the settings file, the
// values are written back and read again. The second reading must give the
// same values as the first, and writing those must give the same file again.
#include "fs/FileSystemLayer.h"
#include "settings/SettingsStore.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace tarquel;

namespace {

SettingsEnvironment Environment() {
    SettingsEnvironment env;
    env.screenWidth = 1280;
    env.screenHeight = 1024;
    // A fixed answer keeps the check independent of installed fonts.
    env.fontExists = [](std::string_view face) { return face.size() % 5 != 1; };
    return env;
}

// Reads bytes, writes the values back into the same profile and returns the
// values read and the bytes written.
std::string LoadAndSave(const std::string& bytes, Settings& values) {
    SettingsStore store("/nonexistent/TARQUL.INI");
    store.Contents().Parse(bytes);
    store.LoadSettings(values, Environment());
    store.LoadFileGroups(values);
    store.SaveSettings(values);
    store.SaveFileGroups(values);
    return store.Contents().Serialise();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Odd sizes run in the short-name mode, which lower-cases some names.
    longNames = size % 2 == 0;

    Settings first;
    const std::string written = LoadAndSave(input, first);
    Settings second;
    const std::string again = LoadAndSave(written, second);

    // Paths OPEN is the current directory at exit, not the value read.
    first.openDirectory = second.openDirectory;
    if (!(first == second)) std::abort();
    if (again != written) std::abort();

    // The profile keeps every byte it was not asked to change.
    Profile untouched;
    untouched.Parse(input);
    if (untouched.Serialise() != input) std::abort();
    return 0;
}
