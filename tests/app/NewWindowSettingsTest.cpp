/*
 * Runs one table of cases through NewWindowSettings and checks the colours, tab width, DOS mode
 * and automatic indent that a new window would start with. A row pairs a window kind and its
 * stored settings with two program options, and the loop builds fresh options from it. The
 * expected values show which source wins: the stored settings, the options or the system colours.
 */
#include "app/NewWindowSettings.h"

#include "base/Colour.h"
#include "base/WindowKind.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(NewWindowSettings, ColoursTabsDosModeAndIndentPerKind) {
    const SystemColours system{0x111111, 0xEEEEEE, 0x0000AA};
    KindSettings stored;
    stored.textColour = 0x000080;
    stored.backgroundColour = 0x00FFFF;
    stored.extraColour = 0x008000;
    stored.initialValues = {4, 0, 0};
    KindSettings none = stored;
    // Clearing the background alone is enough: text and extra still hold colours here, yet the
    // case expects NoColour for the three of them.
    none.backgroundColour = -1;
    KindSettings dos = stored;
    // The second initial value carries DOS mode, and the first is the tab width that the hex and
    // grep rows expect.
    dos.initialValues = {4, 1, 0};

    struct Case {
        const char* name;
        int kind;
        const KindSettings& stored;
        bool ownColours;
        bool newInDos;
        uint32_t text, background, extra;
        int tabWidth;
        bool dosMode, autoIndent;
    } cases[] = {
        {"own colours as stored", KindText, stored, true, false, 0x000080, 0x00FFFF, 0x008000, 6,
         false, true},
        {"a stored -1 leaves all three to the window", KindText, none, true, false, NoColour,
         NoColour, NoColour, 6, false, true},
        {"system colours: extra is the text colour", KindText, stored, false, false, 0x111111,
         0xEEEEEE, 0x111111, 6, false, true},
        {"system colours: hits in the highlight", KindGrep, stored, false, false, 0x111111,
         0xEEEEEE, 0x0000AA, 4, false, false},
        {"hex takes its stored tab value and no indent", KindHex, stored, true, false, 0x000080,
         0x00FFFF, 0x008000, 4, false, false},
        {"stored DOS mode", KindHex, dos, true, false, 0x000080, 0x00FFFF, 0x008000, 4, true,
         false},
        {"new documents in DOS mode", KindText, stored, true, true, 0x000080, 0x00FFFF, 0x008000, 6,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramOptions options;
        options[OptionOwnColours] = c.ownColours;
        options[OptionNewInDosMode] = c.newInDos;
        // Differs from the stored 4 so that the result shows its source: text rows expect 6, hex
        // and grep rows 4.
        options[OptionTabWidth] = 6;
        WindowKindSettings ws = NewWindowSettings(c.kind, c.stored, options, true, system);
        EXPECT_EQ(ws.textColour, c.text);
        EXPECT_EQ(ws.backgroundColour, c.background);
        EXPECT_EQ(ws.extraColour, c.extra);
        EXPECT_EQ(ws.tabWidth, c.tabWidth);
        EXPECT_EQ(ws.dosMode, c.dosMode);
        EXPECT_EQ(ws.autoIndent, c.autoIndent);
    }
}

} // namespace
} // namespace tarquel
