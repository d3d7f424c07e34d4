/*
 * Builds the menus as literal trees of MenuItem values, one for each resource number, with the
 * items enabled and unchecked. LoadMenuResource picks by number and the helpers put the popups
 * together; each call makes a new tree, so a caller may change it or move parts out of it. The
 * documents flag selects between the fuller and the reduced form of a popup. Texts, ids and item
 * order matter to MenuBarBuilder, which finds popups by text, commands by id and the go-to place
 * by index.
 */
#include "app/MenuResources.h"

#include "base/CommandIds.h"

#include <string>

namespace tarquel {
namespace {

using Items = std::vector<MenuItem>;

// The text is copied into the item, so a caller may pass a local buffer, as Bookmarks does. A tab
// separates the label from the key name, which ShowKeysInEffect may replace.
MenuItem C(int id, const char* text) {
    return MenuItem::Command(id, text);
}
MenuItem Sep() {
    return MenuItem::Separator();
}

MenuItem FilePopup(bool documents) {
    // The reduced popup leaves out saving, closing, inserting and printing. Exit is last in both
    // forms, and BuildMenuBar appends the recent files after it.
    if (!documents) {
        return MenuItem::Popup(PopupFile,
                               Items{C(CmdNew, "&Neu\tStrg+N"), C(CmdOpen, "Ö&ffnen ...\tStrg+O"),
                                     Sep(), C(CmdOpenFileGroup, "Date&igruppe öffnen ..."), Sep(),
                                     C(CmdExit, "&Beenden")});
    }
    return MenuItem::Popup(
        PopupFile, Items{C(CmdNew, "&Neu\tStrg+N"), C(CmdOpen, "Ö&ffnen ...\tStrg+O"),
                         C(CmdSave, "&Speichern\tStrg+S"), C(CmdSaveAs, "Speichern &unter ..."),
                         C(CmdClose, "Sch&ließen"), Sep(), C(CmdInsertFile, "Datei &einfügen ..."),
                         C(CmdSaveBlock, "Bl&ock speichern unter ..."), Sep(),
                         C(CmdDefineFileGroup, "D&ateigruppe festlegen ..."),
                         C(CmdOpenFileGroup, "Date&igruppe öffnen ..."), Sep(),
                         C(CmdPrint, "&Drucken ...\tStrg+P"), Sep(), C(CmdExit, "&Beenden")});
}

// Position 5 holds the go-to item that the frame swaps with the kind.
MenuItem SearchPopup(bool documents) {
    if (!documents) {
        return MenuItem::Popup(PopupSearch, Items{C(CmdGrep, "&Globale Suche (Grep) ...")});
    }
    // The index counts the separator: find 0, find next 1, replace 2, multiple replace 3,
    // separator 4, go-to 5. An item added before the go-to item would shift it away from the index
    // SwapGotoItem uses.
    return MenuItem::Popup(PopupSearch, Items{C(CmdFind, "&Suchen ...\tUmsch+F3"),
                                              C(CmdFindNext, "&Weitersuchen\tF3"),
                                              C(CmdReplace, "&Ersetzen ...\tStrg+F3"),
                                              C(CmdMultiReplace, "&Mehrfaches Ersetzen ..."), Sep(),
                                              C(CmdGotoLine, "&Zeilennummer ...\tF5"),
                                              C(CmdGotoStart, "Datei-&Anfang\tStrg+Pos1"),
                                              C(CmdGotoEnd, "Datei-En&de\tStrg+Ende"), Sep(),
                                              C(CmdGrep, "&Globale Suche (Grep) ...")});
}

// A nested popup: the state setters reach its items by descending from the options popup, while
// FindPopup on the bar does not see it, as that looks only directly below.
MenuItem ColoursPopup() {
    return MenuItem::Popup(
        PopupColours,
        Items{C(CmdColourText, "&Text ..."), C(CmdColourBackground, "&Hintergrund ..."),
              C(CmdColourAddresses, "&Adressen ..."),
              C(CmdColourNonPrintable, "Nicht&druckbare Zeichen ..."),
              C(CmdColourHits, "F&undstellen ..."), Sep(), C(CmdSystemColours, "Syste&mfarben")});
}

MenuItem OptionsPopup(bool documents) {
    Items items;
    // The two mode items act on the active window, so they lead the popup only while documents are
    // open.
    if (documents) {
        items.push_back(C(CmdDosMode, "D&OS-(ASCII-)Modus\tF12"));
        items.push_back(C(CmdUtf8Mode, "&UTF-8-Modus\tUmschalt+F12"));
    }
    items.push_back(C(CmdDetectUtf8, "UTF-8-Dateien er&kennen"));
    items.push_back(C(CmdSystemFont, "Syste&mschrift\tStrg+F12"));
    items.push_back(C(CmdChooseFont, "&Schrift wählen ..."));
    items.push_back(ColoursPopup());
    items.push_back(Sep());
    items.push_back(C(CmdFileFilters, "&Dateifilter ..."));
    items.push_back(C(CmdProgramSettings, "Programm-&Einstellungen ..."));
    return MenuItem::Popup(PopupOptions, std::move(items));
}

// Holds one fixed item; BuildMenuBar adds a separator and the programs after it, with ids counted
// up from this item's id.
MenuItem ProgramsPopup() {
    return MenuItem::Popup(PopupPrograms, Items{C(CmdInstallProgram, "&Installieren ...")});
}

// Part of the documents bar only, so a lookup of this popup in the other bar gives nullptr.
MenuItem WindowPopup() {
    return MenuItem::Popup(
        PopupWindow,
        Items{C(CmdTileSideBySide, "&Nebeneinander"), C(CmdTileAbove, "&Untereinander"),
              C(CmdCascade, "&Überlappend"), C(CmdArrangeIcons, "&Symbole anordnen"),
              C(CmdCloseAll, "&Alle schließen"), Sep(), C(CmdSingleWindow, "&Einzelfenster-Modus"),
              C(CmdTabbedWindows, "&Registerkarten")});
}

MenuItem HelpPopup() {
    return MenuItem::Popup(
        PopupHelp,
        Items{C(CmdHelpContents, "&Inhalt\tF1"), C(CmdHelpTips, "&Tips und Tricks"),
              C(CmdHelpUpdates, "&Update-Hinweise"), C(CmdHelpSpecial, "&Speziallösungen"), Sep(),
              C(CmdHelpUsing, "Hilfe &benutzen"), C(CmdHelpFile, "Hilfe&datei festlegen ..."),
              C(CmdHelpKeyword, "&Hilfe zu Schlüsselwort\tStrg+F1"), Sep(),
              C(CmdAbout, "Inf&o ...")});
}

// Makes ten items whose ids run on from first: n = 3 gives the id first + 3 and the text "&3".
// BuildContextMenu relies on this unbroken run when it sets the states by number.
MenuItem Bookmarks(const char* text, int first) {
    Items items;
    for (int n = 0; n < 10; ++n) {
        const char digit[3] = {'&', static_cast<char>('0' + n), 0};
        items.push_back(C(first + n, digit));
    }
    return MenuItem::Popup(text, std::move(items));
}

// The popup mark lets a root stand as a menu itself: InsertEditPopup puts one straight into the
// bar. Without the mark it would count as a separator, having id 0, and the state setters would
// not reach its items.
MenuItem Wrap(Items items) {
    MenuItem root;
    root.popup = true;
    root.items = std::move(items);
    return root;
}

} // namespace

MenuItem LoadMenuResource(int id) {
    switch (id) {
    case MenuDocuments:
        return Wrap({FilePopup(true), SearchPopup(true), OptionsPopup(true), ProgramsPopup(),
                     WindowPopup(), HelpPopup()});
    case MenuNoDocuments:
        return Wrap({FilePopup(false), SearchPopup(false), OptionsPopup(false), ProgramsPopup(),
                     HelpPopup()});
    case MenuEditText:
        return Wrap({C(CmdUndo, "&Rückgängig\tStrg+Z"), C(CmdRedo, "&Wiederherstellen"), Sep(),
                     C(CmdCut, "&Ausschneiden\tStrg+X"), C(CmdCopy, "&Kopieren\tStrg+C"),
                     C(CmdPaste, "&Einfügen\tStrg+V"), C(CmdDelete, "&Löschen\tEntf"),
                     C(CmdFormFeed, "Seiten&vorschub\tStrg+F"), Sep(),
                     C(CmdSelectAll, "Alles mark&ieren"), C(CmdMarkRange, "&Markierung ..."),
                     C(CmdColumnBlock, "Spalten&block"), Sep(), C(CmdFormat, "&Formatieren ..."),
                     C(CmdConvert, "K&onvertieren ..."), C(CmdSort, "&Sortieren ...")});
    case MenuEditHex:
        return Wrap({C(CmdUndo, "&Alles rückgängig\tAlt+[<--]"),
                     C(CmdUndoAtCursor, "&Rückgängig\t[<--]"), Sep(),
                     C(CmdCopy, "&Kopieren\tStrg+C"), Sep(),
                     C(CmdEditMode, "&Editier-Modus\tEinfg"), C(CmdMarkRange, "&Markierung ...")});
    case MenuEditResult:
        return Wrap({C(CmdOpenHit, "Datei ö&ffnen\tEnter"),
                     C(CmdStartAssociated, "&Verknüpfte Anwendung starten"), Sep(),
                     C(CmdEditMode, "&Editier-Modus\tEinfg"), Sep(),
                     C(CmdCopy, "&Kopieren\tStrg+C"), C(CmdSelectAll, "Alles mark&ieren"),
                     C(CmdMarkRange, "&Markierung ..."), C(CmdColumnBlock, "Spalten&block")});
    case MenuContextText:
        // A context menu is one unnamed popup inside the root, unlike the edit menus, whose items
        // lie directly in it; BuildContextMenu takes out that first item.
        return Wrap({MenuItem::Popup(
            "", Items{C(CmdCut, "&Ausschneiden\tStrg+X"), C(CmdCopy, "&Kopieren\tStrg+C"),
                      C(CmdPaste, "&Einfügen\tStrg+V"), C(CmdDelete, "&Löschen\tEntf"), Sep(),
                      Bookmarks("&Textmarke setzen", CmdSetBookmarkFirst),
                      Bookmarks("&Gehe zu Textmarke", CmdGotoBookmarkFirst), Sep(),
                      C(CmdHelpKeyword, "&Hilfe zu Schlüsselwort\tStrg+F1")})});
    case MenuContextHex:
        return Wrap({MenuItem::Popup("", Items{C(CmdEditMode, "&Editier-Modus\tEinfg"),
                                               C(CmdHexTextOnly, "Nur &Textblock"), Sep(),
                                               C(CmdCopy, "&Kopieren\tStrg+C"),
                                               C(CmdMarkRange, "&Markierung ...")})});
    case MenuContextResult:
        return Wrap({MenuItem::Popup(
            "", Items{C(CmdOpenHit, "Datei ö&ffnen\tEnter"),
                      C(CmdStartAssociated, "&Verknüpfte Anwendung starten"), Sep(),
                      C(CmdEditMode, "&Editier-Modus\tEinfg"), C(CmdCopy, "&Kopieren\tStrg+C")})});
    default:
        // No items and no popup mark: BuildContextMenu recognises an unknown number by the empty
        // list.
        return {};
    }
}

} // namespace tarquel
