// The numbers of every menu command and accelerator. A command's status-line
// help is the string with its number, its toolbar tooltip the string with the
// number + 1000, so these values are fixed: they are also the ids stored in
// the string table and reported by the toolbar.
#pragma once

namespace tarquel {

enum CommandId : int {
    // "&Datei"
    CmdNew = 24331,           // "&Neu"
    CmdOpen = 24332,          // "Ö&ffnen ..."
    CmdSave = 24333,          // "&Speichern"
    CmdSaveAs = 24334,        // "Speichern &unter ..."
    CmdClose = 112,           // "Sch&ließen"
    CmdInsertFile = 113,      // "Datei &einfügen ..."
    CmdSaveBlock = 114,       // "Bl&ock speichern unter ..."
    CmdPrint = 115,           // "&Drucken ..."
    CmdDefineFileGroup = 118, // "D&ateigruppe festlegen ..."
    CmdOpenFileGroup = 119,   // "Date&igruppe öffnen ..."
    CmdExit = 24340,          // "&Beenden"
    CmdRecentFirst = 200,     // recent files 200..204
    CmdRecentLast = 204,

    // "&Bearbeiten"
    CmdUndo = 128,
    CmdRedo = 129,
    CmdCut = 130,
    CmdCopy = 131,
    CmdDelete = 132,
    CmdPaste = 133,
    CmdColumnBlock = 134,
    CmdUndoAtCursor = 135, // hex: undo the change at the cursor
    CmdEditMode = 136,
    CmdConvert = 137,
    CmdFormat = 138,
    CmdOpenHit = 139,
    CmdStartAssociated = 140,
    CmdSelectAll = 142,
    CmdMarkRange = 143,
    CmdSort = 2144,

    // "&Suchen"
    CmdFind = 144,
    CmdFindNext = 145,
    CmdReplace = 146,
    CmdGotoLine = 147,
    CmdGotoAddress = 148,
    CmdGotoStart = 149,
    CmdGotoEnd = 150,
    CmdGrep = 151,
    CmdGotoStartExtend = 152,
    CmdGotoEndExtend = 153,
    CmdMultiReplace = 2145,

    // "&Optionen"
    CmdDosMode = 160,
    CmdChooseFont = 161,
    CmdSystemFont = 162,
    CmdFileFilters = 163,
    CmdProgramSettings = 164,
    CmdColourText = 165,
    CmdColourBackground = 166,
    CmdColourAddresses = 167,
    CmdColourNonPrintable = 168,
    CmdColourHits = 169,
    CmdSystemColours = 170,
    CmdHexAllChars = 171,
    CmdHexTextOnly = 172,
    CmdNonPrintable = 173,
    CmdToHexEditor = 174,
    CmdToTextEditor = 175,
    CmdLineNumbers = 176,
    CmdUtf8Mode = 219,   // text editor: the window's bytes as UTF-8 (on/off)
    CmdDetectUtf8 = 220, // open files that are UTF-8 in UTF-8 windows (on/off)

    // "&Anwendung"
    CmdInstallProgram = 177,
    CmdProgramFirst = 178, // external programs 178..186
    CmdProgramLast = 186,

    // "&Fenster"
    CmdTileSideBySide = 24336,
    CmdTileAbove = 190,
    CmdCascade = 24337,
    CmdArrangeIcons = 24335,
    CmdCloseAll = 24338,
    CmdSingleWindow = 191,
    CmdWindowFirst = 3841, // the window list
    CmdWindowLast = 4840,
    CmdNextWindow = 61504,     // Ctrl+F6: the next document window (the platform's own id)
    CmdPreviousWindow = 61520, // the previous document window (the platform's own id)
    CmdTabbedWindows = 240,    // the document windows as tabs (on/off)

    // "&Hilfe"
    CmdHelpContents = 192,
    CmdHelpTips = 193,
    CmdHelpUsing = 194,
    CmdHelpUpdates = 195,
    CmdHelpSpecial = 196,
    CmdHelpFile = 197,
    CmdAbout = 198,
    CmdHelpKeyword = 199,

    // Keys without a menu item (text editor only)
    CmdAutoIndent = 122,
    CmdCaretPastEnd = 123,
    CmdAutoWrap = 124,
    CmdUnindentBlock = 211,
    CmdIndentBlock = 212,
    CmdCaseUp = 213,
    CmdCaseDown = 214,
    CmdFormFeed = 215,
    CmdInsertDateTime = 216,
    CmdInsertDate = 217,
    CmdInsertTime = 218,

    // Bookmarks (context menu and Ctrl+Shift+digit / Ctrl+digit)
    CmdSetBookmarkFirst = 600, // 600..609
    CmdSetBookmarkLast = 609,
    CmdGotoBookmarkFirst = 700, // 700..709
    CmdGotoBookmarkLast = 709,
};

} // namespace tarquel
