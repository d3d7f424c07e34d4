// Decodes arbitrary bytes as a hand-over block. An accepted block must be
// exactly what encoding its request gives, and acceptance must agree with a
// plainly written check of the layout.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/OpenRequest.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool LooksValid(const uint8_t* data, size_t size) {
    if (size != 270) return false;
    size_t end = 0;
    while (end < 261 && data[end] != 0) ++end;
    if (end == 261) return false;
    for (size_t i = end; i < 261; ++i)
        if (data[i] != 0) return false;
    if (data[267] > 1 || data[268] > 1 || data[269] > 1) return false;
    // Sign bits of the position and the column.
    return (data[264] & 0x80) == 0 && (data[266] & 0x80) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoded = tarquel::DecodeOpenRequest(std::span(data, size));
    Check(decoded.has_value() == LooksValid(data, size));
    if (!decoded) return 0;
    auto block = tarquel::EncodeOpenRequest(*decoded);
    Check(block.has_value());
    for (size_t i = 0; i < size; ++i) Check((*block)[i] == data[i]);
    Check(tarquel::DecodeOpenRequest(*block) == decoded);
    return 0;
}
