// Memory for the slot arrays of the line index: small arrays come from the
// allocator, arrays of 1 MB or more are mappings of their own that grow and
// shrink with mremap (which moves pages instead of copying them), so a
// growing index never exists twice.
#pragma once

#include <cstddef>

namespace tarquel {

// A block of newBytes holding the first bytes of old (oldBytes long; mapped
// says how it was made and is updated); nullptr, with old untouched, when
// memory runs out. Bytes beyond the old ones are zero when the block is new.
void* ReallocateSlots(void* old, size_t oldBytes, size_t newBytes, bool& mapped);
void ReleaseSlots(void* block, size_t bytes, bool mapped);

} // namespace tarquel
