// Colours are 0x00BBGGRR values, as the settings file stores them.
#pragma once

#include <cstdint>

namespace tarquel {

// No colour of its own: the matching system colour of the palette stands in.
// The settings file writes it as -1 (FFFFFFFF).
inline constexpr uint32_t NoColour = 0xFFFFFFFFu;

// The three colours of a document window, as the colour commands and
// EditorWindow::SetColour name them. The third one is the hex window's
// addresses, the text window's marks of non-printable characters and the
// result window's hits.
enum class ColourSlot { Text = 1, Background = 2, Extra = 3 };

// Whether a colour as the settings keep it (signed) is NoColour.
constexpr bool IsNoColour(int32_t colour) {
    return static_cast<uint32_t>(colour) == NoColour;
}

} // namespace tarquel
