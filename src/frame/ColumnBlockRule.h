// When "Spaltenblock" may switch: off always; on only without a window or
// in an active window with a fixed-pitch font (the columns of a
// proportional font do not line up; a UTF-8 window's column block is a
// rectangle of cells). The frame refuses with message 74 otherwise. And when
// the frame switches it off by itself, because the active window no longer
// fits it.
#pragma once

namespace tarquel {

// fixedPitch: of the active window's core (false without one).
bool ColumnBlockMaySwitch(bool columnBlockOn, bool haveWindow, bool fixedPitch);

// What just changed in the active window, or for it.
enum class ColumnBlockTrigger {
    DosModeSwitched,    // "DOS-Modus": leaving it brings back the own font
    SystemFontSwitched, // "Systemschrift": leaving it brings back the own font
    FontChosen,         // a font was chosen for the window's kind
    Activated,          // a text window became the active one
};

// Whether the frame switches an active column-block mode off (through the
// "Spaltenblock" command) after trigger. modeOn: the switched mode's new state
// (for the two switches); fixedPitch: of the active window's font now.
bool ColumnBlockEnds(ColumnBlockTrigger trigger, bool columnBlockOn, bool modeOn, bool fixedPitch);

} // namespace tarquel
