// Helpers of the line store and file tests; the temporary folders and
// whole-file helpers come from fakes/TempFiles.h.
#pragma once

#include "fakes/TempFiles.h"
#include "text/LineStore.h"

#include <string>
#include <vector>

namespace tarquel::test {

inline std::vector<std::string> LinesOf(const LineStore& store) {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < store.LineCount(); ++i) lines.emplace_back(store.GetLine(i));
    return lines;
}

} // namespace tarquel::test
