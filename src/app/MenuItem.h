// One item of a menu as the frame's tables describe it: a command, a
// separator or a popup with its own items. The Qt frame turns a tree of these
// into QMenus; the core builds and checks the trees without any window.
#pragma once

#include <string>
#include <vector>

namespace tarquel {

struct MenuItem {
    int id = 0;       // command id; 0 for separators and popups
    std::string text; // UTF-8 with "&" access keys and the key names after "\t"
    bool popup = false;
    bool enabled = true;
    bool checked = false;
    std::vector<MenuItem> items; // a popup's items

    bool IsSeparator() const { return !popup && id == 0; }

    static MenuItem Command(int id, std::string text) {
        MenuItem item;
        item.id = id;
        item.text = std::move(text);
        return item;
    }
    static MenuItem Separator() { return {}; }
    static MenuItem Popup(std::string text, std::vector<MenuItem> items) {
        MenuItem item;
        item.text = std::move(text);
        item.popup = true;
        item.items = std::move(items);
        return item;
    }

    // The first item with this command id in the tree, or nullptr.
    MenuItem* Find(int commandId);
    const MenuItem* Find(int commandId) const;
    // The popup with this text directly below this item, or nullptr.
    MenuItem* FindPopup(const std::string& popupText);
};

} // namespace tarquel
