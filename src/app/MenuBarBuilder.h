// The menu bar the frame shows for its state: the bar without or with
// documents, the "&Bearbeiten" popup of the active kind after "&Datei", the
// go-to item of "&Suchen" and the kind's items of "&Optionen", the external
// programs and the recent files; then the enabled and checked states that the
// frame sets when a popup opens, and the context menus. The bar is made anew
// from the resources each time, so no separator is ever left behind by a
// switch between kinds.
#pragma once

#include "app/MenuItem.h"
#include "base/WindowKind.h"
#include "frame/ActiveWindowState.h"

#include <string>
#include <vector>

namespace tarquel {

struct MenuContext {
    int documentCount = 0;
    ActiveWindowState active;
    bool columnBlockMode = false;
    bool ownColours = true;   // option 6
    bool systemFont = false;  // option 16
    bool lineNumbers = false; // option 18
    bool detectUtf8 = true;   // Options U_FL
    bool singleWindow = false;
    bool tabs = false;       // Options TABS: the document windows as tabs
    bool keyProfile = false; // Options KEYS: the keys of today's editors
    bool clipboardHasText = false;
    bool anyNamedDocument = false; // a text or hex window shows a named file
    bool haveFileGroups = false;
    bool extraHelpFile = false;
    // Full names, most recent first; shown in lower case without long names.
    std::vector<std::string> recentFiles;
    bool longNames = true;
    // The menu texts of the external programs, in order (at most nine).
    std::vector<std::string> programs;
};

// The whole bar (menu 100 with documents, else 101) with its states.
MenuItem BuildMenuBar(const MenuContext& context);

// Sets the enabled and checked states of every item of a bar built for
// context (the states each popup shows when it opens).
void ApplyMenuStates(MenuItem& bar, const MenuContext& context);

// The context menu of the active window's kind with its states; an empty
// item (no popup) when the kind has none.
MenuItem BuildContextMenu(const MenuContext& context);

// The text of recent-files item n (from 1): "&n " and the name.
std::string RecentFileItemText(int n, const std::string& name, bool longNames);

} // namespace tarquel
