/*
 * Checks what dropping files on the program leads to. PlanDrop filters the dropped paths and
 * decides from the keys, the active window kind and the single-window mode whether to insert, open
 * or do nothing. It returns a plan that the test compares field by field, with nothing opened. The
 * paths are created in a temporary folder first, because telling a folder from a file needs real
 * entries on disk.
 */
#include "app/DropPlan.h"

#include "base/WindowKind.h"
#include "fakes/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarquel {
namespace {

TEST(DropPlan, InsertOpenOrNothingByKeysActiveKindAndMode) {
    test::TempDir dir;
    const std::string a = dir / "a.txt", b = dir / "b.txt", folder = dir / "sub";
    test::WriteAll(a, "a");
    test::WriteAll(b, "b");
    std::filesystem::create_directory(folder);
    using A = DropPlan::Action;
    // Nothing does not imply an empty list: the rows with Shift over a hex window or over no
    // window still expect the file in files, so action has to be looked at first. Two files end
    // single-window mode only when they are opened; the inserting row keeps it, as no new window
    // is needed.
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        bool shift, control;
        int activeKind;
        bool singleWindow;
        A action;
        std::vector<std::string> files;
        bool endSingleWindow, asHex;
    } cases[] = {
        {"folders and empty names are left out",
         {folder, "", a},
         false,
         false,
         KindNone,
         false,
         A::Open,
         {a},
         false,
         false},
        {"only folders: nothing",
         {folder},
         true,
         false,
         KindText,
         false,
         A::Nothing,
         {},
         false,
         false},
        {"Ctrl opens in the hex editor",
         {a},
         false,
         true,
         KindText,
         false,
         A::Open,
         {a},
         false,
         true},
        {"Shift inserts into the text window",
         {a, b},
         true,
         false,
         KindText,
         true,
         A::InsertIntoActive,
         {a, b},
         false,
         false},
        {"Shift over a hex window does nothing",
         {a},
         true,
         false,
         KindHex,
         false,
         A::Nothing,
         {a},
         false,
         false},
        {"Shift without a window does nothing",
         {a},
         true,
         false,
         KindNone,
         false,
         A::Nothing,
         {a},
         false,
         false},
        {"one file keeps single-window mode",
         {a},
         false,
         false,
         KindText,
         true,
         A::Open,
         {a},
         false,
         false},
        {"two files end single-window mode",
         {a, b},
         false,
         false,
         KindText,
         true,
         A::Open,
         {a, b},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is false in all rows, so its effect is not covered here.
        DropPlan plan = PlanDrop(c.paths, c.shift, c.control, c.activeKind, c.singleWindow, false);
        EXPECT_EQ(plan.action, c.action);
        EXPECT_EQ(plan.files, c.files);
        EXPECT_EQ(plan.endSingleWindow, c.endSingleWindow);
        EXPECT_EQ(plan.asHex, c.asHex);
    }
}

} // namespace
} // namespace tarquel
