/*
 * Checks the list of recently used folders and its way through the settings. Remember puts a
 * folder in front, removes its older entry and cuts the list at nine. Loading fills the picker
 * state from the settings and storing writes it back, with a flag that tells whether the filters
 * need writing.
 */
#include "dialogs/RecentDirectories.h"
#include "dialogs/FilePickerState.h"

#include "fs/FileSystemLayer.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(RecentDirectories, KeepsNineNewestFirstWithoutDuplicates) {
    RecentDirectories dirs;
    // Ten folders go in, /d0 to /d9, so the oldest, /d0, falls out and /d1 ends the list.
    for (int i = 0; i < 10; ++i) dirs.Remember("/d" + std::to_string(i));
    ASSERT_EQ(dirs.Entries().size(), 9u);
    EXPECT_EQ(dirs.Entries().front(), "/d9");
    EXPECT_EQ(dirs.Entries().back(), "/d1");

    dirs.Remember("/d5"); // the same directory moves to the front
    ASSERT_EQ(dirs.Entries().size(), 9u);
    EXPECT_EQ(dirs.Entries()[0], "/d5");
    EXPECT_EQ(dirs.Entries()[1], "/d9");
    EXPECT_EQ(std::count(dirs.Entries().begin(), dirs.Entries().end(), "/d5"), 1);
}

TEST(RecentDirectories, KeepsCaseAndCutsTheStoredList) {
    // With long names another case is another folder; the short-name mode
    // does not tell them apart.
    RecentDirectories dirs;
    dirs.Remember("/home/änna");
    dirs.Remember("/Home/ÄNNA");
    EXPECT_EQ(dirs.Entries(), (std::vector<std::string>{"/Home/ÄNNA", "/home/änna"}));
    // A global switch, turned back right after the call so that later tests see long names again.
    // The one call merges both spellings, "Ä" and "ä" included.
    longNames = false;
    dirs.Remember("/home/änna");
    longNames = true;
    EXPECT_EQ(dirs.Entries(), (std::vector<std::string>{"/home/änna"}));

    std::vector<std::string> stored = {"/a", "",   "/b", "/c", "/d", "/e",
                                       "/f", "/g", "/h", "/i", "/j"};
    // The empty entry is dropped before the cut: ten names remain, and only /j is lost.
    RecentDirectories loaded(stored);
    ASSERT_EQ(loaded.Entries().size(), 9u);
    EXPECT_EQ(loaded.Entries()[1], "/b");
    EXPECT_EQ(loaded.Entries().back(), "/i");
}

TEST(RecentDirectories, PickerStateRoundTripsThroughTheSettings) {
    Settings settings;
    settings.recentDirectories = {"/a", "/b"};
    FilePickerState state;
    LoadPickerSettings(state, settings);
    EXPECT_EQ(state.filters, DefaultFileFilters()); // no stored filters
    state.recentDirs.Remember("/b");
    StorePickerSettings(state, settings);
    EXPECT_EQ(settings.recentDirectories, (std::vector<std::string>{"/b", "/a"}));
    EXPECT_FALSE(settings.fileFiltersChanged); // unchanged filters are not rewritten

    state.filters = {};
    // An empty list alone would look like one never stored, which loads the defaults; the flag
    // gets the deletion written.
    state.filtersChanged = true; // the user deleted every filter
    StorePickerSettings(state, settings);
    EXPECT_TRUE(settings.fileFiltersChanged);
    EXPECT_TRUE(settings.fileFilters.empty());
}

} // namespace
} // namespace tarquel
