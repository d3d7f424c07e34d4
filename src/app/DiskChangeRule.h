// What the frame does when the file of an open text document changed on disk
// behind its back (another program wrote, replaced or deleted it): ask
// whether to reload, reload unasked (when the user chose so), say once that
// the file is gone, or nothing. A document with unsaved changes is never
// reloaded unasked; the same change is put to the user only once.
#pragma once

namespace tarquel {

struct DiskChangeFacts {
    bool exists = true;           // a file of the document's name is there now
    bool changed = false;         // it is not what the document holds (identity, size, time)
    bool modified = false;        // the document has unsaved changes
    bool reloadSilently = false;  // [Options] RELOAD=1
    bool deletedReported = false; // the window said already that its file is gone
    bool alreadyAsked = false;    // the file is as it was when the user was last asked
};

enum class DiskChangeAction {
    None,
    ReportDeleted,    // say once that the file is gone; the window stays
    Ask,              // "... Neu laden?" ("&Ja" / "&Nein")
    AskLosingChanges, // the same, telling that the unsaved changes go
    Reload,           // reload without a question
};

DiskChangeAction DecideDiskChange(const DiskChangeFacts& facts);

} // namespace tarquel
