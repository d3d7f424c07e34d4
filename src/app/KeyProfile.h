// The keys in effect: the accelerator table, the keys users of today's
// editors know (switched on by [Options] KEYS=1) and the tab-switching keys
// of the tab view. A key of the profile takes the combination from the table
// when both have it (Strg+F then searches instead of typing a form feed); a
// command that so loses its key stays reachable through its menu item, which
// then shows no key. The menus show the key in effect.
#pragma once

#include "app/Accelerator.h"
#include "app/MenuItem.h"

#include <string>
#include <vector>

namespace tarquel {

inline constexpr int KeyTab = 0x01000001;
inline constexpr int KeyBacktab = 0x01000002; // Tab with Shift held

struct ProfileKey {
    Accelerator key;
    const char* name; // the German key name shown in the menus
};

// The keys of today's editors, in the order of the help's table.
const std::vector<ProfileKey>& KeyProfile();

// The keys in effect: table 200, then (with keyProfile) the profile's keys,
// each replacing a table key of the same combination, then (with tabs, or
// with the profile) Strg+Tab and Strg+Umsch+Tab for the next and previous
// document. Shift+Tab comes from the keyboard as Backtab with Shift held.
std::vector<Accelerator> KeysInEffect(bool keyProfile, bool tabs);

// With the profile: every item of a profile command shows the profile's key
// after its tab, and an item whose table key the profile took shows none.
// Without it the tree stays as it is.
void ShowKeysInEffect(MenuItem& root, bool keyProfile);

} // namespace tarquel
