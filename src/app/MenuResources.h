// The menus of the program in their resource form: the two menu bars, the
// three "&Bearbeiten" popups and the three context menus. The frame changes
// copies of these with the active kind (MenuBarBuilder); the texts are the
// program's own, with "&" access keys and the key names after a tab.
#pragma once

#include "app/MenuItem.h"

namespace tarquel {

enum MenuResourceId : int {
    MenuDocuments = 100,   // menu bar while documents are open
    MenuNoDocuments = 101, // menu bar without documents
    MenuEditText = 102,    // "&Bearbeiten" of the text editor (and of kind 0)
    MenuEditHex = 103,
    MenuEditResult = 104,
    MenuContextText = 108, // context menus: one popup each
    MenuContextHex = 109,
    MenuContextResult = 110,
};

// The menu with this number: a bar (popups as items) for 100 and 101, a
// popup's items for the others. An empty item for an unknown number.
MenuItem LoadMenuResource(int id);

// The texts of the popups in the menu bars.
inline constexpr const char* PopupFile = "&Datei";
inline constexpr const char* PopupEdit = "&Bearbeiten";
inline constexpr const char* PopupSearch = "&Suchen";
inline constexpr const char* PopupOptions = "&Optionen";
inline constexpr const char* PopupPrograms = "&Anwendung";
inline constexpr const char* PopupWindow = "&Fenster";
inline constexpr const char* PopupHelp = "&Hilfe";
inline constexpr const char* PopupColours = "&Farben wählen";

} // namespace tarquel
