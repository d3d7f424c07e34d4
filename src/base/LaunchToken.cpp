/*
 * Turns the launch data a start was given into what is passed on: records for a running copy, the
 * launch time and the message that ends the feedback. No state outlives a call.
 */
#include "base/LaunchToken.h"

#include <algorithm>

namespace tarquel {

bool IsTokenText(std::string_view text) {
    return !text.empty() && text.size() <= LaunchToken::MaxLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x21 && c <= 0x7E; });
}

std::vector<uint8_t> EncodeLaunchToken(const LaunchToken& token) {
    std::vector<uint8_t> out;
    auto add = [&out](uint8_t kind, const std::string& text) {
        if (!IsTokenText(text)) return;
        out.push_back(kind);
        out.push_back(static_cast<uint8_t>(text.size()));
        // Low byte first: a 300-byte token (0x012C) gets the length bytes 2C 01. IsTokenText has
        // already capped the size at 512, so two bytes hold it.
        out.push_back(static_cast<uint8_t>(text.size() >> 8));
        out.insert(out.end(), text.begin(), text.end());
    };
    add(LaunchToken::StartupIdKind, token.startupId);
    add(LaunchToken::ActivationTokenKind, token.activationToken);
    return out;
}

std::optional<uint32_t> StartupIdTime(std::string_view startupId) {
    size_t at = startupId.rfind("_TIME");
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view digits = startupId.substr(at + 5);
    // Ten digits cannot overflow the 64-bit value, and the range test after the loop refuses those
    // above 4294967295, such as 9999999999.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::string StartupRemoveMessage(std::string_view startupId) {
    // The value is quoted, with '"' and '\' escaped, as the protocol wants.
    std::string message = "remove: ID=\"";
    for (char c : startupId) {
        if (c == '"' || c == '\\') message += '\\';
        message += c;
    }
    message += '"';
    return message;
}

} // namespace tarquel
