/*
 * Turns what document windows report into status-line fields, menu-bar changes and recent-files
 * entries. Created and Destroyed keep the document count, Activated keeps the active kind, and
 * each returns the menu change that the caller has to carry out. Status handles single changes
 * between activations, while Activated refills the fields from a full set of facts. Both write to
 * the one StatusModel given at construction.
 */
#include "app/FrameNotices.h"

#include "base/Notifications.h"
#include "base/UntitledName.h"
#include "base/WindowKind.h"

namespace tarquel {

void RememberRecentFile(RecentFiles& recent, int kind, const std::string& title, int32_t position,
                        int16_t column) {
    if (kind != KindText && kind != KindHex) return;
    if (title.empty() || IsUntitledName(title)) return;
    // A hex window has no text column to return to, so 0 is stored.
    recent.Add(title, position, kind == KindHex ? int16_t{0} : column);
}

// The active window is held back until the loop is over, wherever it stands in the list, and is
// then added through the same filter as the others.
void RememberOpenWindows(RecentFiles& recent, const std::vector<OpenWindowFacts>& windows) {
    const OpenWindowFacts* active = nullptr;
    for (const OpenWindowFacts& w : windows) {
        if (w.active)
            active = &w;
        else
            RememberRecentFile(recent, w.kind, w.title, w.position, w.column);
    }
    if (active)
        RememberRecentFile(recent, active->kind, active->title, active->position, active->column);
}

MenuChange FrameNotices::Created() {
    ++documentCount;
    return documentCount == 1 ? MenuChange::DocumentBar : MenuChange::None;
}

MenuChange FrameNotices::Destroyed(RecentFiles& recent, int kind, const std::string& title,
                                   int32_t position, int16_t column) {
    RememberRecentFile(recent, kind, title, position, column);
    // The count stops at 0, so a surplus call cannot make it negative and upset the test for the
    // first window in Created.
    if (documentCount > 0) --documentCount;
    if (documentCount != 0) return MenuChange::None;
    // Resetting the kind makes the next activation count as a change, even when the new window is
    // of the same kind as the last one closed.
    activeKind = KindNone;
    status.SetKind(KindNone);
    return MenuChange::NoDocumentBar;
}

MenuChange FrameNotices::Activated(const ActivationFacts& facts) {
    MenuChange change = MenuChange::None;
    if (facts.kind != activeKind) {
        activeKind = facts.kind;
        change = MenuChange::KindBar;
    }
    // The fields are refilled on every activation.
    status.SetKind(facts.kind);
    // UTF-8 takes precedence: dosMode matters only when utf8 is off.
    if (facts.utf8)
        status.SetCharset(Charset::Utf8);
    else
        status.SetCharset(facts.dosMode);
    status.SetModified(facts.modified);
    // Text windows show insert or overwrite, the other kinds their mode number.
    if (facts.kind == KindText)
        status.SetInsertMode(facts.insertMode);
    else
        status.SetMode(facts.mode);
    if (facts.kind == KindGrep) {
        status.SetFileCount(facts.fileCount);
        status.SetHitCount(facts.hitCount);
        status.SetSearchedIn(facts.searchedIn);
    }
    return change;
}

// The column is used only for the caret and dos only for the hex byte; other codes ignore them.
bool FrameNotices::Status(int code, int64_t value, int64_t column, bool dos) {
    switch (code) {
    case NotifyCaretPosition:
        status.SetCaret(static_cast<uint32_t>(value), static_cast<uint32_t>(column));
        return true;
    case NotifyResultLine:
        status.SetResultLine(static_cast<uint32_t>(value));
        return true;
    case NotifyHexOffset:
        status.SetHexOffset(static_cast<uint64_t>(value));
        return true;
    case NotifyHexByte:
        // The cast keeps the sign, as -1 stands for no byte.
        status.SetHexByte(static_cast<int>(value), dos);
        return true;
    case NotifyModified:
        status.SetModified(value != 0);
        return true;
    case NotifyInsertMode:
        status.SetInsertMode(value != 0);
        return true;
    case NotifyMode:
        status.SetMode(static_cast<int>(value));
        return true;
    case NotifyReadError:
        // Only 1 switches the field on, unlike the modified and insert fields, where any value but
        // 0 does.
        status.SetReadError(value == 1);
        return true;
    default:
        return false;
    }
}

} // namespace tarquel
