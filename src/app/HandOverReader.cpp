#include "app/HandOverReader.h"

#include <algorithm>

namespace tarquel {

size_t HandOverReader::Wanted() const {
    return decided ? 0 : OpenRequest::BlockSize + 1 - bytes.size();
}

size_t HandOverReader::Take(std::span<const uint8_t> piece) {
    const size_t taken = std::min(piece.size(), Wanted());
    bytes.insert(bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(taken));
    // A block's worth decides at once: a peer that sends exactly one block
    // and waits for the answer must not wait for a byte that never comes.
    if (!decided && bytes.size() >= OpenRequest::BlockSize) Decide();
    return taken;
}

void HandOverReader::End() {
    if (!decided) Decide();
}

void HandOverReader::Decide() {
    decided = true;
    if (bytes.size() == OpenRequest::BlockSize) request = DecodeOpenRequest(bytes);
    bytes.clear();
    bytes.shrink_to_fit();
}

} // namespace tarquel
