#include "base/CreationResult.h"

namespace tarquel {
namespace {
// One program thread; the frame reads and clears the value right after each
// window it makes.
CreationResult currentResult = CreationResult::Ok;
} // namespace

CreationResult CurrentCreationResult() {
    return currentResult;
}

void SetCreationResult(CreationResult result) {
    currentResult = result;
}

} // namespace tarquel
