// The row of 19 program options stored in section "Options", key "SAVE".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarquel {

// Index of each option in the row.
enum ProgramOption : int {
    OptionBackup = 0,             // make a ".BAK" file before saving over a file
    OptionStartAction = 1,        // 0 nothing, 1 new empty file, 2 last edited file
    OptionNewMaximised = 2,       // first window of an empty frame opens maximised
    OptionToolbar = 3,            // 0 off, 1 vertical at the left, 2 horizontal at the top
    OptionUsePrinterFont = 4,     // print with the printer's default font
    OptionFontsInSettings = 5,    // fonts are read from and written to section "Fonts"
    OptionOwnColours = 6,         // own colours (1) or the system's (0)
    OptionTabWidth = 7,           // 2..16
    OptionTabsAsBlanks = 8,       // a typed tab becomes blanks
    OptionAutoIndent = 9,         // automatic indent
    OptionCaretPastEnd = 10,      // the caret may move past the end of a line
    OptionTooltips = 11,          // show tooltips
    OptionWordWrap = 12,          // bit 1 wrap on, bit 0 at the window width
    OptionWrapColumn = 13,        // 0..999
    OptionProportionalFonts = 14, // allow proportional fonts for text editors
    OptionAskHex = 15,            // ask before a non-text file goes to the hex editor
    OptionSystemFont = 16,        // use the system font
    OptionNewInDosMode = 17,      // open new documents in DOS (OEM) mode
    OptionLineNumbers = 18,       // show line numbers in text editors
    ProgramOptionCount = 19
};

struct ProgramOptions {
    // The defaults of a file without the key.
    std::array<int16_t, ProgramOptionCount> values{0, 1, 0, 2,  0, 1, 1, 8, 0, 0,
                                                   0, 1, 0, 72, 0, 1, 0, 0, 0};

    int16_t& operator[](int i) { return values[static_cast<size_t>(i)]; }
    int16_t operator[](int i) const { return values[static_cast<size_t>(i)]; }
    bool operator==(const ProgramOptions&) const = default;
    bool On(int i) const { return values[static_cast<size_t>(i)] != 0; }

    // Puts every option back into its range (the ones out of range get their
    // fallback: start action and toolbar 1, tab width 8, wrap 0, column 72).
    void Clamp();
};

} // namespace tarquel
