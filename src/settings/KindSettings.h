// Per window kind (text editor, hex editor, result window): colours and the
// three initial values. The fonts of the kinds are in Settings::fonts; the
// font objects themselves belong to the frame.
#pragma once

#include "base/Colour.h"
#include "base/WindowKind.h"

#include <array>
#include <cstdint>

namespace tarquel {

struct KindSettings {
    // Colour values 0x00BBGGRR; -1 (IsNoColour) = none.
    int32_t textColour = 0x000000;
    int32_t backgroundColour = 0xFFFFFF;
    // Non-printable characters (text), addresses (hex), hits (result window).
    int32_t extraColour = 0x000000;
    // Section "Inits", each 0..16:
    //  [0] text: tab width (taken from option 7 after reading); hex: "Nur
    //      Textblock" (64 characters per line); result: tab width (at least 2
    //      is used);
    //  [1] the window opens in DOS mode;
    //  [2] text: automatic indent (taken from option 9); hex: "Alle Zeichen
    //      anzeigen"; result: only kept.
    std::array<int16_t, 3> initialValues{0, 0, 0};
    // The window class brush of this kind must be renewed when its next
    // window is made (set at start and whenever the colours change).
    int16_t colourRenewal = 1;

    bool operator==(const KindSettings&) const = default;
};

} // namespace tarquel
