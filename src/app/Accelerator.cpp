/*
 * Holds the frame's key table and looks up the command for a key press. AcceleratorTable builds
 * the list on its first call and hands out the same list afterwards. AcceleratorCommand scans it
 * from the front, so if two rows shared a key and modifiers, the earlier one would win.
 */
#include "app/Accelerator.h"

#include "base/CommandIds.h"

namespace tarquel {

const std::vector<Accelerator>& AcceleratorTable() {
    // The lambda runs once, when control first reaches this line, and the static object lives
    // until the program ends, so callers may keep the reference.
    static const std::vector<Accelerator> table = [] {
        std::vector<Accelerator> t = {
            {'N', KeyCtrl, CmdNew},
            {'O', KeyCtrl, CmdOpen},
            {'S', KeyCtrl, CmdSave},
            {'P', KeyCtrl, CmdPrint},
            {KeyF(3), KeyShift, CmdFind},
            {KeyF(3), 0, CmdFindNext},
            {KeyF(3), KeyCtrl, CmdReplace},
            {KeyF(5), 0, CmdGotoLine},
            {KeyHome, KeyCtrl, CmdGotoStart},
            {KeyEnd, KeyCtrl, CmdGotoEnd},
            {KeyHome, KeyCtrl | KeyShift, CmdGotoStartExtend},
            {KeyEnd, KeyCtrl | KeyShift, CmdGotoEndExtend},
            {KeyF(12), 0, CmdDosMode},
            {KeyF(12), KeyCtrl, CmdSystemFont},
            {KeyF(12), KeyShift, CmdUtf8Mode},
            {KeyF(11), 0, CmdNonPrintable},
            {KeyF(11), KeyCtrl, CmdLineNumbers},
            {KeyF(1), 0, CmdHelpContents},
            {KeyF(1), KeyCtrl, CmdHelpKeyword},
            {'Z', KeyCtrl, CmdUndo},
            {KeyBackspace, KeyAlt, CmdUndo},
            {'X', KeyCtrl, CmdCut},
            {KeyDelete, KeyShift, CmdCut},
            {'C', KeyCtrl, CmdCopy},
            {KeyInsert, KeyCtrl, CmdCopy},
            {'V', KeyCtrl, CmdPaste},
            {KeyInsert, KeyShift, CmdPaste},
            {KeyInsert, 0, CmdEditMode},
            {'L', KeyCtrl | KeyShift, CmdUnindentBlock},
            {'R', KeyCtrl | KeyShift, CmdIndentBlock},
            {KeyUp, KeyAlt, CmdCaseUp},
            {KeyDown, KeyAlt, CmdCaseDown},
            {'F', KeyCtrl, CmdFormFeed},
            {KeyF(9), 0, CmdInsertDateTime},
            {KeyF(9), KeyCtrl, CmdInsertDate},
            {KeyF(9), KeyShift, CmdInsertTime},
            {'A', KeyCtrl | KeyAlt, CmdAutoIndent},
            {'E', KeyCtrl | KeyAlt, CmdCaretPastEnd},
            {'W', KeyCtrl | KeyAlt, CmdAutoWrap},
            // The window keys of the platform: closing the frame (which a
            // window manager usually takes itself) and a document window.
            {KeyF(4), KeyAlt, CmdExit},
            {KeyF(4), KeyCtrl, CmdClose},
            {KeyF(6), KeyCtrl, CmdNextWindow},
        };
        // Digit n is added to the first id of both bookmark ranges: Ctrl+Shift+3 gives
        // CmdSetBookmarkFirst + 3 and Ctrl+3 gives CmdGotoBookmarkFirst + 3. Both ranges must
        // therefore stay ten consecutive ids in digit order.
        for (int n = 0; n < 10; ++n) {
            t.push_back({'0' + n, KeyCtrl | KeyShift, CmdSetBookmarkFirst + n});
            t.push_back({'0' + n, KeyCtrl, CmdGotoBookmarkFirst + n});
        }
        return t;
    }();
    return table;
}

int AcceleratorCommand(int key, int modifiers) {
    // Rows are compared for equality, so another modifier bit left in place would make each row
    // fail to match.
    modifiers &= KeyShift | KeyCtrl | KeyAlt;
    // Letters stand in the table as capitals: 's' (115) minus 32 becomes 'S' (83).
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    for (const Accelerator& a : AcceleratorTable()) {
        if (a.key == key && a.modifiers == modifiers) return a.command;
    }
    // 0 means no match, so no row may use it as its command.
    return 0;
}

} // namespace tarquel
