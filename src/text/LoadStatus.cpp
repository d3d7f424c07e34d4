#include "text/LoadStatus.h"

#include "base/Progress.h"

namespace tarquel {

namespace {
LoadStatus status = LoadStatus::Ok;
TextFileOptions options;
Progress* loadProgress = nullptr;
} // namespace

LoadStatus CurrentLoadStatus() {
    return status;
}
void SetLoadStatus(LoadStatus value) {
    status = value;
}
TextFileOptions& TextOptions() {
    return options;
}
Progress& LoadProgress() {
    static NoProgress never;
    return loadProgress ? *loadProgress : never;
}
void SetLoadProgress(Progress* progress) {
    loadProgress = progress;
}

} // namespace tarquel
