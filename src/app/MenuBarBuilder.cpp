/*
 * Turns the resource menus and a snapshot of the frame's state into finished menu trees.
 * BuildMenuBar loads a bar, fits its structure to the active kind, appends programs and recent
 * files, then sets the states and last the key texts. The state setters go by command id, so an id
 * that a kind's menu lacks is simply not found. ApplyMenuStates can run again on a finished bar,
 * as it changes only enabled and checked flags. Context menus take a shorter path of their own
 * from resource to states.
 */
#include "app/MenuBarBuilder.h"

#include "app/KeyProfile.h"
#include "app/MenuResources.h"
#include "base/CommandIds.h"
#include "base/StringTable.h"
#include "base/WindowKind.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace tarquel {
namespace {

// "&n " and text (appended piece by piece: GCC 12 misreports operator+ here).
// An "&" of the text (a file or program name) is doubled, so that it shows
// as itself and the number stays the item's only access key.
std::string Numbered(int n, const std::string& text) {
    // Number 1 and the text "R&D" give "&1 R&&D".
    std::string out = "&";
    out += std::to_string(n);
    out += ' ';
    for (char ch : text) {
        out += ch;
        if (ch == '&') out += '&';
    }
    return out;
}

// Any kind other than hex and grep gets the text popup. The loaded root is already marked as a
// popup, so it only needs a text to take its place in the bar. The bar must already hold its file
// popup, since the insertion point is index 1.
void InsertEditPopup(MenuItem& bar, int kind) {
    int resource = kind == KindHex ? MenuEditHex : kind == KindGrep ? MenuEditResult : MenuEditText;
    MenuItem edit = LoadMenuResource(resource);
    edit.text = std::string(String(EditMenuText));
    bar.items.insert(bar.items.begin() + 1, std::move(edit));
}

void SwapGotoItem(MenuItem& search, int kind) {
    auto& items = search.items;
    // Both go-to items are removed first, whichever is present, so exactly one remains after the
    // insertion and a repeated call adds no second one.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const MenuItem& i) {
                                   return i.id == CmdGotoLine || i.id == CmdGotoAddress;
                               }),
                items.end());
    MenuItem item =
        kind == KindHex
            ? MenuItem::Command(CmdGotoAddress, std::string(String(GotoAddressMenuText)))
            : MenuItem::Command(CmdGotoLine, std::string(String(GotoLineMenuText)));
    // Of the nine items in the documents bar's popup the removal leaves eight, and the new item
    // lands at index 5, where the old one stood behind the separator; a shorter popup gets it at
    // the end.
    items.insert(items.begin() + std::min<std::ptrdiff_t>(5, std::ssize(items)), std::move(item));
}

// Appends to the end, so it may run only once per bar; a grep window gets no additions.
void AddKindOptions(MenuItem& options, int kind) {
    auto& items = options.items;
    if (kind == KindText) {
        items.push_back(MenuItem::Separator());
        items.push_back(
            MenuItem::Command(CmdNonPrintable, std::string(String(NonPrintableMenuText))));
        items.push_back(
            MenuItem::Command(CmdLineNumbers, std::string(String(LineNumbersMenuText))));
        items.push_back(MenuItem::Separator());
        items.push_back(MenuItem::Command(CmdToHexEditor, std::string(String(HexEditorMenuText))));
    } else if (kind == KindHex) {
        items.push_back(MenuItem::Separator());
        items.push_back(
            MenuItem::Command(CmdHexAllChars, std::string(String(AllCharactersMenuText))));
        items.push_back(
            MenuItem::Command(CmdHexTextOnly, std::string(String(TextBlockOnlyMenuText))));
        items.push_back(MenuItem::Separator());
        items.push_back(
            MenuItem::Command(CmdToTextEditor, std::string(String(TextEditorMenuText))));
    }
}

void SetEnabled(MenuItem& root, int id, bool on) {
    // An id may appear in more than one popup (131 in "&Bearbeiten" only, but
    // be thorough): set every occurrence.
    for (MenuItem& item : root.items) {
        // Descends into nested popups, which is how the colour items inside the options popup are
        // reached; the popup's own flag is left alone.
        if (item.popup)
            SetEnabled(item, id, on);
        else if (item.id == id)
            item.enabled = on;
    }
}

void SetChecked(MenuItem& root, int id, bool on) {
    for (MenuItem& item : root.items) {
        if (item.popup)
            SetChecked(item, id, on);
        else if (item.id == id)
            item.checked = on;
    }
}

void EnableAll(MenuItem& popup, bool on) {
    for (MenuItem& item : popup.items) {
        if (item.popup)
            EnableAll(item, on);
        else if (!item.IsSeparator())
            item.enabled = on;
    }
}

