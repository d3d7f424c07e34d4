/*
 * Checks a table of file names against pattern lists and compares the verdict of
 * MatchesFilePattern with the expected one. A row that fails names its file and pattern, and the
 * loop goes on with the next.
 */
#include "fs/FilePattern.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

struct PatternCase {
    const char* name;
    const char* patterns;
    bool matches;
};

TEST(FilePatternTest, MatchesWindowsStylePatterns) {
    // The row with the long run of "a" has six stars and can never match, because the name ends in
    // "b": a matcher that tried each way of sharing out the letters would take very long there.
    const PatternCase cases[] = {
        {"readme", "*.*", true}, // no dot still matches *.*
        {"brief.txt", "*.*", true},
        {".profile", "*.*", true},
        {"BRIEF.TXT", "*.txt", true}, // case-insensitive
        {"brief.txt", "*.TXT", true},
        {"brief.txt.bak", "*.txt", false},
        {"brief.txt", "*.doc; *.txt ", true}, // several, blanks ignored
        {"brief.txt", "*.doc;;", false},
        {"brief.txt", "", false},
        {"brief.txt", " ; ", false},
        {"a.c", "?.c", true},
        {"ab.c", "?.c", false},
        {"makefile", "make*", true},
        {"makefile", "*.", true}, // "*." = no extension
        {"make.am", "*.", false},
        {"notes", "notes.*", true}, // extension may be missing
        {"notes.txt", "notes.*", true},
        {"notesx", "notes.*", false},
        {"aXbXc", "*b*c", true},
        {"aaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*c", false},
        {"GRÜSSE.txt", "grüsse.*", false}, // bytes above 127 are not folded
        {"Grüße.txt", "Grüße.*", true},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(MatchesFilePattern(c.name, c.patterns), c.matches)
            << c.name << " vs " << c.patterns;
}

} // namespace
} // namespace tarquel
