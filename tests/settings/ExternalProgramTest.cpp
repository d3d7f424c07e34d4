/*
 * Checks how a program entry becomes one settings line and is read back. ToSetting joins menu
 * text, program, arguments, directory and a 0/1 flag with semicolons; FromSetting splits such a
 * line or returns nothing if menu text or program is lacking. Its second argument turns on
 * lower-casing. The cases cover separators inside the arguments, short lines and over-long fields.
 */
#include "settings/ExternalProgram.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(ExternalProgram, ArgumentsWithBarsAndSemicolonsSurviveTheSettingsForm) {
    // A bar is the escape sign of the arguments field, so "|;" is stored as "|||;": the doubled
    // bar stands for "|", and the bar before the semicolon makes that a plain character. "ende|"
    // needs the doubling too, or its bar would swallow the separator behind it.
    const char* arguments[] = {"",   "%1", "a;b",   "a|b",       "||",
                               "|;", ";;", "ende|", "x ; y | z", "\"%1\" -o;a"};
    for (const char* args : arguments) {
        ExternalProgram p{"Menü", "/usr/bin/Prog", args, "/home/Ich", true};
        std::optional<ExternalProgram> back = ExternalProgram::FromSetting(p.ToSetting(), false);
        ASSERT_TRUE(back) << args;
        EXPECT_EQ(*back, p) << args << " -> " << p.ToSetting();
    }
    EXPECT_EQ((ExternalProgram{"M", "/p", "a|b;c", "/d", false}).ToSetting(), "M;/p;a||b|;c;/d;0");
}

TEST(ExternalProgram, ReadingDropsIncompleteValuesAndKeepsTheLimits) {
    EXPECT_FALSE(ExternalProgram::FromSetting("", false));
    EXPECT_FALSE(ExternalProgram::FromSetting("Nur Menü", false));
    EXPECT_FALSE(ExternalProgram::FromSetting(";/bin/x", false));
    EXPECT_FALSE(ExternalProgram::FromSetting("M;", false));

    struct Case {
        const char* value;
        ExternalProgram want;
    } cases[] = {
        {"M;/p", {"M", "/p", "", "", false}},
        {"M; /p; -a; /d; 1", {"M", "/p", "-a", "/d", true}}, // blanks after ";" skipped
        {"M;/p;a;d;0", {"M", "/p", "a", "d", false}},
        {"M;/p;a;d;x", {"M", "/p", "a", "d", true}},
        {"M;/p;a|", {"M", "/p", "a|", "", false}}, // a bar at the very end stays
    };
    for (const Case& c : cases) {
        std::optional<ExternalProgram> p = ExternalProgram::FromSetting(c.value, false);
        ASSERT_TRUE(p) << c.value;
        EXPECT_EQ(*p, c.want) << c.value;
    }

    // The directory starts at offset 50+1+301+1+150+1 = 504, so the 998 characters read hold 494
    // of its 701. That is still more than the 258 kept, while ";1" is cut off.
    std::string value = std::string(50, 'm') + ";/" + std::string(300, 'p') + ";" +
                        std::string(150, 'a') + ";/" + std::string(700, 'd') + ";1";
    std::optional<ExternalProgram> p = ExternalProgram::FromSetting(value, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->menuText.size(), 39u);
    EXPECT_EQ(p->program.size(), 258u);
    EXPECT_EQ(p->arguments.size(), 99u);
    EXPECT_EQ(p->directory.size(), 258u);
    // Only 998 characters are read: the flag lies beyond them.
    EXPECT_FALSE(p->askArguments);
    // A cut never splits a character.
    p = ExternalProgram::FromSetting(std::string(38, 'm') + "\xC3\xA4;/p", false);
    // 38 letters and the two-byte "ä" make 40 bytes. The limit of 39 falls inside the "ä", so it
    // is dropped whole.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->menuText, std::string(38, 'm'));
}

TEST(ExternalProgram, ShortNameModeLowersNamesButNotTheMenuText) {
    std::optional<ExternalProgram> p =
        ExternalProgram::FromSetting("Großes Menü;/USR/BIN/Prog;/P %1;/Home/X;1", true);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (ExternalProgram{"Großes Menü", "/usr/bin/prog", "/p %1", "/home/x", true}));
    p = ExternalProgram::FromSetting("M;/USR/BIN/Prog;/P %1;/Home/X;1", false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->program, "/USR/BIN/Prog");
}

} // namespace
} // namespace tarquel
