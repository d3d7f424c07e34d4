/*
 * Classifies command ids by fixed lists and id ranges and keeps no state of its own. RouteCommand
 * picks the receiver from the id and the frame's state; the other functions answer questions about
 * a single command. The text-only list feeds both the routing and the kind check, so an id added
 * there changes both.
 */
#include "app/CommandRouter.h"

#include "base/CommandIds.h"
#include "base/WindowKind.h"

namespace tarquel {
namespace {

bool InRange(int command, int first, int last) {
    return command >= first && command <= last;
}

// Document commands of the text editor alone.
bool IsTextOnlyCommand(int command) {
    switch (command) {
    case CmdRedo:
    case CmdCut:
    case CmdPaste:
    case CmdDelete:
    case CmdUnindentBlock:
    case CmdIndentBlock:
    case CmdCaseUp:
    case CmdCaseDown:
    case CmdFormFeed:
    case CmdInsertDateTime:
    case CmdInsertDate:
    case CmdInsertTime:
    case CmdAutoIndent:
    case CmdCaretPastEnd:
    case CmdAutoWrap:
        return true;
    default:
        return InRange(command, CmdSetBookmarkFirst, CmdSetBookmarkLast) ||
               InRange(command, CmdGotoBookmarkFirst, CmdGotoBookmarkLast);
    }
}

// Commands that only mean something to the active window.
bool IsDocumentCommand(int command) {
    switch (command) {
    case CmdGotoStart:
    case CmdGotoEnd:
    case CmdGotoStartExtend:
    case CmdGotoEndExtend:
    case CmdUndo:
    case CmdCopy:
    case CmdUndoAtCursor:
    case CmdEditMode:
    case CmdOpenHit:
    case CmdStartAssociated:
        return true;
    default:
        return IsTextOnlyCommand(command);
    }
}

// Commands the platform's frame processing handles itself.
bool IsPlatformCommand(int command) {
    return command == CmdExit || command == CmdTileSideBySide || command == CmdCascade ||
           command == CmdArrangeIcons || command == CmdCloseAll || command == CmdNextWindow ||
           command == CmdPreviousWindow || InRange(command, CmdWindowFirst, CmdWindowLast);
}

} // namespace

// The order matters: an open confirmation swallows the command even in help mode, and help mode
// takes it before the active window is looked at.
CommandRoute RouteCommand(int command, const RouteState& state) {
    if (state.replaceConfirmationOpen) return CommandRoute::Ignored;
    if (state.helpMode) return CommandRoute::Help;
    if (IsDocumentCommand(command)) {
        // CmdCopy with a minimised text window goes to Platform; it is not ignored.
        bool runnable = state.activeKind != KindNone && !state.activeMinimised;
        return runnable ? CommandRoute::Document : CommandRoute::Platform;
    }
    if (IsPlatformCommand(command)) return CommandRoute::Platform;
    // An id in neither list ends here, even an unknown one.
    return CommandRoute::Own;
}

bool DocumentCommandApplies(int command, int kind) {
    // Has to come first: the default below would accept CmdPaste in a hex window.
    if (IsTextOnlyCommand(command)) return kind == KindText;
    switch (command) {
    case CmdGotoStartExtend:
    case CmdGotoEndExtend:
        return kind == KindText || kind == KindGrep;
    case CmdUndo:
        return kind == KindText || kind == KindHex;
    case CmdUndoAtCursor:
        return kind == KindHex;
    case CmdOpenHit:
    case CmdStartAssociated:
        return kind == KindGrep;
    default:
        // Accepts ids that are no document commands too, so a true result does not prove that the
        // id is one.
        return kind == KindText || kind == KindHex || kind == KindGrep;
    }
}

bool BeepsOnFailure(int command) {
    // Both ranges include their ends and whatever ids are numbered between them, so renumbering
    // commands changes which ones beep.
    return InRange(command, CmdUndo, CmdPaste) || InRange(command, CmdUnindentBlock, CmdCaseDown);
}

bool ShowsWaitCursor(int command) {
    return InRange(command, CmdUndo, CmdPaste);
}

} // namespace tarquel
