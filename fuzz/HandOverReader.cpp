// The receiving end's reading of a hand-over, fed the bytes of a connection
// in pieces of random sizes. Whatever the cut, it decides exactly when a
// block's worth has arrived or the connection ended, never takes more than
// one byte beyond a block before deciding, and accepts exactly what decoding
// the first bytes as a whole block accepts. After a request it takes launch
// token records only: what it reports re-encodes to the bytes it took, and
// it never takes more than two records.
//
// Input: byte 0 = seed of the piece sizes, byte 1 bit 0 = the connection
// ends after the bytes, the rest = what the peer sends.
#include "app/HandOverReader.h"

#include <algorithm>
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
    size_t blockTaken = 0;
    while (at < sent.size() && !reader.Finished()) {
        seed = seed * 1103515245u + 12345u;
        const size_t piece = std::min<size_t>(1 + (seed >> 16) % 300, sent.size() - at);
        const size_t wanted = reader.Wanted();
        const bool wasDecided = reader.Decided();
        const size_t taken = reader.Take(sent.subspan(at, piece));
        Check(taken <= std::min(piece, wanted) || wasDecided);
        at += taken;
        if (!wasDecided) {
            blockTaken = at;
            // Before the decision the reader takes all it wants.
            Check(taken == std::min(piece, wanted));
            if (taken < piece) Check(reader.Decided());
        }
        if (taken == 0) Check(reader.Finished());
    }
    if (ends) reader.End();
    Check(blockTaken <= OpenRequest::BlockSize + 1);
    const bool enough = sent.size() >= OpenRequest::BlockSize;
    Check(reader.Decided() == (enough || ends));
    if (!reader.Decided()) {
        Check(reader.Wanted() == OpenRequest::BlockSize + 1 - at);
        return 0;
    }
    // Exactly one block taken is a request when it decodes; anything else
    // (a short message) is refused and nothing more is read.
    std::optional<OpenRequest> expected;
    if (blockTaken == OpenRequest::BlockSize)
        expected = DecodeOpenRequest(sent.subspan(0, OpenRequest::BlockSize));
    Check(reader.Request() == expected);
    if (!expected) {
        Check(reader.Finished() && at == blockTaken && reader.Token().Empty());
        return 0;
    }
    Check(at - blockTaken <= 2 * (3 + LaunchToken::MaxLength));
    if (reader.Finished()) Check(reader.Wanted() == 0);
    // The tokens it reports are the records it took, in the order sent.
    const LaunchToken& token = reader.Token();
    std::span<const uint8_t> records = sent.subspan(blockTaken, at - blockTaken);
    std::vector<uint8_t> again;
    const bool activationFirst = !records.empty() && records[0] == LaunchToken::ActivationTokenKind;
    LaunchToken first, second;
    (activationFirst ? first.activationToken : first.startupId) =
        activationFirst ? token.activationToken : token.startupId;
    (activationFirst ? second.startupId : second.activationToken) =
        activationFirst ? token.startupId : token.activationToken;
    again = EncodeLaunchToken(first);
    std::vector<uint8_t> rest = EncodeLaunchToken(second);
    again.insert(again.end(), rest.begin(), rest.end());
    Check(again.size() <= records.size());
    Check(std::equal(again.begin(), again.end(), records.begin()));
    return 0;
}
