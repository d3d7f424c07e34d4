/*
 * Maps menu commands and menu-bar positions to string ids and fetches the texts behind them.
 * MenuHelpId and PopupHelpId yield an id, and HelpText turns it into text that CutToCharacters
 * shortens on a character boundary. The -1 for an unknown position passes through HelpText as an
 * empty text.
 */
#include "bars/MenuHelp.h"

#include "bars/BarKind.h"
#include "base/CommandIds.h"
#include "base/StringTable.h"

#include <array>

namespace tarquel {

namespace {

// The index is the popup's position, so position 1 gives 1003 here but 1002 with documents open.
constexpr std::array noDocumentPopups{1001, 1003, 1005, 1006, 1008};
constexpr std::array documentPopups{1001, 1002, 1003, 1005, 1006, 1007, 1008};

constexpr int SetBookmarkHelp = 201;
constexpr int GotoBookmarkHelp = 202;
constexpr int RecentFileHelp = 200;
constexpr int WindowListHelp = 3841;
constexpr int UndoAllHelp = 135;  // "Alle Änderungen rückgängig machen"
constexpr int UndoHereHelp = 141; // "Änderung an aktueller Cursorposition rückgängig machen"

} // namespace

int MenuHelpId(int command, int kind) {
    if (command >= CmdSetBookmarkFirst && command <= CmdSetBookmarkLast) return SetBookmarkHelp;
    if (command >= CmdGotoBookmarkFirst && command <= CmdGotoBookmarkLast) return GotoBookmarkHelp;
    if (command >= CmdWindowFirst && command <= CmdWindowLast) return WindowListHelp;
    // Tested after the bookmark and window ranges, whose low bytes might otherwise match too.
    const int low = command & 0xFF; // the recent-file items are matched by their low byte
    if (low >= CmdRecentFirst && low <= CmdRecentLast) return RecentFileHelp;
    if (kind == BarHex) {
        // The hex window's undo items swap their texts.
        if (command == CmdUndo) return UndoAllHelp;
        if (command == CmdUndoAtCursor) return UndoHereHelp;
    }
    // Any other command id serves as its own string id.
    return command;
}

int PopupHelpId(bool documentsOpen, int position) {
    if (position < 0) return -1;
    const auto index = static_cast<size_t>(position);
    if (documentsOpen) return index < documentPopups.size() ? documentPopups[index] : -1;
    return index < noDocumentPopups.size() ? noDocumentPopups[index] : -1;
}

std::string CutToCharacters(std::string text, size_t count) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue; // continuation byte
        // Cutting at the next character's first byte keeps the previous one whole: "aäb" with
        // count 2 stops at byte 3.
        if (chars == count) {
            text.resize(i);
            break;
        }
        ++chars;
    }
    return text;
}

std::string HelpText(int id) {
    if (id < 0) return {};
    return CutToCharacters(std::string(String(id)), MaxHelpTextLength);
}

} // namespace tarquel