void FileStates(MenuItem& file, const MenuContext& c) {
    SetEnabled(file, CmdOpenFileGroup, c.haveFileGroups);
    // The file popup without documents has none of the commands set below.
    if (c.documentCount == 0) return;
    const ActiveWindowState& a = c.active;
    SetEnabled(file, CmdSave, a.kind != KindGrep);
    SetEnabled(file, CmdInsertFile, a.kind == KindText && !a.minimised);
    SetEnabled(file, CmdSaveBlock,
               !(a.kind == KindGrep && a.listMode) && a.hasBlock && !a.minimised);
    SetEnabled(file, CmdDefineFileGroup, c.anyNamedDocument);
}

void EditStates(MenuItem& edit, const MenuContext& c) {
    const ActiveWindowState& a = c.active;
    // Sets every command to one value first, so the rules below only name the exceptions; run
    // later it would overwrite them. For a minimised window this is all: the commands are off and
    // the checks stay as they were.
    EnableAll(edit, !a.minimised);
    if (a.minimised) return;
    SetEnabled(edit, CmdCopy, a.hasBlock);
    SetEnabled(edit, CmdSort, a.hasBlock);
    if (a.kind == KindText) {
        SetEnabled(edit, CmdCut, a.hasBlock);
        SetEnabled(edit, CmdDelete, a.hasBlock);
        SetEnabled(edit, CmdPaste, c.clipboardHasText);
        SetEnabled(edit, CmdRedo, a.canRedo);
        SetEnabled(edit, CmdSelectAll, !c.columnBlockMode);
    }
    if (a.kind == KindText || a.kind == KindHex) SetEnabled(edit, CmdUndo, a.canUndo);
    if (a.kind == KindGrep) {
        SetEnabled(edit, CmdOpenHit, a.listMode);
        SetEnabled(edit, CmdStartAssociated, a.listMode);
        SetEnabled(edit, CmdSelectAll, !a.listMode);
        SetEnabled(edit, CmdMarkRange, !a.listMode);
    }
    if (a.kind == KindHex) {
        SetEnabled(edit, CmdUndoAtCursor, a.canUndoAtCursor);
        SetEnabled(edit, CmdMarkRange, a.editMode);
    }
    SetChecked(edit, CmdColumnBlock, c.columnBlockMode);
    // In a result window the edit-mode check is the reverse of list mode; the text popup has no
    // such item, so nothing is set there.
    SetChecked(edit, CmdEditMode, a.kind == KindGrep ? !a.listMode : a.editMode);
}

void SearchStates(MenuItem& search, const MenuContext& c) {
    if (c.documentCount == 0) return;
    const ActiveWindowState& a = c.active;
    EnableAll(search, !a.minimised);
    // Grep is turned back on after the blanket switch, so it stays available even when the active
    // window is minimised.
    SetEnabled(search, CmdGrep, true);
    if (a.minimised) return;
    SetEnabled(search, CmdReplace, a.kind == KindText || (a.kind == KindHex && a.editMode));
    SetEnabled(search, CmdMultiReplace, a.kind == KindText);
}

void OptionStates(MenuItem& options, const MenuContext& c) {
    const ActiveWindowState& a = c.active;
    SetEnabled(options, CmdColourAddresses, a.kind == KindHex);
    SetEnabled(options, CmdColourNonPrintable, a.kind == KindText);
    SetEnabled(options, CmdColourHits, a.kind == KindGrep);
    SetEnabled(options, CmdToHexEditor, a.kind == KindText && a.hasFileName);
    SetChecked(options, CmdSystemColours, !c.ownColours);
    SetChecked(options, CmdSystemFont, c.systemFont);
    SetChecked(options, CmdLineNumbers, c.lineNumbers);
    SetChecked(options, CmdNonPrintable, a.kind == KindText && a.nonPrintable);
    SetChecked(options, CmdDosMode, c.documentCount > 0 && a.dosMode);
    SetEnabled(options, CmdUtf8Mode, a.kind == KindText);
    SetChecked(options, CmdUtf8Mode, a.kind == KindText && a.utf8);
    SetChecked(options, CmdDetectUtf8, c.detectUtf8);
    SetChecked(options, CmdHexAllChars, a.kind == KindHex && a.hexAllChars);
    SetChecked(options, CmdHexTextOnly, a.kind == KindHex && a.hexTextOnly);
}

void WindowStates(MenuItem& window, const MenuContext& c) {
    SetChecked(window, CmdSingleWindow, c.singleWindow);
    SetChecked(window, CmdTabbedWindows, c.tabs);
    // Tabs fill the area one at a time: the arrangements are for the window view.
    for (int id : {CmdTileSideBySide, CmdTileAbove, CmdCascade, CmdArrangeIcons})
        SetEnabled(window, id, !c.tabs);
}

} // namespace

std::string RecentFileItemText(int n, const std::string& name, bool longNames) {
    std::string shown = name;
    if (!longNames) {
        for (char& ch : shown) {
            // Only ASCII letters change; the UTF-8 bytes of an umlaut lie outside this range and
            // stay, so "BRIEF.TXT" becomes "brief.txt" but "Ä.TXT" becomes "Ä.txt".
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        }
    }
    return Numbered(n, shown);
}

