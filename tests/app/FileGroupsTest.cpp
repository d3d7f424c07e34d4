#include "app/FileGroups.h"
#include "fakes/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

using Names = std::vector<std::string>;

TEST(FileGroups, OkInDefineModeChoosesAppendsOrAsks) {
    ScriptedMessages boxes;
    ScopedMessages scope(boxes);
    Names names{"Projekt", "Briefe"};
    EXPECT_EQ(ChooseGroupName(names, " \t "), -1); // blanks only count as empty
    EXPECT_EQ(ChooseGroupName(names, "Neu"), 2);
    EXPECT_EQ(names, (Names{"Projekt", "Briefe", "Neu"}));
    EXPECT_TRUE(boxes.shown.empty());

    // Another letter case asks for replacement, naming the existing group.
    boxes.Answer({MessageAnswer::No, MessageAnswer::Yes});
    EXPECT_EQ(ChooseGroupName(names, "BRIEFE"), std::nullopt);
    EXPECT_EQ(boxes.Last().text, "Soll die Dateigruppe\nBriefe\ntatsächlich ersetzt werden?");
    EXPECT_EQ(boxes.Last().caption, "Tarquel: Dateigruppen");
    EXPECT_EQ(boxes.Last().buttons, MessageButtons::YesNo);
    EXPECT_EQ(ChooseGroupName(names, "briefe"), 1);
    EXPECT_EQ(names.size(), 3u);

    Names full;
    for (int n = 0; n < 26; ++n) full.push_back("G" + std::to_string(n));
    boxes.Answer({MessageAnswer::Ok});
    EXPECT_EQ(ChooseGroupName(full, "Zuviel"), -1);
    EXPECT_EQ(boxes.Last().text, "Es können keine weiteren\nDateigruppen angelegt werden!");
    EXPECT_EQ(full.size(), 26u);
    EXPECT_EQ(boxes.unexpected, 0);
}

TEST(FileGroups, DefinitionAppliesDeletionsAndReplacesOrAppends) {
    std::vector<FileGroup> groups{{"A", {"/a"}}, {"B", {"/b"}}, {"C", {"/c"}}};
    // "B" deleted in the dialog, "a" chosen again in another case: replaced.
    ApplyGroupDefinition(groups, {"A", "C"}, 0, {"/x", "/y"});
    EXPECT_EQ(groups, (std::vector<FileGroup>{{"A", {"/x", "/y"}}, {"C", {"/c"}}}));

    // A new name at the end is appended, with at most 26 files.
    std::vector<std::string> thirty;
    for (int n = 0; n < 30; ++n) thirty.push_back("/f" + std::to_string(n));
    ApplyGroupDefinition(groups, {"A", "C", "Neu"}, 2, thirty);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[2].files.size(), 26u);
    EXPECT_EQ(groups[2].files.back(), "/f25");

    // Deleting and confirming with an empty name only deletes; an empty
    // working list removes everything.
    ApplyGroupDefinition(groups, {"Neu"}, -1, {"/x"});
    EXPECT_EQ(GroupNames(groups), (Names{"Neu"}));
    ApplyGroupDefinition(groups, {}, -1, {});
    EXPECT_TRUE(groups.empty());

    // No group without files.
    ApplyGroupDefinition(groups, {"Leer"}, 0, {});
    EXPECT_TRUE(groups.empty());
}

} // namespace
} // namespace tarquel
