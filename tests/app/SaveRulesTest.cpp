/*
 * Checks the route a save takes and the name the save dialog starts with. A file with a path is
 * saved in place, or under a chosen name if read-only; "unbenannt" and grep results need a name in
 * either state. Saving a block changes the initial name to "*.*" but not the route.
 */
#include "app/SaveRules.h"

#include "base/WindowKind.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(SaveRules, RouteAndInitialNamePerKindTitleAndState) {
    struct Case {
        int kind;
        std::string title;
        bool readOnly, blockOnly;
        SaveRoute route;
        std::string initialName;
    } cases[] = {
        {KindText, "/d/a.txt", false, false, SaveRoute::InPlace, "/d/a.txt"},
        {KindHex, "/d/a.bin", false, false, SaveRoute::InPlace, "/d/a.bin"},
        {KindText, "/d/a.txt", true, false, SaveRoute::ReadOnlyChooseName, "/d/a.txt"},
        {KindText, "unbenannt", false, false, SaveRoute::ChooseName, "*.*"},
        {KindText, "unbenannt", true, false, SaveRoute::ChooseName, "*.*"},
        {KindGrep, "/d/Suche", true, false, SaveRoute::ChooseName, "*.*"},
        {KindText, "/d/a.txt", false, true, SaveRoute::InPlace, "*.*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(RouteSave(c.kind, c.title, c.readOnly), c.route);
        EXPECT_EQ(SaveAsInitialName(c.kind, c.title, c.blockOnly), c.initialName);
    }
}

} // namespace
} // namespace tarquel
