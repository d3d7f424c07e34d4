// What the command line asks to open, and the fixed 270-byte block in which a
// second copy of the program hands it to the first (little-endian):
//
//   offset size field
//        0  261 fileName  zero-terminated, at most 260 bytes; empty = no file
//      261    4 position  signed: line from 0 (text) or byte address (hex)
//      265    2 column    signed: column from 0 (text); in hex 1 when the
//                         byte at the address is to be marked, else 0
//      267    1 hexMode   1 = open in the hex editor
//      268    1 print     1 = print the file after opening
//      269    1 dosMode   1 = switch the new window to the OEM character set
//
// The block comes from another process, so decoding checks every field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarquel {

struct OpenRequest {
    static constexpr size_t BlockSize = 270;
    static constexpr size_t MaxNameLength = 260; // bytes, without the terminator

    std::string fileName;
    int32_t position = 0;
    int16_t column = 0;
    bool hexMode = false;
    bool print = false;
    bool dosMode = false;

    bool operator==(const OpenRequest&) const = default;
};

using OpenRequestBlock = std::array<uint8_t, OpenRequest::BlockSize>;

// The block for request; nothing when it cannot be represented (a name longer
// than MaxNameLength or holding a zero byte, a negative position or column).
std::optional<OpenRequestBlock> EncodeOpenRequest(const OpenRequest& request);

// The request in block; nothing unless block is exactly BlockSize bytes, the
// name field holds a terminating zero followed only by zeros, every flag is 0
// or 1, and position and column are not negative.
std::optional<OpenRequest> DecodeOpenRequest(std::span<const uint8_t> block);

} // namespace tarquel
