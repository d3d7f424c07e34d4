/*
 * Turns one snapshot of the active window and the frame into a fresh list of button rules, keeping
 * nothing between calls, so it can be run again at any time.
 */
#include "bars/ButtonStates.h"

#include "base/CommandIds.h"
#include "base/WindowKind.h"

namespace tarquel {

std::vector<ButtonRule> ComputeButtonStates(const ButtonStateInput& in) {
    const bool shown = !in.minimised;
    const bool text = in.kind == KindText;
    const bool columnBlock = shown && in.kind != KindHex;
    // Minimising plays no part here: a minimised text window keeps this switch enabled, while cut
    // and paste are disabled.
    const bool nonPrintable = text;
    return {
        {CmdCut, shown && text && in.blockMarked, -1},
        {CmdCopy, shown && in.blockMarked, -1},
        {CmdPaste, shown && text && in.clipboardHasText, -1},
        {CmdColumnBlock, columnBlock, columnBlock && in.columnBlockMode ? 1 : 0},
        {CmdFind, shown, -1},
        {CmdFindNext, shown, -1},
        {CmdNonPrintable, nonPrintable, nonPrintable && in.showNonPrintable ? 1 : 0},
        {CmdSingleWindow, true, in.singleWindow ? 1 : 0},
        {CmdCascade, !in.tabs, -1},
        {CmdTileAbove, !in.tabs, -1},
        {CmdTileSideBySide, !in.tabs, -1},
    };
}

} // namespace tarquel
