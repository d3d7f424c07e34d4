/*
 * Merges the accelerator table with a fixed profile list and makes the menu texts match the
 * result. The list of keys and the menu texts are worked out separately from the same tables, by
 * comparing key and modifiers, so a new profile entry reaches both. No state is kept between
 * calls; the two static lists are built on first use and only read afterwards.
 */
#include "app/KeyProfile.h"

#include "base/CommandIds.h"

#include <algorithm>

namespace tarquel {
namespace {

bool SameCombination(const Accelerator& a, const Accelerator& b) {
    return a.key == b.key && a.modifiers == b.modifiers;
}

const ProfileKey* ProfileKeyOf(int command) {
    // The hex window's go-to item runs the same handler as the line's.
    if (command == CmdGotoAddress) command = CmdGotoLine;
    for (const ProfileKey& p : KeyProfile())
        if (p.key.command == command) return &p;
    return nullptr;
}

// Whether the command's only keys in table 200 are taken by the profile.
bool KeyTakenFrom(int command) {
    // Stays false for a command without a table key, so its item keeps its text; one key that
    // survives the profile also gives false.
    bool taken = false;
    for (const Accelerator& a : AcceleratorTable()) {
        if (a.command != command) continue;
        bool byProfile =
            std::any_of(KeyProfile().begin(), KeyProfile().end(),
                        [&](const ProfileKey& p) { return SameCombination(p.key, a); });
        if (!byProfile) return false;
        taken = true;
    }
    return taken;
}

// Cuts the text at its first tab and then appends the name; a null or empty name leaves the item
// without a key.
void SetKeyText(MenuItem& item, const char* name) {
    std::string::size_type tab = item.text.find('\t');
    if (tab != std::string::npos) item.text.erase(tab);
    if (name && *name) {
        item.text += '\t';
        item.text += name;
    }
}

const std::vector<Accelerator>& TabKeys() {
    static const std::vector<Accelerator> keys = {
        {KeyTab, KeyCtrl, CmdNextWindow},
        {KeyBacktab, KeyCtrl | KeyShift, CmdPreviousWindow},
    };
    return keys;
}

} // namespace

const std::vector<ProfileKey>& KeyProfile() {
    static const std::vector<ProfileKey> keys = {
        {{'F', KeyCtrl, CmdFind}, "Strg+F"},
        {{'H', KeyCtrl, CmdReplace}, "Strg+H"},
        {{'G', KeyCtrl, CmdGotoLine}, "Strg+G"},
        {{'W', KeyCtrl, CmdClose}, "Strg+W"},
        {{'Q', KeyCtrl, CmdExit}, "Strg+Q"},
        {{KeyTab, KeyCtrl, CmdNextWindow}, "Strg+Tab"},
        {{KeyBacktab, KeyCtrl | KeyShift, CmdPreviousWindow}, "Strg+Umsch+Tab"},
        {{'S', KeyCtrl | KeyShift, CmdSaveAs}, "Strg+Umsch+S"},
        {{'A', KeyCtrl, CmdSelectAll}, "Strg+A"},
    };
    return keys;
}

std::vector<Accelerator> KeysInEffect(bool keyProfile, bool tabs) {
    std::vector<Accelerator> keys;
    // The later key wins: an equal combination is erased before the new one is appended, so each
    // combination occurs once. A command's other combinations stay.
    auto add = [&](const Accelerator& a) {
        std::erase_if(keys, [&](const Accelerator& k) { return SameCombination(k, a); });
        keys.push_back(a);
    };
    for (const Accelerator& a : AcceleratorTable()) add(a);
    if (keyProfile) {
        for (const ProfileKey& p : KeyProfile()) add(p.key);
    } else if (tabs) {
        for (const Accelerator& a : TabKeys()) add(a);
    }
    return keys;
}

void ShowKeysInEffect(MenuItem& root, bool keyProfile) {
    if (!keyProfile) return;
    for (MenuItem& item : root.items) {
        if (item.popup) {
            ShowKeysInEffect(item, keyProfile);
            continue;
        }
        if (item.IsSeparator()) continue;
        // The profile is asked first, so the replace item's "Strg+F3" becomes "Strg+H"; only
        // commands outside the profile can lose their key text.
        if (const ProfileKey* p = ProfileKeyOf(item.id)) {
            SetKeyText(item, p->name);
        } else if (KeyTakenFrom(item.id)) {
            SetKeyText(item, nullptr);
        }
    }
}

} // namespace tarquel
