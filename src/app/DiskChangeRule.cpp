/*
 * Checks run by precedence: a missing file settles the answer before changed is read, and unsaved
 * edits outrank reloadSilently.
 */
#include "app/DiskChangeRule.h"

namespace tarquel {

DiskChangeAction DecideDiskChange(const DiskChangeFacts& f) {
    if (!f.exists)
        return f.deletedReported ? DiskChangeAction::None : DiskChangeAction::ReportDeleted;
    if (!f.changed || f.alreadyAsked) return DiskChangeAction::None;
    if (f.modified) return DiskChangeAction::AskLosingChanges;
    return f.reloadSilently ? DiskChangeAction::Reload : DiskChangeAction::Ask;
}

} // namespace tarquel
