// The codes a document window sends to the frame with its private
// notification (WindowHost::NotifyFrame).
// The frame answers them in FrameWindow::HandleNotice (app/qt/FrameWindow);
// the status-line part of that is app/FrameNotices.
#pragma once

namespace tarquel {

enum NotificationCode : int {
    NotifyCreated = 1,         // set up: window, kind
    NotifyDestroyed = 2,       // destroyed: window, kind
    NotifyActivated = 3,       // set up, and each activation while set up: window, kind
    NotifyCloseQuery = 8,      // close query of a modified window: reply record
    NotifyOpenHit = 11,        // result window: open a hit (name, position, hex, start flag)
    NotifyContextMenu = 15,    // right button in the active window: mouse position
    NotifyFileInfo = 21,       // file information changed (active only)
    NotifyCaretPosition = 22,  // caret moved: line + 1, column + 1 (active only)
    NotifyResultLine = 23,     // result window: line + 1
    NotifyHexOffset = 24,      // hex caret offset
    NotifyHexByte = 25,        // byte at the hex caret, -1 none
    NotifyModified = 26,       // modified flag
    NotifyInsertMode = 27,     // insert flag
    NotifyMode = 28,           // 0 view, 1 edit, 2 list
    NotifyReplaceConfirm = 40, // replace confirmation: hit text, position, answer
    NotifyReadError = 51,      // 1 = show the read-error message, other = remove it
    NotifyNoMoreChanges = 52,  // hex change list full
    NotifyCloseTooltip = 61,   // page key, up arrow or system key: only close a tooltip
};

} // namespace tarquel
