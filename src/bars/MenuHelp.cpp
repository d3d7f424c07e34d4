/*
 * Maps menu commands and menu-bar positions to string ids, then turns an id into text short enough
 * for the status line. The mappings keep no state.
 */
#include "bars/MenuHelp.h"

#include "base/CommandIds.h"
#include "base/StringTable.h"
#include "base/WindowKind.h"

#include <array>

namespace tarquel {

namespace {

constexpr std::array noDocumentPopups{1001, 1003, 1005, 1006, 1008};
constexpr std::array documentPopups{1001, 1002, 1003, 1005, 1006, 1007, 1008};

} // namespace

int MenuHelpId(int command, int kind) {
    // The exact ranges come before the low-byte test, which would also catch an id of theirs whose
    // low byte lies in the recent-file range.
    if (command >= CmdSetBookmarkFirst && command <= CmdSetBookmarkLast) return SetBookmarkHelpText;
    if (command >= CmdGotoBookmarkFirst && command <= CmdGotoBookmarkLast)
        return GotoBookmarkHelpText;
    if (command >= CmdWindowFirst && command <= CmdWindowLast) return WindowListHelpText;
    const int low = command & 0xFF; // the recent-file items are matched by their low byte
    if (low >= CmdRecentFirst && low <= CmdRecentLast) return RecentFileHelpText;
    if (kind == KindHex) {
        // The hex window's undo items swap their texts.
        if (command == CmdUndo) return UndoAllHelpText;
        if (command == CmdUndoAtCursor) return UndoHereHelpText;
    }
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
        // Only lead bytes count. "Für" cut to 2 stops at the r, byte 3, so both bytes of ü stay.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue; // continuation byte
        if (chars == count) {
            text.resize(i);
            break;
        }
        ++chars;
    }
    return text;
}

std::string HelpText(int id) {
    // Catches the -1 of PopupHelpId before the string table is asked.
    if (id < 0) return {};
    return CutToCharacters(std::string(String(id)), MaxHelpTextLength);
}

} // namespace tarquel
