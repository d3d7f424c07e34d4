#include "text/LoadStatus.h"

namespace tarquel {

namespace {
LoadStatus status = LoadStatus::Ok;
TextFileOptions options;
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

} // namespace tarquel
