/*
 * Holds the one program-wide engine pointer, set and read without owning the engine.
 */
#include "base/RegexEngine.h"

namespace tarquel {
namespace {
RegexEngine* installedEngine = nullptr;
}

RegexEngine* InstalledRegexEngine() {
    return installedEngine;
}

void InstallRegexEngine(RegexEngine* engine) {
    installedEngine = engine;
}

} // namespace tarquel
