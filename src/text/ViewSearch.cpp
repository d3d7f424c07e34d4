/*
 * Keeps one process-wide maker; installing another replaces it, and without one MakeViewSearch
 * returns null.
 */
#include "text/ViewSearch.h"

namespace tarquel {
namespace {
ViewSearchMaker installedMaker = nullptr;
}

void InstallViewSearch(ViewSearchMaker maker) {
    installedMaker = maker;
}

std::unique_ptr<ViewSearch> MakeViewSearch() {
    return installedMaker ? installedMaker() : nullptr;
}

} // namespace tarquel
