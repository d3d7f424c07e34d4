#include "app/NewWindowSettings.h"

#include "base/Colour.h"
#include "base/WindowKind.h"

namespace tarquel {

WindowKindSettings NewWindowSettings(int kind, const KindSettings& stored,
                                     const ProgramOptions& options, bool autoIndent,
                                     const SystemColours& system) {
    WindowKindSettings ws;
    // A stored colour of -1 leaves the window the system's colours.
    if (!IsNoColour(stored.textColour) && !IsNoColour(stored.backgroundColour)) {
        ws.textColour = static_cast<uint32_t>(stored.textColour);
        ws.backgroundColour = static_cast<uint32_t>(stored.backgroundColour);
        ws.extraColour = static_cast<uint32_t>(stored.extraColour);
    }
    if (!options.On(OptionOwnColours)) {
        ws.textColour = system.text;
        ws.backgroundColour = system.background;
        // Hits of a result window stand out in the highlight colour.
        ws.extraColour = kind == KindGrep ? system.highlight : ws.textColour;
    }
    ws.tabWidth = kind == KindText ? options[OptionTabWidth] : stored.initialValues[0];
    ws.dosMode = stored.initialValues[1] != 0 || options.On(OptionNewInDosMode);
    ws.autoIndent = kind == KindText && autoIndent;
    return ws;
}

} // namespace tarquel
