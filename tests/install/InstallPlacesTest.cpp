/*
 * Checks the string rules the installer is built on: where a list entry is installed and read
 * from, how a typed folder is tidied, and how text is quoted for desktop files and menus. The
 * tests compare exact results and need no installation. The last one writes generated entries to a
 * temporary folder and passes them to an external validator, so it is skipped where that tool is
 * absent.
 */
#include "install/InstallPlaces.h"
#include "base/MarkupText.h"
#include "install/DesktopMenu.h"
#include "install/InstallStrings.h"

#include "fakes/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarquel {
namespace {

TEST(InstallPlaces, ResolveEntry) {
    // The arguments are the target, the settings folder and the distribution, in that order.
    // WINDOWS/ leads to the second and SYSTEM/ to lib below the first; no case resolves into the
    // third.
    InstallPlaces places = MakePlaces("/opt/tarqul", "/home/anna/.config/tarqul", "/media/dist");
    struct Case {
        const char* entry;
        const char* target;
    } cases[] = {
        {"INSTDIR/tarqul", "/opt/tarqul/tarqul"},
        {"INSTDIR/doc/LIESMICH.TXT", "/opt/tarqul/doc/LIESMICH.TXT"},
        {"WINDOWS/TARQUL.INI", "/home/anna/.config/tarqul/TARQUL.INI"},
        {"SYSTEM/libx.so", "/opt/tarqul/lib/libx.so"},
        {"instdir/tarqul", "/opt/tarqul/instdir/tarqul"}, // the prefix is compared with case
        {"tarqul.png", "/opt/tarqul/tarqul.png"},
        {"/tarqul.png", "/opt/tarqul/tarqul.png"},
        {"x/INSTDIR/y", "/opt/tarqul/x/INSTDIR/y"}, // the prefix must start the entry
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveEntry(c.entry, places), c.target) << c.entry;
    // The distribution is flat: the source is found by file name alone, so the doc folder of the
    // target path is dropped.
    EXPECT_EQ(SourceOf("/opt/tarqul/doc/LIESMICH.TXT", "/media/dist"), "/media/dist/LIESMICH.TXT");
    EXPECT_EQ(SourceOf("/opt/tarqul/tarqul", "/"), "/tarqul");
}

TEST(InstallPlaces, FoldersAndTargets) {
    EXPECT_EQ(FolderOf("/media/dist/tarqul-install"), "/media/dist");
    EXPECT_EQ(FolderOf("/tarqul-install"), "/");
    EXPECT_EQ(FolderOf("tarqul-install"), ".");
    // Outer blanks and the closing slash go, but a lone "/" must survive, since stripping it would
    // turn the root into an empty target.
    EXPECT_EQ(NormaliseTarget("  /opt/Tarqul/  ", "/home/a"), "/opt/Tarqul"); // case kept
    EXPECT_EQ(NormaliseTarget("~/x", "/home/a"), "/home/a/x");
    EXPECT_EQ(NormaliseTarget("/", "/home/a"), "/");
    EXPECT_EQ(NormaliseTarget("   ", "/home/a"), "");
    EXPECT_EQ(ProposedTarget(false, "/home/a"), "/home/a/.local/opt/tarqul");
    EXPECT_EQ(ProposedTarget(true, "/root"), "/opt/tarqul");
    EXPECT_EQ(SettingsFolder("/cfg", "/home/a"), "/cfg/tarqul");
    EXPECT_EQ(SettingsFolder("", "/home/a"), "/home/a/.config/tarqul");
    // A relative configuration folder counts as unset, so the result falls back to .config below
    // the home folder.
    EXPECT_EQ(SettingsFolder("relative", "/home/a"), "/home/a/.config/tarqul");
}

TEST(InstallStrings, CountsAndItems) {
    EXPECT_EQ(ParseCount("5"), 5);
    EXPECT_EQ(ParseCount(""), 0);
    EXPECT_EQ(ParseCount("x5"), 0);
    EXPECT_EQ(ParseCount("5x"), 0);
    EXPECT_EQ(ParseCount("-1"), 0);
    // All digits, yet refused: a count that is too large gives 0, just as malformed text does.
    EXPECT_EQ(ParseCount("99999"), 0);
    // The stated count and the parsed list are separate strings, so adding a file to one of them
    // alone fails here.
    EXPECT_EQ(static_cast<int>(InstallFileEntries().size()), InstallCount(InstallFileCount));
    ProgramItem item = SplitProgramItem("INSTDIR/tarqul|Tarquel");
    EXPECT_EQ(item.commandLine, "INSTDIR/tarqul");
    EXPECT_EQ(item.name, "Tarquel");
    ASSERT_EQ(InstallProgramItems().size(), 1u);
}

TEST(DesktopMenu, ExecQuoting) {
    EXPECT_EQ(QuoteExecArgument("/opt/tarqul/tarqul"), "/opt/tarqul/tarqul");
    EXPECT_EQ(QuoteExecArgument("/home/a b/tarqul"), "\"/home/a b/tarqul\"");
    // Without the C++ escapes the result is "/x/\$HOME\"\`\\" including its outer quotes: each of
    // the four special characters gets a backslash.
    EXPECT_EQ(QuoteExecArgument("/x/$HOME\"`\\"), "\"/x/\\$HOME\\\"\\`\\\\\"");
    // A percent sign starts a field code in an Exec line, so it is doubled; it does not call for
    // quotes by itself.
    EXPECT_EQ(QuoteExecArgument("/x/100%"), "/x/100%%");
    EXPECT_EQ(EscapeDesktopValue("a\\b\nc"), "a\\\\b\\nc");
}

TEST(DesktopMenu, CategoriesFoundInMenus) {
    std::vector<std::string> menus = {"<Include><Category>Development</Category></Include>",
                                      "<Category>Utility</Category><Category>X-Own</Category>"};
    EXPECT_EQ(CategoriesInMenus(menus), (std::vector<std::string>{"Development", "Utility"}));
    EXPECT_TRUE(CategoriesInMenus({}).empty());
    // The blank and the slash both become hyphens, which keeps the stem a single file name.
    EXPECT_EQ(GroupFileStem("Meine Gruppe/1"), "tarqul-Meine-Gruppe-1");
    EXPECT_EQ(EscapeMarkup("A&B<C>\""), "A&amp;B&lt;C&gt;&quot;");
}

// The written files pass the desktop-file validator when it is installed.
TEST(DesktopMenu, FilesValidate) {
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    test::TempDir dir;
    // The blank in the path forces the quoted form of Exec. The category is empty at first and set
    // later, so the validator sees both variants.
    DesktopEntryInfo info{"Tarquel", "/home/a b/opt/tarqul/tarqul",
                          "/home/a b/opt/tarqul/tarqul.png", ""};
    test::WriteAll(dir.path / "tarqul.desktop", DesktopEntryText(info));
    test::WriteAll(dir.path / "tarqul-G.directory", DirectoryEntryText("Meine Gruppe", info.icon));
    info.category = "Development";
    test::WriteAll(dir.path / "other.desktop", DesktopEntryText(info));
    for (const char* name : {"tarqul.desktop", "tarqul-G.directory", "other.desktop"}) {
        std::string command = "desktop-file-validate '" + (dir.path / name).string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
    }
}

} // namespace
} // namespace tarquel
