#include "app/ProgramListEditor.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

ExternalProgram P(const std::string& menu, const std::string& program = "/bin/true") {
    return ExternalProgram{menu, program, "", "", false};
}

std::vector<std::string> Menus(const ProgramListEditor& e) {
    std::vector<std::string> out;
    for (const ExternalProgram& p : e.Programs()) out.push_back(p.menuText);
    return out;
}

TEST(ProgramListEditor, AddsBeforeTheSelectionUpToNinePrograms) {
    ProgramListEditor e({P("Eins")});
    EXPECT_EQ(e.Items(), (std::vector<std::string>{"Eins", "\t"}));
    EXPECT_EQ(e.Selected(), 1); // the extra item
    EXPECT_FALSE(e.SelectedIsProgram());
    EXPECT_EQ(e.Shown(), ExternalProgram{});

    EXPECT_TRUE(e.Add(P("Zwei")));
    EXPECT_EQ(Menus(e), (std::vector<std::string>{"Eins", "Zwei"}));
    e.Select(0);
    EXPECT_TRUE(e.Add(P("Null")));
    EXPECT_EQ(Menus(e), (std::vector<std::string>{"Null", "Eins", "Zwei"}));
    EXPECT_EQ(e.Shown().menuText, "Eins"); // the selection stays on its item
    EXPECT_TRUE(e.Changed());

    for (int n = 3; n < 9; ++n) ASSERT_TRUE(e.Add(P("P" + std::to_string(n))));
    EXPECT_EQ(e.Programs().size(), 9u);
    EXPECT_FALSE(e.CanAdd());
    EXPECT_FALSE(e.Add(P("Zehn")));
    // Deleting one makes room again.
    e.Select(0);
    EXPECT_TRUE(e.Delete());
    EXPECT_TRUE(e.CanAdd());
    EXPECT_TRUE(e.Add(P("Zehn")));
}

TEST(ProgramListEditor, RefusesEmptyDuplicateAndUnstorableEntries) {
    ProgramListEditor e({P("Editor")});
    const ExternalProgram refused[] = {
        P(""),
        P("Neu", ""),
        P("EDITOR"),
        P("editor"),
        P("a;b"),
        P("Neu", "/bin/a;b"),
        ExternalProgram{"Neu", "/bin/x", "", "/tmp;x", false},
    };
    for (const ExternalProgram& p : refused) EXPECT_FALSE(e.Add(p)) << p.menuText;
    EXPECT_EQ(Menus(e), (std::vector<std::string>{"Editor"}));
    EXPECT_FALSE(e.Changed());
    // A ";" in the arguments is escaped in the settings file, so it is fine.
    EXPECT_TRUE(e.Add(ExternalProgram{"Neu", "/bin/x", "-a;b", "", false}));
}

TEST(ProgramListEditor, ReplacesInPlaceDeletesAndMoves) {
    ProgramListEditor e({P("A"), P("B"), P("C")});
    EXPECT_FALSE(e.Replace(P("X"))); // the extra item is selected
    e.Select(1);
    // Its own menu text in another case is no duplicate; another's is.
    EXPECT_TRUE(e.Replace(ExternalProgram{"b", "/bin/b", "%1", "/tmp", true}));
    EXPECT_EQ(e.Programs()[1], (ExternalProgram{"b", "/bin/b", "%1", "/tmp", true}));
    EXPECT_FALSE(e.Replace(P("a")));
    EXPECT_EQ(e.Selected(), 1);

    EXPECT_TRUE(e.Move(-1));
    EXPECT_EQ(Menus(e), (std::vector<std::string>{"b", "A", "C"}));
    EXPECT_EQ(e.Selected(), 0);
    EXPECT_FALSE(e.Move(-1));
    e.Select(2);
    EXPECT_FALSE(e.Move(1)); // the extra item stays last

    EXPECT_TRUE(e.Delete());
    EXPECT_EQ(Menus(e), (std::vector<std::string>{"b", "A"}));
    EXPECT_EQ(e.Selected(), 2); // now the extra item
    EXPECT_FALSE(e.Delete());
}

} // namespace
} // namespace tarquel
