#include "text/LineSource.h"

#include "text/LineStore.h"

#include "base/Utf8.h"

namespace tarquel {

namespace {

// Lines ahead of the one given whose bytes are asked for early. After a sort
// the lines lie scattered over the loaded chunks, and copying them one after
// another would wait for the memory at every line; asked for this far ahead,
// the reads overlap. Harmless for lines in file order.
constexpr int32_t PrefetchAhead = 16;

void Prefetch(std::string_view line) {
    if (line.empty()) return;
    __builtin_prefetch(line.data());
    __builtin_prefetch(line.data() + line.size() - 1);
}

} // namespace

bool StoreLineSource::NextLine(std::string_view& line) {
    const int32_t count = store.LineCount();
    if (next >= count) return false;
    if (next == 0)
        for (int32_t n = 1; n < PrefetchAhead && n < count; ++n) Prefetch(store.GetLine(n));
    if (next + PrefetchAhead < count) Prefetch(store.GetLine(next + PrefetchAhead));
    line = store.GetLine(next++);
    if (next == 1 && store.HasByteOrderMark()) {
        first.assign(Utf8ByteOrderMark);
        first.append(line.data() ? line : std::string_view());
        line = first;
    }
    return true;
}

} // namespace tarquel
