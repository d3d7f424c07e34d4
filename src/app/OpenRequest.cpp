/*
 * Converts an open request to its fixed block and back, one byte at a time, so neither struct
 * padding nor the machine's byte order can affect the layout. Encoding refuses what the block
 * cannot carry, and decoding refuses what encoding would not have produced, so a block that
 * decodes will encode to the same bytes again. Both directions share the offsets below; they must
 * change together with BlockSize and the table in the header.
 */
#include "app/OpenRequest.h"

#include <algorithm>
#include <cstring>

namespace tarquel {
namespace {

constexpr size_t NameFieldSize = OpenRequest::MaxNameLength + 1;
constexpr size_t PositionAt = 261;
constexpr size_t ColumnAt = 265;
constexpr size_t HexModeAt = 267;
constexpr size_t PrintAt = 268;
constexpr size_t DosModeAt = 269;

bool IsRepresentable(const OpenRequest& request) {
    return request.fileName.size() <= OpenRequest::MaxNameLength &&
           request.fileName.find('\0') == std::string::npos && request.position >= 0 &&
           request.column >= 0;
}

// An empty result means a bad byte, which callers must keep apart from a flag that is false.
std::optional<bool> ReadFlag(uint8_t value) {
    if (value > 1) return std::nullopt;
    return value == 1;
}

} // namespace

std::optional<OpenRequestBlock> EncodeOpenRequest(const OpenRequest& request) {
    if (!IsRepresentable(request)) return std::nullopt;
    // The braces zero the whole block. This supplies the name's terminator and the zero padding
    // that decoding insists on.
    OpenRequestBlock block{};
    std::memcpy(block.data(), request.fileName.data(), request.fileName.size());
    auto position = static_cast<uint32_t>(request.position);
    // Lowest byte first: position 258 (0x102) is stored as 02 01 00 00.
    for (size_t i = 0; i < 4; ++i)
        block[PositionAt + i] = static_cast<uint8_t>(position >> (8 * i));
    auto column = static_cast<uint16_t>(request.column);
    block[ColumnAt] = static_cast<uint8_t>(column);
    block[ColumnAt + 1] = static_cast<uint8_t>(column >> 8);
    block[HexModeAt] = request.hexMode;
    block[PrintAt] = request.print;
    block[DosModeAt] = request.dosMode;
    return block;
}

std::optional<OpenRequest> DecodeOpenRequest(std::span<const uint8_t> block) {
    if (block.size() != OpenRequest::BlockSize) return std::nullopt;
    auto nameEnd = std::find(block.begin(), block.begin() + NameFieldSize, uint8_t{0});
    if (nameEnd == block.begin() + NameFieldSize) return std::nullopt;
    if (!std::all_of(nameEnd, block.begin() + NameFieldSize, [](uint8_t b) { return b == 0; }))
        return std::nullopt;
    auto hexMode = ReadFlag(block[HexModeAt]);
    auto print = ReadFlag(block[PrintAt]);
    auto dosMode = ReadFlag(block[DosModeAt]);
    if (!hexMode || !print || !dosMode) return std::nullopt;

    uint32_t position = 0;
    for (size_t i = 0; i < 4; ++i) position |= uint32_t(block[PositionAt + i]) << (8 * i);
    auto column = static_cast<uint16_t>(block[ColumnAt] | (block[ColumnAt + 1] << 8));

    OpenRequest request;
    request.fileName.assign(block.begin(), nameEnd);
    request.position = static_cast<int32_t>(position);
    request.column = static_cast<int16_t>(column);
    request.hexMode = *hexMode;
    request.print = *print;
    request.dosMode = *dosMode;
    // The sign shows only after the casts: column bytes FF FF become -1, and the request is
    // dropped.
    if (request.position < 0 || request.column < 0) return std::nullopt;
    return request;
}

} // namespace tarquel
