#include "help/HelpTopics.h"

#include "base/CommandIds.h"

namespace tarquel {

int HelpModeTopic(int command) {
    bool covered = (command >= CmdClose && command <= CmdSingleWindow) ||
                   (command >= CmdNew && command <= CmdExit) || command == CmdSort ||
                   command == CmdMultiReplace || command == CmdUtf8Mode || command == CmdDetectUtf8;
    if (!covered) return 0;
    // Items that share one topic: the undo items of the hex editor (141,
    // then 135 takes 141's topic), the colours, the programs, the window
    // arrangement.
    if (command == 141) return CmdUndo;
    if (command == CmdUndoAtCursor) return 141;
    if (command >= CmdColourText && command <= CmdSystemColours) return CmdColourText;
    if (command >= CmdInstallProgram && command <= 187) return CmdInstallProgram;
    if ((command >= CmdArrangeIcons && command <= CmdCloseAll) || command == CmdTileAbove)
        return CmdTileSideBySide;
    return command;
}

int HelpMenuTopic(int command) {
    switch (command) {
    case CmdHelpTips:
    case CmdHelpUpdates:
    case CmdHelpSpecial:
    case CmdHelpUsing:
        return command;
    default:
        return 0;
    }
}

} // namespace tarquel
