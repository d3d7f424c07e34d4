// What a new document window starts from: the stored settings of its kind
// and the program options, with the system's colours where the options or
// the stored values leave them. The font is the frame's (it needs the screen).
#pragma once

#include "settings/KindSettings.h"
#include "settings/ProgramOptions.h"
#include "text/EditorWindow.h"

#include <cstdint>

namespace tarquel {

// The system's colours of a window, 0x00BBGGRR.
struct SystemColours {
    uint32_t text = 0x000000;
    uint32_t background = 0xFFFFFF;
    uint32_t highlight = 0x800000;
};

// autoIndent: the shared editing switch of the text editor (a command may
// have changed it since the options were read).
WindowKindSettings NewWindowSettings(int kind, const KindSettings& stored,
                                     const ProgramOptions& options, bool autoIndent,
                                     const SystemColours& system);

} // namespace tarquel
