// The editing switches shared by every text editor window. The frame owns
// the one record of the program, keeps it in step with the SAVE options of
// the settings file and commands 122 to 124 and 134, and hands it to every
// text editor it makes.
#pragma once

namespace tarquel {

struct EditingOptions {
    bool columnBlockMode = false;  // command 134 "Spaltenblock"
    bool caretPastLineEnd = false; // option 10: free caret movement
    bool tabsAsBlanks = false;     // option 8
    bool autoIndent = false;       // option 9 (the initial value of new windows)
    int wrapOption = 0;            // option 12: bit 2 on, bit 1 at the window width
    int wrapColumn = 72;           // option 13
    bool htmlTags = true;          // section HTML key SHOW: colour the tags of HTML files

    // The caret may stand beyond a line's end: option 10, or column-block mode.
    bool FreeCaretMovement() const { return columnBlockMode || caretPastLineEnd; }
};

// The text editors' wrap mode for option 12: 0 none, 1 at the wrap column,
// 2 at the window width.
inline int WrapModeOf(int wrapOption) {
    int mode = wrapOption - 1;
    return mode >= 0 && mode <= 2 ? mode : 0;
}

} // namespace tarquel
