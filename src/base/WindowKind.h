// The kinds of document window, as the frame, the windows and the settings
// name them, and where each kind's record stands in the per-kind tables of
// the settings (colours, initial values, fonts).
#pragma once

namespace tarquel {

enum WindowKind : int { KindNone = 0, KindText = 1, KindHex = 2, KindGrep = 3 };

// Records per kind: text editor, hex editor, result window.
inline constexpr int KindCount = 3;

// The record index of a window kind; no kind counts as the text editor.
constexpr int KindIndexOf(int kind) {
    return kind == KindHex ? 1 : kind == KindGrep ? 2 : 0;
}

} // namespace tarquel
