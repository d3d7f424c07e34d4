// The receiving end's reading of one hand-over: the bytes of a connection
// arrive in pieces of any size. First the 270-byte block: the reader takes at
// most one byte more than a block (so that a longer message is told from a
// block) and decides once it holds a block's worth: a request when exactly a
// valid block came, a refusal otherwise. The receiver answers then; only
// after a request does a peer send the optional launch-token records
// (base/LaunchToken.h), which the reader takes until it has both, a record is
// bad (then no token counts) or the connection ends. Bytes after that are
// not taken.
#pragma once

#include "app/OpenRequest.h"
#include "base/LaunchToken.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarquel {

class HandOverReader {
public:
    // How many bytes the reader takes next; 0 once it has finished.
    size_t Wanted() const;
    // Takes up to Wanted() bytes of piece; returns how many it took.
    size_t Take(std::span<const uint8_t> piece);
    // Ends the connection's input: what arrived so far is all there is.
    void End();
    // The block is decided: the answer can be sent.
    bool Decided() const { return phase != Phase::Block; }
    // Nothing more is read: the request (if any) can be used.
    bool Finished() const { return phase == Phase::Finished; }
    // The request, once decided and only when a valid block came.
    const std::optional<OpenRequest>& Request() const { return request; }
    // The launch tokens that came with it, once finished.
    const LaunchToken& Token() const { return token; }

private:
    enum class Phase { Block, Records, Finished };
    static constexpr size_t RecordHeader = 3;
    static constexpr int MaxRecords = 2;

    void Decide();
    void RecordComplete();
    void Refuse();

    Phase phase = Phase::Block;
    std::vector<uint8_t> bytes; // of the block, then of the current record
    std::optional<OpenRequest> request;
    LaunchToken token;
    int records = 0;
};

} // namespace tarquel
