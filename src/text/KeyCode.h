// The keys a document window reacts to, independent of the toolkit. The Qt
// widget maps its key events onto these; typed characters arrive separately
// as Unicode (EditorWindow::CharTyped).
#pragma once

namespace tarquel {

enum class KeyCode {
    Other,
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Insert,
    Delete,
    Backspace,
    Return,
    Tab,
    Escape,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Digit0, // Digit0 + n is the digit key n (bookmark keys match the physical digits)
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false; // a "system key" in the window base's terms
};

} // namespace tarquel
