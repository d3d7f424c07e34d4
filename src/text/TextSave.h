// Saving lines to a text file without ever destroying the only good copy or
// changing what the file is: the new bytes go through a ReplacingFileWriter
// (a renamed temporary file that keeps mode, owner, group and attributes, or
// writing in place after a complete copy of the old bytes), so the target
// holds either its old bytes or the complete new ones. A file the user may
// not write is refused; root is asked before writing over a file without
// write bits.
#pragma once

#include "text/LoadStatus.h"

#include <string>

namespace tarquel {

class LineSource;
class LineStore;

struct [[nodiscard]] SaveResult {
    LoadStatus status = LoadStatus::Ok; // Ok, WriteFailed or CreateFailed
    int messageId = 0;                  // 0, or 53 for the error box
    std::string reportPath;             // the file the error box names
    // The user answered "Nein" to writing over a file without write bits
    // (root only); nothing was written and no error box is due.
    bool declined = false;
    bool Succeeded() const { return status == LoadStatus::Ok && messageId == 0 && !declined; }
};

struct SaveOptions {
    int lineEndKind = 0;     // 0 CR LF, 1 LF, 2 CR; any other value counts as 0
    bool makeBackup = false; // keep the old bytes of an existing target in its .BAK
    bool blockOnly = false;  // a block save: refused onto the document's own file
    // The document being saved (may be null). Its held file is closed for the
    // save and reopened afterwards; a successful whole-document save under a
    // new name gives it that name.
    LineStore* document = nullptr;
};

// Writes lines to target. With makeBackup and an existing target, the .BAK
// (MakeBackupName) is first replaced by a complete copy of the old bytes; if
// that fails nothing is saved and the result names the backup file. Sets the
// global load status to the result's status.
SaveResult SaveLines(const std::string& target, LineSource& lines, const SaveOptions& options);

} // namespace tarquel
