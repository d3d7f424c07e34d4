// What the desktop gave a start of the program so that the window it shows
// (or the running copy's window it hands over to) may come to the front and
// end the launch feedback: the X11 startup-notification id
// (DESKTOP_STARTUP_ID) and the Wayland activation token (XDG_ACTIVATION_TOKEN).
//
// In a hand-over they follow the 270-byte OpenRequest block, after the first
// copy has answered it (so a copy that knows only the block reads it as
// before and ignores the rest), as up to two records:
//
//   offset size
//        0    1  kind: 1 = startup id, 2 = activation token (each at most once)
//        1    2  length n, little-endian, 1 ... MaxLength
//        3    n  the token: printable ASCII without blanks (0x21 ... 0x7E)
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

struct LaunchToken {
    static constexpr size_t MaxLength = 512;
    static constexpr uint8_t StartupIdKind = 1;
    static constexpr uint8_t ActivationTokenKind = 2;

    std::string startupId;       // X11, empty = none
    std::string activationToken; // Wayland, empty = none

    bool Empty() const { return startupId.empty() && activationToken.empty(); }
    bool operator==(const LaunchToken&) const = default;
};

// Whether text can travel as a token (and be put into a startup message).
bool IsTokenText(std::string_view text);

// The records of token; a field that is not token text is left out.
std::vector<uint8_t> EncodeLaunchToken(const LaunchToken& token);

// The X server time at which the launch began: the number after the last
// "_TIME" of a startup id; nothing when it has none.
std::optional<uint32_t> StartupIdTime(std::string_view startupId);

// The startup-notification message that ends the launch feedback of id.
std::string StartupRemoveMessage(std::string_view startupId);

} // namespace tarquel
