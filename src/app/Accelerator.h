// The accelerator table of the frame (table 200): key codes with modifiers
// and the command each one gives. Key codes are the Qt key values as plain
// integers, so the core can hold the table and the Qt frame builds its
// shortcuts from it; the German key names in the menu texts are display text
// only.
#pragma once

#include "base/BookmarkDigit.h"

#include <vector>

namespace tarquel {

// Modifier bits (the Qt keyboard modifier values).
inline constexpr int KeyShift = 0x02000000;
inline constexpr int KeyCtrl = 0x04000000;
inline constexpr int KeyAlt = 0x08000000;

// Key values used by the table (the Qt key values).
inline constexpr int KeyBackspace = 0x01000003;
inline constexpr int KeyInsert = 0x01000006;
inline constexpr int KeyDelete = 0x01000007;
inline constexpr int KeyHome = 0x01000010;
inline constexpr int KeyEnd = 0x01000011;
inline constexpr int KeyUp = 0x01000013;
inline constexpr int KeyDown = 0x01000015;
inline constexpr int KeyF1 = 0x01000030; // F1 .. F12 follow one by one
constexpr int KeyF(int n) {
    return KeyF1 + n - 1;
}

struct Accelerator {
    int key = 0;       // key value
    int modifiers = 0; // KeyShift | KeyCtrl | KeyAlt
    int command = 0;
};

// Table 200 in its order. Ctrl+digit and Ctrl+Shift+digit (bookmarks) are in
// it with the digit keys; see BookmarkDigit for the shifted layouts.
const std::vector<Accelerator>& AcceleratorTable();

// The command of a key with these modifiers (only Shift, Ctrl and Alt
// count), or 0.
int AcceleratorCommand(int key, int modifiers);

} // namespace tarquel
