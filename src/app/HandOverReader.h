// The receiving end's reading of one hand-over: the bytes of a connection
// arrive in pieces of any size; the reader takes at most one byte more than
// a block (so that a longer message is told from a block) and decides once
// it holds a block's worth: a request when exactly a valid block came,
// a refusal otherwise. Bytes after the decision are not taken.
#pragma once

#include "app/OpenRequest.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarquel {

class HandOverReader {
public:
    // How many bytes the reader takes next; 0 once it has decided.
    size_t Wanted() const;
    // Takes up to Wanted() bytes of piece; returns how many it took.
    size_t Take(std::span<const uint8_t> piece);
    // Ends the connection's input: what arrived so far is all there is.
    void End();
    bool Decided() const { return decided; }
    // The request, once decided and only when a valid block came.
    const std::optional<OpenRequest>& Request() const { return request; }

private:
    void Decide();

    std::vector<uint8_t> bytes;
    std::optional<OpenRequest> request;
    bool decided = false;
};

} // namespace tarquel
