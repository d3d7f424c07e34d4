/*
 * Searches a menu tree depth first for a command id, but only one level deep for a popup's exact
 * text.
 */
#include "app/MenuItem.h"

namespace tarquel {

MenuItem* MenuItem::Find(int commandId) {
    for (MenuItem& item : items) {
        if (!item.popup && item.id == commandId && commandId != 0) return &item;
        if (item.popup) {
            if (MenuItem* found = item.Find(commandId)) return found;
        }
    }
    return nullptr;
}

const MenuItem* MenuItem::Find(int commandId) const {
    // The cast lets both overloads share one search, which itself writes nothing.
    return const_cast<MenuItem*>(this)->Find(commandId);
}

MenuItem* MenuItem::FindPopup(const std::string& popupText) {
    for (MenuItem& item : items) {
        if (item.popup && item.text == popupText) return &item;
    }
    return nullptr;
}

} // namespace tarquel
