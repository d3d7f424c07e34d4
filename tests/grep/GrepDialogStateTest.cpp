/*
 * Checks the logic behind the search dialog without a window: directories are collected first,
 * then Start takes text, specifications and flags and writes them to the settings with the
 * histories brought up to date. Start refuses while no directory has been added.
 */
#include "grep/GrepDialogState.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(GrepDialogState, StartWritesHistoriesAndFlags) {
    GrepSettings settings;
    settings.textHistory = {"alt", "neu"};
    settings.specHistory = {"*.c"};
    GrepDialogState state(settings);
    EXPECT_FALSE(state.Start("x", "*.txt", settings, settings)); // no directory yet
    EXPECT_EQ(state.AddDirectory("/home/a"), 0u);
    EXPECT_EQ(state.AddDirectory("/home/b"), 1u);
    EXPECT_EQ(state.AddDirectory("/home/a"), 0u); // the same directory twice: one entry
    GrepSettings flags;
    flags.matchCase = true;
    flags.subdirectories = true;
    ASSERT_TRUE(state.Start("neu", "  *.txt", flags, settings));
    // "neu" was already in the history, so it moves to the front instead of appearing twice.
    EXPECT_EQ(settings.textHistory, (std::vector<std::string>{"neu", "alt"}));
    EXPECT_EQ(settings.searchText, "neu");
    // The blanks before the typed specification are trimmed before it is stored.
    EXPECT_EQ(settings.specHistory, (std::vector<std::string>{"*.txt", "*.c"}));
    EXPECT_EQ(settings.fileSpecs, "*.txt");
    EXPECT_EQ(settings.searchDirectories, (std::vector<std::string>{"/home/a", "/home/b"}));
    EXPECT_TRUE(settings.matchCase);
    EXPECT_TRUE(settings.subdirectories);
    EXPECT_FALSE(settings.wholeWords);
}

TEST(GrepDialogState, EmptyTextAndSpecifications) {
    GrepSettings settings;
    settings.textHistory = {"alt"};
    GrepDialogState state(settings);
    state.AddDirectory("/x");
    ASSERT_TRUE(state.Start("", "", settings, settings));
    // An empty text leaves the history as it was, while empty specifications become "*.*".
    EXPECT_EQ(settings.textHistory, (std::vector<std::string>{"alt"}));
    EXPECT_EQ(settings.searchText, "");
    EXPECT_EQ(settings.fileSpecs, "*.*");
    EXPECT_EQ(GrepDialogState::StartCaption(""), "Dateisuche &starten !");
    EXPECT_EQ(GrepDialogState::StartCaption("a"), "Textsuche &starten !");
}

TEST(GrepDialogState, HistoriesKeepTwentyEntries) {
    std::vector<std::string> history;
    // Of the 25 entries "24" down to "5" remain. "10" is among them, so putting it first moves it
    // and the size stays at 20.
    for (int i = 0; i < 25; ++i) PutFirst(history, std::to_string(i), 20);
    EXPECT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front(), "24");
    PutFirst(history, "10", 20);
    EXPECT_EQ(history.front(), "10");
    EXPECT_EQ(history.size(), 20u);
}

} // namespace
} // namespace tarquel