MenuItem BuildMenuBar(const MenuContext& context) {
    bool documents = context.documentCount > 0;
    MenuItem bar = LoadMenuResource(documents ? MenuDocuments : MenuNoDocuments);
    if (documents) {
        int kind = context.active.kind;
        InsertEditPopup(bar, kind);
        // Both bars hold the search and options popups, so these lookups can be dereferenced
        // directly.
        SwapGotoItem(*bar.FindPopup(PopupSearch), kind);
        AddKindOptions(*bar.FindPopup(PopupOptions), kind);
    }
    MenuItem& programs = *bar.FindPopup(PopupPrograms);
    if (!context.programs.empty()) {
        programs.items.push_back(MenuItem::Separator());
        int n = 1;
        for (const std::string& text : context.programs) {
            // Nine is the limit because the access key is a single digit: a tenth item, "&10",
            // would repeat the key 1. The ids run from CmdInstallProgram + 1 to CmdInstallProgram
            // + 9.
            if (n > 9) break;
            programs.items.push_back(MenuItem::Command(CmdInstallProgram + n, Numbered(n, text)));
            ++n;
        }
    }
    MenuItem& file = *bar.FindPopup(PopupFile);
    if (!context.recentFiles.empty()) {
        file.items.push_back(MenuItem::Separator());
        int n = 1;
        for (const std::string& name : context.recentFiles) {
            if (n > 5) break;
            // The ids of recent files count from zero: item 1 gets CmdRecentFirst, item 5 gets
            // CmdRecentFirst + 4.
            file.items.push_back(MenuItem::Command(CmdRecentFirst + n - 1,
                                                   RecentFileItemText(n, name, context.longNames)));
            ++n;
        }
    }
    if (MenuItem* window = bar.FindPopup(PopupWindow)) {
        SetChecked(*window, CmdSingleWindow, context.singleWindow);
    }
    ApplyMenuStates(bar, context);
    // Runs after the go-to item has been swapped, as the new item's text also needs the profile's
    // key.
    ShowKeysInEffect(bar, context.keyProfile);
    return bar;
}

void ApplyMenuStates(MenuItem& bar, const MenuContext& c) {
    if (MenuItem* file = bar.FindPopup(PopupFile)) FileStates(*file, c);
    if (c.documentCount == 0) return;
    // The edit popup is looked up by the same string table text that InsertEditPopup gave it; the
    // two must agree, or its states are not set.
    if (MenuItem* edit = bar.FindPopup(std::string(String(EditMenuText)))) EditStates(*edit, c);
    if (MenuItem* search = bar.FindPopup(PopupSearch)) SearchStates(*search, c);
    if (MenuItem* options = bar.FindPopup(PopupOptions)) OptionStates(*options, c);
    if (MenuItem* window = bar.FindPopup(PopupWindow)) WindowStates(*window, c);
}

MenuItem BuildContextMenu(const MenuContext& c) {
    const ActiveWindowState& a = c.active;
    int resource = a.kind == KindText   ? MenuContextText
                   : a.kind == KindHex  ? MenuContextHex
                   : a.kind == KindGrep ? MenuContextResult
                                        : 0;
    // A kind without a context menu asks for resource 0, which comes back without items and so
    // ends in an empty item.
    MenuItem menu = LoadMenuResource(resource);
    if (menu.items.empty()) return {};
    MenuItem popup = std::move(menu.items.front());
    ShowKeysInEffect(popup, c.keyProfile);
    if (a.kind == KindText) {
        if (!c.extraHelpFile) {
            // Without an additional help file the keyword help and its
            // separator go.
            auto& items = popup.items;
            if (!items.empty() && items.back().id == CmdHelpKeyword) items.pop_back();
            // The separator becomes the last item only once the help item behind it is gone, so
            // the order of these two steps matters.
            if (!items.empty() && items.back().IsSeparator()) items.pop_back();
        }
        SetEnabled(popup, CmdCopy, a.hasBlock);
        SetEnabled(popup, CmdCut, a.hasBlock);
        SetEnabled(popup, CmdDelete, a.hasBlock);
        SetEnabled(popup, CmdPaste, c.clipboardHasText);
        // Without a bookmark table the loop does not run. A set bookmark enables its jump item and
        // checks its set item; an unset one disables the jump and clears the check.
        for (int n = 0; a.bookmarks && n < 10; ++n) {
            bool set = (*a.bookmarks)[static_cast<size_t>(n)];
            SetEnabled(popup, CmdGotoBookmarkFirst + n, set);
            SetChecked(popup, CmdSetBookmarkFirst + n, set);
        }
    } else if (a.kind == KindHex) {
        SetChecked(popup, CmdEditMode, a.editMode);
        SetChecked(popup, CmdHexTextOnly, a.hexTextOnly);
    } else {
        SetChecked(popup, CmdEditMode, !a.listMode);
        SetEnabled(popup, CmdOpenHit, a.listMode);
        SetEnabled(popup, CmdStartAssociated, a.listMode);
    }
    return popup;
}

} // namespace tarquel
