// What DocumentOpener and SaveGuard need from the frame that owns the
// document windows. The Qt frame implements it; tests use a recording fake.
// Windows are known by a number that stays unique for the run (0 = none).
#pragma once

#include "base/WindowKind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarquel {

struct DocumentInfo {
    int id = 0;
    int kind = KindNone; // KindText, KindHex or KindGrep
    std::string title;
    bool minimised = false;
    bool maximised = false;
    bool readOnly = false;
};

class DocumentFrame {
public:
    virtual ~DocumentFrame() = default;
    // The document windows, in the frame's order (the window list).
    virtual std::vector<DocumentInfo> Documents() const = 0;
    virtual int ActiveDocument() const = 0;
    // Makes and shows a window of kind (KindText, KindHex) that loads title
    // (the untitled name for a new document); maximised as asked. On failure
    // returns 0 with CurrentCreationResult() saying why.
    virtual int MakeDocumentWindow(int kind, const std::string& title, bool maximised) = 0;
    // Restores a minimised window, else brings it to the top; activates it.
    virtual void BringToFront(int id) = 0;
    // Closes the window after its close query (which may ask to save); true
    // when it was closed.
    virtual bool CloseDocument(int id) = 0;
    // Runs only the window's close query (the save question when modified).
    virtual bool QueryClose(int id) = 0;
    virtual void MarkReadOnly(int id) = 0;
    // shownColumn: column counts as the status line does (PositionRecord).
    virtual void GotoPosition(int id, int32_t position, int32_t column, bool shownColumn) = 0;
    // Paints what is pending (after a dialog closed), before a long load.
    virtual void RepaintFrame() {}
    // Whether the window's text came from the file of this device and inode
    // and the window still holds that file.
    virtual bool HoldsFile(int /*id*/, uint64_t /*device*/, uint64_t /*inode*/) const {
        return false;
    }
    // Whether name is the window's own file and another program changed it
    // since the window read it.
    virtual bool ChangedOnDisk(int /*id*/, const std::string& /*name*/) const { return false; }
};

} // namespace tarquel
