// New line texts written one after another into chunks of their own: a
// command that changes millions of lines (replace, case change) then costs
// one mapping per few megabytes instead of one allocation per line, and its
// lines are freed as chunk references. Holds the creator's reference of the
// chunk being filled.
#pragma once

#include "text/HugeCollection.h"

#include <cstddef>
#include <string_view>

namespace tarquel {

class LoadChunk;

class LineChunkWriter {
public:
    LineChunkWriter() = default;
    LineChunkWriter(const LineChunkWriter&) = delete;
    LineChunkWriter& operator=(const LineChunkWriter&) = delete;
    ~LineChunkWriter();

    // A line item holding text (null for empty text) in the current chunk,
    // or in a new one when text does not fit there; room is the number of
    // bytes still to be written, which sizes a new chunk. False when no chunk
    // can be had.
    bool Make(std::string_view text, size_t room, HugeCollection::Item& item);

private:
    static constexpr size_t LargeRoom = 64 * 1024; // bytes
    LoadChunk* chunk = nullptr;
    size_t used = 0; // bytes of the chunk's data written
};

} // namespace tarquel
