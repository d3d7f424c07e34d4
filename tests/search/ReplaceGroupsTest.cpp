/*
 * Checks how groups of replace pairs are edited in memory and how they survive being stored in a
 * profile. Each group goes to a lettered section of its own, with the search texts joined by |
 * under one key and the replacements under another. Loading matches the two lists by position, so
 * a missing piece costs the term while an empty one is a valid replacement. A flag on the list
 * tells edited lists from freshly loaded or copied ones.
 */
#include "search/ReplaceGroups.h"
#include "settings/Profile.h"

#include <gtest/gtest.h>

using namespace tarquel;

namespace {
// Goes through the serialised text and a second profile, so the written syntax is tested as well.
// The caller's profile stays filled for a look at the raw keys.
ReplaceGroupList RoundTrip(const ReplaceGroupList& list, Profile& profile) {
    SaveReplaceGroups(profile, list);
    Profile reread;
    reread.Parse(profile.Serialise());
    ReplaceGroupList back;
    EXPECT_TRUE(LoadReplaceGroups(reread, back));
    return back;
}
} // namespace

TEST(ReplaceGroups, StoredFormEscapesSeparatorsAndReadsBackExactly) {
    ReplaceGroupList list;
    ASSERT_TRUE(list.InsertGroup(0, "Umlaute; \"quoted\" "));
    ASSERT_TRUE(list.InsertEntry(0, 0, "a|b", "x"));
    ASSERT_TRUE(list.InsertEntry(0, 1, "c", ""));
    ASSERT_TRUE(list.InsertEntry(0, 2, " back\\slash ", "\xE4\xF6\xFC;\""));
    ASSERT_TRUE(list.SetGroupOption(0, BoxMatchCase, true));
    ASSERT_TRUE(list.SetGroupOption(0, BoxRegularExpressions, true));
    ASSERT_TRUE(list.InsertGroup(1, "nur leer"));
    ASSERT_TRUE(list.InsertEntry(1, 0, "weg", ""));
    Profile profile;
    ReplaceGroupList back = RoundTrip(list, profile);
    // The | inside the first term and the backslash in the third are escaped; a bare | separates
    // terms.
    EXPECT_EQ(profile.Get("MultReplA", "SRCH").value_or(""), "a\\|b|c| back\\\\slash ");
    // The empty middle piece belongs to "c". If it were left out, the third replacement would
    // slide to the second term.
    EXPECT_EQ(profile.Get("MultReplA", "REPL").value_or(""), "x||\xE4\xF6\xFC;\"");
    // 260 is 4 for match case plus 256 for regular expressions.
    EXPECT_EQ(profile.Get("MultReplA", "OPTS").value_or(""), "260");
    ASSERT_EQ(back.Count(), 2u);
    for (size_t g = 0; g < 2; ++g) {
        EXPECT_EQ(back.groups[g].groupName, list.groups[g].groupName);
        EXPECT_EQ(back.groups[g].entries, list.groups[g].entries);
        EXPECT_EQ(back.groups[g].groupOptions.StoredOptions(),
                  list.groups[g].groupOptions.StoredOptions());
    }
    EXPECT_FALSE(back.groupsChanged);
}

TEST(ReplaceGroups, LoadingDropsTermsWithoutReplacementPieceAndClosesGaps) {
    Profile profile;
    // Sections A and C are absent and E has an empty name, so B and D load as groups 0 and 1.
    profile.Parse("[MultReplB]\nNAME=zwei\nSRCH=a|b|c\nREPL=x|y\n"
                  "[MultReplD]\nNAME=vier\nSRCH=q\nREPL=r\nOPTS=8\n"
                  "[MultReplE]\nNAME=\nSRCH=q\nREPL=r\n");
    ReplaceGroupList list;
    ASSERT_TRUE(LoadReplaceGroups(profile, list));
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.groups[0].entries, (std::vector<ReplaceEntry>{{"a", "x"}, {"b", "y"}}));
    EXPECT_TRUE(list.groups[1].groupOptions.wholeWords);
    // Deleting the first of three stores the rest under A and B and removes C.
    ReplaceGroupList three;
    for (size_t i = 0; i < 3; ++i) {
        three.InsertGroup(i, std::string(1, static_cast<char>('p' + i)));
        three.InsertEntry(i, 0, "s", "t");
    }
    Profile stored;
    SaveReplaceGroups(stored, three);
    three.DeleteGroup(0);
    // Saves into the same profile again. If C were left standing, "r" would load twice, from B and
    // from C.
    SaveReplaceGroups(stored, three);
    EXPECT_EQ(stored.Get("MultReplA", "NAME").value_or(""), "q");
    EXPECT_EQ(stored.Get("MultReplB", "NAME").value_or(""), "r");
    EXPECT_FALSE(stored.HasSection("MultReplC"));
}

TEST(ReplaceGroups, EditingRefusesEmptyNamesAndTerms) {
    ReplaceGroupList list;
    EXPECT_FALSE(list.InsertGroup(0, ""));
    EXPECT_FALSE(list.InsertGroup(0, std::string(41, 'n')));
    // The list is still empty, so a group at position 1 would leave a gap.
    EXPECT_FALSE(list.InsertGroup(1, "x"));
    ASSERT_TRUE(list.InsertGroup(0, "g"));
    EXPECT_FALSE(list.InsertEntry(0, 0, "", "r"));
    ASSERT_TRUE(list.InsertEntry(0, 0, "s", "r"));
    EXPECT_FALSE(list.SetEntrySearch(0, 0, ""));
    EXPECT_FALSE(list.RenameGroup(0, ""));
    EXPECT_FALSE(list.SetGroupOption(0, 252, true));
    ReplaceGroupList copy = list.Copy();
    EXPECT_FALSE(copy.groupsChanged);
    EXPECT_TRUE(list.groupsChanged);
}
