#include "text/LineSource.h"

#include "text/LineStore.h"

#include "base/Utf8.h"

namespace tarquel {

bool StoreLineSource::NextLine(std::string_view& line) {
    if (next >= store.LineCount()) return false;
    line = store.GetLine(next++);
    if (next == 1 && store.HasByteOrderMark()) {
        first.assign(Utf8ByteOrderMark);
        first.append(line.data() ? line : std::string_view());
        line = first;
    }
    return true;
}

} // namespace tarquel
