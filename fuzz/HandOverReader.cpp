// The receiving end's reading of a hand-over, fed the bytes of a connection
// in pieces of random sizes. Whatever the cut, it decides exactly when a
// block's worth has arrived or the connection ended, never takes more than
// one byte beyond a block, and accepts exactly what decoding the first bytes
// as a whole block accepts.
//
// Input: byte 0 = seed of the piece sizes, byte 1 bit 0 = the connection
// ends after the bytes, the rest = what the peer sends.
#include "app/HandOverReader.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace tarquel;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    uint32_t seed = data[0];
    const bool ends = data[1] & 1;
    std::span<const uint8_t> sent(data + 2, size - 2);
    HandOverReader reader;
    size_t at = 0;
    while (at < sent.size() && !reader.Decided()) {
        seed = seed * 1103515245u + 12345u;
        const size_t piece = std::min<size_t>(1 + (seed >> 16) % 300, sent.size() - at);
        const size_t wanted = reader.Wanted();
        const size_t taken = reader.Take(sent.subspan(at, piece));
        Check(taken == std::min(piece, wanted));
        at += taken;
        if (taken < piece) Check(reader.Decided());
    }
    if (ends) reader.End();
    Check(at <= OpenRequest::BlockSize + 1);
    const bool enough = sent.size() >= OpenRequest::BlockSize;
    Check(reader.Decided() == (enough || ends));
    Check(reader.Wanted() == (reader.Decided() ? 0 : OpenRequest::BlockSize + 1 - at));
    if (!reader.Decided()) return 0;
    // Exactly one block taken is a request when it decodes; anything else
    // (a short message) is refused.
    std::optional<OpenRequest> expected;
    if (at == OpenRequest::BlockSize)
        expected = DecodeOpenRequest(sent.subspan(0, OpenRequest::BlockSize));
    Check(reader.Request() == expected);
    return 0;
}
