/*
 * Keeps the last status and the installed progress, which is not owned and must stay alive until
 * it is replaced.
 */
#include "text/LoadStatus.h"

#include "base/Progress.h"

namespace tarquel {

namespace {
LoadStatus status = LoadStatus::Ok;
Progress* loadProgress = nullptr;
} // namespace

LoadStatus CurrentLoadStatus() {
    return status;
}
void SetLoadStatus(LoadStatus value) {
    status = value;
}
Progress& LoadProgress() {
    // Created on first use, then shared by later calls.
    static NoProgress never;
    return loadProgress ? *loadProgress : never;
}
void SetLoadProgress(Progress* progress) {
    loadProgress = progress;
}

} // namespace tarquel
