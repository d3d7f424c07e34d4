/*
 * Exercises the list behind the file type dialog: each filter is a line, an empty line follows the
 * last, and Add, Replace and Delete act at the selected line. Input is normalised, checked and
 * compared with the other lines before the list changes. A refusal comes back as a
 * FilterEditError, and showing it is a separate step through ReportFilterError.
 */
#include "dialogs/FilterListEditor.h"
#include "fakes/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// The patterns are all different, "*.t0", "*.t1" and so on, so no two filters collide as
// duplicates.
FileFilterList Filters(int count) {
    FileFilterList list;
    for (int i = 0; i < count; ++i)
        list.push_back({"Typ " + std::to_string(i), "*.t" + std::to_string(i)});
    return list;
}

TEST(FilterListEditor, ListsFiltersWithAnEmptyLineSelected) {
    FilterListEditor editor({{"Texte", "*.txt"}, {std::string(50, 'd'), "*.c"}});
    ASSERT_EQ(editor.LineCount(), 3u);
    EXPECT_EQ(editor.LineText(0), "Texte\t*.txt");
    // The line shows at most 40 characters of the description: of fifty, forty remain before the
    // tab.
    EXPECT_EQ(editor.LineText(1), std::string(40, 'd') + "\t*.c");
    EXPECT_EQ(editor.LineText(2), "");
    EXPECT_EQ(editor.Selected(), 2);
    EXPECT_FALSE(editor.CanReplaceOrDelete());
    editor.Select(0);
    EXPECT_TRUE(editor.CanReplaceOrDelete());
}

TEST(FilterListEditor, AddNormalisesAndInsertsBeforeSelection) {
    FilterListEditor editor(FileFilterList{{"Texte", "*.txt"}});
    EXPECT_EQ(editor.Add("  Quellen", "  *.C,*.H"), FilterEditError::None);
    // The empty line was selected at 1; the new filter takes that place, stays selected and pushes
    // the empty line to 2.
    EXPECT_EQ(editor.Selected(), 1);
    EXPECT_EQ(editor.Line(1), (FileFilter{"Quellen", "*.c;*.h"}));
    editor.Select(0);
    EXPECT_EQ(editor.Add("", "*.ini"), FilterEditError::None); // pattern as description
    EXPECT_EQ(editor.Line(0), (FileFilter{"*.ini", "*.ini"}));
    editor.Select(-1);
    EXPECT_EQ(editor.Add("Erste", "*.a"), FilterEditError::None); // none selected: at the top
    EXPECT_EQ(
        editor.Result(),
        (FileFilterList{
            {"Erste", "*.a"}, {"*.ini", "*.ini"}, {"Texte", "*.txt"}, {"Quellen", "*.c;*.h"}}));
    EXPECT_TRUE(editor.Changed());
}

TEST(FilterListEditor, RefusesInvalidAndExistingPatterns) {
    FilterListEditor editor({{"Texte", "*.txt"}, {"Web", "*.htm"}});
    // One bad part refuses the whole list: "*.htm" would pass, but "html" has four characters.
    EXPECT_EQ(editor.Add("Web", "*.htm,*.html"), FilterEditError::Invalid);
    // The comparison uses the normalised pattern, so capitals do not make it a new one.
    EXPECT_EQ(editor.Add("X", "*.TXT"), FilterEditError::Exists);
    EXPECT_EQ(editor.Add("X", ""), FilterEditError::Invalid);
    // The description may not hold "@" either, even with a valid pattern.
    EXPECT_EQ(editor.Add("a@b", "*.ab"), FilterEditError::Invalid);
    // Replacing a line with its own pattern is fine; with another line's not.
    editor.Select(0);
    EXPECT_EQ(editor.Replace("Texte neu", "*.Txt"), FilterEditError::None);
    EXPECT_EQ(editor.Replace("Texte", "*.htm"), FilterEditError::Exists);
    EXPECT_EQ(editor.Result(), (FileFilterList{{"Texte neu", "*.txt"}, {"Web", "*.htm"}}));

    ScriptedMessages boxes;
    ScopedMessages scope(boxes);
    ReportFilterError(FilterEditError::Invalid);
    ReportFilterError(FilterEditError::Exists);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].caption, "Tarquel: Dateifilter");
    EXPECT_EQ(boxes.shown[0].text, "Der Dateifilter ist nicht korrekt!");
    EXPECT_EQ(boxes.shown[1].text, "Der Dateifilter existiert bereits!");
    EXPECT_EQ(boxes.shown[1].icon, MessageIcon::Exclamation);
}

TEST(FilterListEditor, NineFiltersDisableAddUntilOneIsDeleted) {
    FilterListEditor editor(Filters(8));
    EXPECT_TRUE(editor.CanAdd());
    EXPECT_EQ(editor.Add("Neun", "*.neu"), FilterEditError::None);
    EXPECT_FALSE(editor.CanAdd());
    // Nine filters and the empty line, which stays even when nothing more can be added.
    EXPECT_EQ(editor.LineCount(), 10u);
    editor.Select(3);
    EXPECT_TRUE(editor.Delete());
    EXPECT_TRUE(editor.CanAdd());
    EXPECT_EQ(editor.Selected(), 3); // the line now at that place
    EXPECT_EQ(editor.Line(3).pattern, "*.t4");
    // The empty line cannot be deleted; deleting everything leaves no filters.
    FilterListEditor one(Filters(1));
    // A new editor has its empty line selected, so Delete has nothing to remove until a filter is
    // chosen.
    EXPECT_FALSE(one.Delete());
    one.Select(0);
    EXPECT_TRUE(one.Delete());
    EXPECT_TRUE(one.Result().empty());
    EXPECT_EQ(one.LineCount(), 1u);
}

} // namespace
} // namespace tarquel
