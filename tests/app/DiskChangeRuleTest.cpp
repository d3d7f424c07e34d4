/*
 * Checks DecideDiskChange, which turns a set of facts about an open file into the one action to
 * take, against a table of cases.
 */
#include "app/DiskChangeRule.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(DiskChangeRule, AsksOrReloadsOnceAndNeverDropsUnsavedChangesUnasked) {
    // Designated initialisers leave the unnamed facts at their defaults, so each row spells out
    // just what differs. A changed default in DiskChangeFacts would shift the meaning of these
    // rows.
    struct Case {
        DiskChangeFacts facts;
        DiskChangeAction action;
    };
    const Case cases[] = {
        {{.changed = false}, DiskChangeAction::None}, // our own save, or a touch of nothing
        {{.changed = true}, DiskChangeAction::Ask},
        {{.changed = true, .reloadSilently = true}, DiskChangeAction::Reload},
        {{.changed = true, .modified = true}, DiskChangeAction::AskLosingChanges},
        {{.changed = true, .modified = true, .reloadSilently = true},
         DiskChangeAction::AskLosingChanges},
        {{.changed = true, .alreadyAsked = true}, DiskChangeAction::None},
        {{.exists = false}, DiskChangeAction::ReportDeleted},
        {{.exists = false, .modified = true}, DiskChangeAction::ReportDeleted},
        {{.exists = false, .deletedReported = true}, DiskChangeAction::None},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(DecideDiskChange(cases[i].facts), cases[i].action) << "case " << i;
}

} // namespace
} // namespace tarquel
