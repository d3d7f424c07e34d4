/*
 * Packs an open request into a fixed byte block and unpacks it again. Both directions share the
 * offsets below and move numbers byte by byte with shifts, so neither struct padding nor the
 * machine's byte order matters. The encoder refuses names and numbers that the decoder could not
 * give back, so an encoded block decodes to an equal request.
 */
#include "app/OpenRequest.h"

#include <algorithm>
#include <cstring>

namespace tarquel {
namespace {

constexpr size_t kNameField = OpenRequest::MaxNameLength + 1;
constexpr size_t kPositionAt = 261;
constexpr size_t kColumnAt = 265;
constexpr size_t kHexModeAt = 267;
constexpr size_t kPrintAt = 268;
constexpr size_t kDosModeAt = 269;

bool IsRepresentable(const OpenRequest& request) {
    return request.fileName.size() <= OpenRequest::MaxNameLength &&
           request.fileName.find('\0') == std::string::npos && request.position >= 0 &&
           request.column >= 0;
}

std::optional<bool> ReadFlag(uint8_t value) {
    if (value > 1) return std::nullopt;
    return value == 1;
}

} // namespace

std::optional<OpenRequestBlock> EncodeOpenRequest(const OpenRequest& request) {
    if (!IsRepresentable(request)) return std::nullopt;
    // The zero fill supplies the name's terminator and the zeros after it that decoding insists
    // on.
    OpenRequestBlock block{};
    std::memcpy(block.data(), request.fileName.data(), request.fileName.size());
    auto position = static_cast<uint32_t>(request.position);
    // Lowest byte first: position 300 (0x12C) is stored as 2C 01 00 00.
    for (size_t i = 0; i < 4; ++i)
        block[kPositionAt + i] = static_cast<uint8_t>(position >> (8 * i));
    auto column = static_cast<uint16_t>(request.column);
    block[kColumnAt] = static_cast<uint8_t>(column);
    block[kColumnAt + 1] = static_cast<uint8_t>(column >> 8);
    block[kHexModeAt] = request.hexMode;
    block[kPrintAt] = request.print;
    block[kDosModeAt] = request.dosMode;
    return block;
}

std::optional<OpenRequest> DecodeOpenRequest(std::span<const uint8_t> block) {
    // Checked first because the fixed offsets below rely on the full length.
    if (block.size() != OpenRequest::BlockSize) return std::nullopt;
    auto nameEnd = std::find(block.begin(), block.begin() + kNameField, uint8_t{0});
    if (nameEnd == block.begin() + kNameField) return std::nullopt;
    if (!std::all_of(nameEnd, block.begin() + kNameField, [](uint8_t b) { return b == 0; }))
        return std::nullopt;
    auto hexMode = ReadFlag(block[kHexModeAt]);
    auto print = ReadFlag(block[kPrintAt]);
    auto dosMode = ReadFlag(block[kDosModeAt]);
    if (!hexMode || !print || !dosMode) return std::nullopt;

    uint32_t position = 0;
    for (size_t i = 0; i < 4; ++i) position |= uint32_t(block[kPositionAt + i]) << (8 * i);
    auto column = static_cast<uint16_t>(block[kColumnAt] | (block[kColumnAt + 1] << 8));

    OpenRequest request;
    request.fileName.assign(block.begin(), nameEnd);
    request.position = static_cast<int32_t>(position);
    request.column = static_cast<int16_t>(column);
    request.hexMode = *hexMode;
    request.print = *print;
    request.dosMode = *dosMode;
    // A stored number with its top bit set has become negative by now.
    if (request.position < 0 || request.column < 0) return std::nullopt;
    return request;
}

} // namespace tarquel
