// Which help text the status line shows for a menu item, a menu-bar popup or
// a toolbar button, and the texts themselves.
#pragma once

#include <string>

namespace tarquel {

inline constexpr int ColourMenuHelpId = 1009; // the "&Farben wählen" submenu
inline constexpr int MaxHelpTextLength = 99;  // characters

// The string id of the help text of menu item command in a window of kind
// (WindowKind): bookmark, recent-file and window-list items (all of them, not
// only the first ten) share one text, and
// in a hex window the two undo items swap theirs.
int MenuHelpId(int command, int kind);

// The help id of the popup at position (counted from the left, without a
// maximised document's system menu) of the menu bar with or without
// documents; -1 for a position the bar does not have.
int PopupHelpId(bool documentsOpen, int position);

// The help text with this string id, cut to MaxHelpTextLength characters;
// empty when the string table has none.
std::string HelpText(int id);

// Cuts UTF-8 text to at most count characters (never inside a character).
std::string CutToCharacters(std::string text, size_t count);

} // namespace tarquel
