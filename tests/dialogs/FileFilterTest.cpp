#include "dialogs/FileFilter.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(FileFilter, PatternValidity) {
    struct Case {
        const char* pattern;
        bool valid;
    } cases[] = {
        {"*.txt", true},
        {"*.txt;*.ini", true},
        {"*.htm,*.html", false}, // html has four characters
        {".txt", false},         // dot first
        {"readme", false},       // no dot
        {"txt.*", true},
        {"*.*", true},
        {"a.b.c", false},       // two dots
        {"abcdefghi.t", false}, // nine characters before the dot
        {"abcdefgh.t", true},
        {"ä?ß.Ö~", true},
        {"a@b.txt", false}, // "@" could not be stored
        {"*.t x", false},   // blank
        {"*.c;", false},    // empty part
        {"", false},
        {"brief/*.txt", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidFilterPattern(c.pattern), c.valid) << c.pattern;
}

TEST(FileFilter, NormalisingAndSplitting) {
    EXPECT_EQ(NormaliseFilterPattern("  *.TXT,*.ÄÖ"), "*.txt;*.äö");
    EXPECT_EQ(DefaultFileFilters(), (FileFilterList{{"Alle Dateien", "*.*"}}));
    EXPECT_EQ(SplitPatternList(" *.txt ;; *.ini,*.c "),
              (std::vector<std::string>{"*.txt", "*.ini", "*.c"}));
}

} // namespace
} // namespace tarquel
