/*
 * Walks the store once by index, asking for the line count on each call.
 */
#include "text/LineSource.h"

#include "text/LineStore.h"

namespace tarquel {

bool StoreLineSource::NextLine(std::string_view& line) {
    if (next >= store.LineCount()) return false;
    line = store.GetLine(next++);
    return true;
}

} // namespace tarquel
