/*
 * Runs the installer's steps on a temporary distribution and home folder and checks the files,
 * links, menu entries and message boxes that result. Prepare comes first and settles target, mode
 * and group or returns a refusal; Copy follows, then link and icons, program item, association
 * and, last, the record. Uninstall needs none of these calls on its own object, just the target
 * folder. Questions are answered by the ScriptedMessages that a ScopedMessages puts in place, so
 * the boxes shown tell which overwrites were asked about.
 */
#include "install/Installation.h"
#include "install/InstallStrings.h"

#include "fakes/ScriptedMessages.h"
#include "fakes/ScriptedProgress.h"
#include "fakes/TempFiles.h"
#include "fs/FaultInjectingFileSystem.h"
#include "install/SampleDistribution.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace tarquel {
namespace {

namespace fsys = std::filesystem;

// The references are bound to members of sample, so sample has to stay declared before them.
// GoogleTest builds a new fixture for each test, so no test sees the installation of another.
struct InstallFixture : ::testing::Test {
    test::SampleDistribution sample{"Utility"};
    std::string& dist = sample.dist;
    std::string& home = sample.home;
    std::map<std::string, std::string>& contents = sample.contents;
    InstallEnvironment Env() const { return sample.Env(); }
    std::string Target() const { return home + "/.local/opt/tarqul"; }

    // A whole installation into Target() as the dialog runs it, no box shown.
    void InstallEverything(InstallMode mode, const std::string& group) {
        ScriptedMessages messages;
        ScopedMessages scope(messages);
        Installation inst(Env());
        // A failing ASSERT returns from this helper alone; the calling test runs on with whatever
        // was installed up to there.
        ASSERT_EQ(inst.Prepare(Target(), mode, group), InstallRefusal::None);
        ScriptedProgress progress;
        ASSERT_EQ(inst.Copy(progress), CopyResult::Done);
        ASSERT_TRUE(inst.WriteLinkAndIcons({{32, "png"}}));
        ASSERT_TRUE(inst.WriteProgramItem());
        ASSERT_TRUE(inst.WriteAssociation());
        ASSERT_TRUE(inst.SaveRecord());
        EXPECT_EQ(messages.shown.size(), 0u);
    }
};

TEST_F(InstallFixture, NewGroupInstallsFilesMenuEntryAndAssociation) {
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    Installation inst(Env());
    ASSERT_TRUE(inst.HasDesktopMenu());
    // The sample menu includes the category Utility directly in its top menu, without a submenu.
    // It is offered as a group all the same: first the category, then the name for the user.
    EXPECT_EQ(inst.ExistingGroups(), (std::vector<MenuGroup>{{"Utility", "Zubehör"}}));
    EXPECT_EQ(inst.ProposedTarget(), Target());
    // The trailing slash and the leading blanks both have to vanish: the checks below expect
    // Target() + "/tarqul" without a doubled slash, and the group name "Editoren".
    ASSERT_EQ(inst.Prepare(inst.ProposedTarget() + "/", InstallMode::NewGroup, "  Editoren"),
              InstallRefusal::None);
    EXPECT_EQ(inst.GroupName(), "Editoren");
    ScriptedProgress progress;
    ASSERT_EQ(inst.Copy(progress), CopyResult::Done);
    ASSERT_TRUE(inst.WriteLinkAndIcons({{16, "png16"}, {48, "png48"}}));
    ASSERT_TRUE(inst.WriteProgramItem());
    ASSERT_TRUE(inst.WriteAssociation());
    ASSERT_TRUE(inst.SaveRecord());
    EXPECT_EQ(messages.shown.size(), 0u);
    // read_symlink returns the stored text without resolving it, so the link has to hold the
    // absolute path in exactly this spelling.
    EXPECT_EQ(fsys::read_symlink(home + "/.local/bin/tarqul"), Target() + "/tarqul");
    EXPECT_EQ(test::ReadAll(home + "/.local/share/icons/hicolor/48x48/apps/tarqul.png"), "png48");

    EXPECT_EQ(test::ReadAll(Target() + "/tarqul"), contents[dist + "/tarqul"]);
    EXPECT_EQ(test::ReadAll(Target() + "/LIESMICH.TXT"), contents[dist + "/LIESMICH.TXT"]);
    EXPECT_EQ(test::ReadAll(home + "/.config/tarqul/TARQUL.INI"), contents[dist + "/TARQUL.INI"]);
    // Equal bytes say nothing about the mode. The sample gives its tarqul 0755, and the installed
    // one has to be executable for its owner too.
    EXPECT_EQ(fsys::status(Target() + "/tarqul").permissions() & fsys::perms::owner_exec,
              fsys::perms::owner_exec);
    // The settings folder must not be readable for other users, whatever the mode of the folders
    // around it.
    EXPECT_EQ(fsys::status(home + "/.config/tarqul").permissions() & fsys::perms::others_read,
              fsys::perms::none);
    EXPECT_GT(progress.steps, 0);
    EXPECT_EQ(progress.lastDone, progress.lastTotal);

    std::string entry = test::ReadAll(home + "/.local/share/applications/tarqul.desktop");
    // %F stands for a list of files, %f for a single one: the plain start can take several files
    // in one call, the /P line takes one.
    EXPECT_NE(entry.find("Exec=" + Target() + "/tarqul %F\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Exec=" + Target() + "/tarqul /P %f\n"), std::string::npos);
    EXPECT_NE(entry.find("Icon=tarqul\n"), std::string::npos);
    // The group name goes into the file name and into the menu's <Name>. The menu picks the
    // program by the file name of its desktop entry, so a new group needs no category of that
    // name.
    std::string menu =
        test::ReadAll(home + "/.config/menus/applications-merged/tarqul-Editoren.menu");
    EXPECT_NE(menu.find("<Name>Editoren</Name>"), std::string::npos);
    EXPECT_NE(menu.find("<Filename>tarqul.desktop</Filename>"), std::string::npos);
    EXPECT_TRUE(fsys::exists(home + "/.local/share/desktop-directories/tarqul-Editoren.directory"));
    EXPECT_NE(test::ReadAll(Target() + "/tarqul-mimeapps.list").find("text/plain=tarqul.desktop"),
              std::string::npos);
    EXPECT_EQ(inst.StartProgram(), Target() + "/tarqul");
    EXPECT_EQ(inst.StartArgument(), Target() + "/LIESMICH.TXT");

    // The desktop's own checker accepts both entries (where it is installed).
    if (fsys::exists("/usr/bin/desktop-file-validate")) {
        // A nonzero exit status of the checker fails the test. The single quotes keep the shell
        // from splitting the path.
        for (std::string file :
             {home + "/.local/share/applications/tarqul.desktop",
              home + "/.local/share/desktop-directories/tarqul-Editoren.directory"})
            EXPECT_EQ(std::system(("desktop-file-validate '" + file + "'").c_str()), 0) << file;
    }
}

TEST_F(InstallFixture, ExistingSettingsAreReplacedOnlyAfterYes) {
    fsys::create_directories(home + "/.config/tarqul");
    test::WriteAll(home + "/.config/tarqul/TARQUL.INI", "[Options]\nSAVE=mine\n");
    auto install = [&](ScriptedMessages& messages) {
        ScopedMessages scope(messages);
        Installation inst(Env());
        ASSERT_EQ(inst.Prepare(Target(), InstallMode::NoProgramItem, ""), InstallRefusal::None);
        ScriptedProgress progress;
        ASSERT_EQ(inst.Copy(progress), CopyResult::Done);
    };
    // First run: only the settings exist, and "Nein" keeps them.
    ScriptedMessages keep{MessageAnswer::No};
    install(keep);
    ASSERT_EQ(keep.shown.size(), 1u);
    EXPECT_EQ(keep.shown[0].caption, "Bestätigung:");
    EXPECT_NE(keep.shown[0].text.find("TARQUL.INI\nbesteht bereits!"), std::string::npos);
    EXPECT_EQ(test::ReadAll(home + "/.config/tarqul/TARQUL.INI"), "[Options]\nSAVE=mine\n");
    // "Nein" concerned the settings alone: the remaining files were still copied, and Copy
    // reported Done.
    EXPECT_EQ(test::ReadAll(Target() + "/tarqul"), contents[dist + "/tarqul"]);
    // Second run: every file exists and is asked for; "Ja" replaces them.
    ScriptedMessages replace;
    // The number of answers comes from the installer's own list, so it follows when a file is
    // added there. One box for each entry means that no file is replaced silently and none is
    // asked for twice.
    const size_t files = InstallFileEntries().size();
    for (size_t i = 0; i < files; ++i) replace.Answer({MessageAnswer::Yes});
    install(replace);
    EXPECT_EQ(replace.shown.size(), files);
    EXPECT_EQ(replace.unexpected, 0);
    EXPECT_EQ(test::ReadAll(home + "/.config/tarqul/TARQUL.INI"), contents[dist + "/TARQUL.INI"]);
}

TEST_F(InstallFixture, RefusalsStayInTheDialog) {
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    Installation inst(Env());
    // A name of blanks counts as empty, like "" below. With NoProgramItem the empty name is no
    // obstacle, so the next two refusals come from the target and the source.
    EXPECT_EQ(inst.Prepare(Target(), InstallMode::NewGroup, "   "), InstallRefusal::EmptyGroupName);
    EXPECT_EQ(inst.Prepare(Target(), InstallMode::ExistingGroup, ""),
              InstallRefusal::EmptyGroupName);
    EXPECT_EQ(inst.Prepare("relative/dir", InstallMode::NoProgramItem, ""),
              InstallRefusal::NoTarget);
    fsys::remove(dist + "/LIESMICH.TXT");
    EXPECT_EQ(inst.Prepare(Target(), InstallMode::NoProgramItem, ""),
              InstallRefusal::MissingSource);
    // Four refusals but one box: the empty names and the relative target are reported by the
    // return value alone, the missing source also by a message with its full path.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Fehler:");
    EXPECT_NE(messages.shown[0].text.find(dist + "/LIESMICH.TXT\nkann nicht gefunden werden!"),
              std::string::npos);
    // A refused Prepare must not have created the target folder.
    EXPECT_FALSE(fsys::exists(Target()));
}

TEST_F(InstallFixture, InstallingOntoItsOwnFolderSkipsEveryFileWithoutAQuestion) {
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    Installation inst(Env());
    // The program files have the same path as source and target here. The settings go to the home
    // folder, which the sample leaves empty, so they raise no question either.
    ASSERT_EQ(inst.Prepare(dist, InstallMode::NoProgramItem, ""), InstallRefusal::None);
    ScriptedProgress progress;
    EXPECT_EQ(inst.Copy(progress), CopyResult::Done);
    EXPECT_EQ(messages.shown.size(), 0u);
    // Opening a file for writing onto itself would empty it before it is read, so the bytes are
    // compared afterwards.
    EXPECT_EQ(test::ReadAll(dist + "/tarqul"), contents[dist + "/tarqul"]);
}

// Every failing file operation and every "Abbruch" leaves each target either
// absent (or with its old bytes) or complete: never half-written.
TEST_F(InstallFixture, FailuresAndAbortNeverLeaveHalfWrittenFiles) {
    // A copy that reports success has every file complete.
    auto check = [&](const std::string& context, bool complete) {
        // The keys are source paths; the file name alone decides the target. TARQUL.INI belongs in
        // the settings folder, everything else directly in Target().
        for (const auto& [source, bytes] : contents) {
            std::string name = fsys::path(source).filename().string();
            std::string target =
                name == "TARQUL.INI" ? home + "/.config/tarqul/" + name : Target() + "/" + name;
            if (complete) {
                EXPECT_EQ(test::ReadAll(target), bytes) << context;
            }
            // After a failure or an abort a missing file is fine; one that exists has to pass the
            // comparison below.
            if (!fsys::exists(target)) continue;
            std::string now = test::ReadAll(target);
            // Old bytes are accepted for TARQUL.INI only, since it is the one file that reset puts
            // in place before the copy.
            EXPECT_TRUE(now == bytes || (name == "TARQUL.INI" && now == "old settings\n"))
                << context << " " << target;
        }
    };
    // Target() lies below home, so removing home also clears what the previous round installed.
    // Each round then starts with the old settings and nothing else.
    auto reset = [&] {
        fsys::remove_all(home);
        fsys::create_directories(home + "/.config/tarqul");
        test::WriteAll(home + "/.config/tarqul/TARQUL.INI", "old settings\n");
    };
    bool reachedEnd = false;
    // Round n lets the nth file operation fail. If Copy made 50 of them, rounds 1 to 50 would each
    // hit one, and round 51 would find none left to fail and end the loop. The limit of 400 stops
    // a loop that never gets there, which the check after it reports.
    for (long n = 1; n < 400 && !reachedEnd; ++n) {
        reset();
        // The one answer is for the old settings, the only file that exists before the copy.
        ScriptedMessages messages{MessageAnswer::Yes};
        ScopedMessages scope(messages);
        Installation inst(Env());
        ASSERT_EQ(inst.Prepare(Target(), InstallMode::NoProgramItem, ""), InstallRefusal::None);
        FaultInjectingFileSystem faulty(n);
        CopyResult result;
        {
            // The faulty file system is in place for Copy alone. Prepare has already run, so the
            // count starts at Copy's first operation.
            ScopedFiles files(faulty);
            ScriptedProgress progress;
            result = inst.Copy(progress);
        }
        reachedEnd = !faulty.failed;
        // A failed operation need not fail the whole copy, so the result itself is not fixed here.
        // A reported problem must have shown an error box; a reported Done must have left every
        // file complete.
        if (result == CopyResult::SourceProblem || result == CopyResult::TargetProblem) {
            EXPECT_EQ(messages.Last().caption, "Fehler:");
        }
        check("fault at call " + std::to_string(n), result == CopyResult::Done);
    }
    EXPECT_TRUE(reachedEnd);
    for (int cancelAt = 1; cancelAt < 20; ++cancelAt) {
        reset();
        ScriptedMessages messages{MessageAnswer::Yes};
        ScopedMessages scope(messages);
        Installation inst(Env());
        ASSERT_EQ(inst.Prepare(Target(), InstallMode::NoProgramItem, ""), InstallRefusal::None);
        ScriptedProgress progress(cancelAt);
        CopyResult result = inst.Copy(progress);
        // If cancelAt lies beyond the last step, the copy simply finishes. Done is therefore
        // allowed, and check then demands every file; any other result has to be Aborted.
        if (result != CopyResult::Done) {
            EXPECT_EQ(result, CopyResult::Aborted);
        }
        check("abort at step " + std::to_string(cancelAt), result == CopyResult::Done);
    }
}

// A whole installation, then a change by the user, then "Deinstallieren".
TEST_F(InstallFixture, UninstallRemovesWhatItWroteAndNothingElse) {
    // A foreign entry in the applications folder: the folder has to outlive the uninstall, while
    // folders left empty by it are expected to go.
    fsys::create_directories(home + "/.local/share/applications");
    test::WriteAll(home + "/.local/share/applications/other.desktop", "mine\n");
    InstallEverything(InstallMode::NewGroup, "Editoren");
    // The editor rewrote its settings; the user put a file of their own in.
    test::WriteAll(home + "/.config/tarqul/TARQUL.INI", "[Options]\nSAVE=changed\n");
    test::WriteAll(Target() + "/notizen.txt", "mine\n");

    ScriptedMessages no{MessageAnswer::No};
    {
        ScopedMessages scope(no);
        // A new object without Prepare, as in a later run of the program: the target folder is all
        // that Uninstall is given.
        EXPECT_EQ(Installation(Env()).Uninstall(Target()), RemovalResult::Declined);
    }
    EXPECT_TRUE(fsys::exists(Target() + "/tarqul"));

    // "Ja" is for the question, Ok for the closing box that names what was kept.
    ScriptedMessages yes{MessageAnswer::Yes, MessageAnswer::Ok};
    {
        ScopedMessages scope(yes);
        EXPECT_EQ(Installation(Env()).Uninstall(Target() + "/"), RemovalResult::Removed);
    }
    ASSERT_EQ(yes.shown.size(), 2u);
    // The settings were rewritten after the installation, so they are kept and the user is told
    // where they are.
    EXPECT_NE(yes.shown[1].text.find("behalten:\n" + home + "/.config/tarqul/TARQUL.INI"),
              std::string::npos)
        << yes.shown[1].text;
    // symlink_status looks at the link itself. Plain exists would follow .local/bin/tarqul to the
    // removed program and report it gone even if the link were still there.
    for (const char* gone :
         {"/.local/opt/tarqul/tarqul", "/.local/opt/tarqul/tarqul-install",
          "/.local/opt/tarqul/tarqul-install.list", "/.local/bin/tarqul", "/.local/bin",
          "/.local/share/applications/tarqul.desktop", "/.local/share/icons", "/.config/menus",
          "/.local/share/desktop-directories"})
        EXPECT_FALSE(fsys::exists(fsys::symlink_status(home + gone))) << gone;
    EXPECT_EQ(test::ReadAll(Target() + "/notizen.txt"), "mine\n");
    EXPECT_EQ(test::ReadAll(home + "/.config/tarqul/TARQUL.INI"), "[Options]\nSAVE=changed\n");
    EXPECT_EQ(test::ReadAll(home + "/.local/share/applications/other.desktop"), "mine\n");

    // Nothing left to remove: said, nothing asked.
    ScriptedMessages again{MessageAnswer::Ok};
    ScopedMessages scope(again);
    // With the user's file gone too, the target holds neither programs nor the installation's
    // list, so there is nothing to ask about.
    fsys::remove(Target() + "/notizen.txt");
    EXPECT_EQ(Installation(Env()).Uninstall(Target()), RemovalResult::NothingThere);
}

TEST_F(InstallFixture, AnotherInstallationsEntryAndLinkAreReplacedOnlyAfterYes) {
    fsys::create_directories(home + "/.local/share/applications");
    fsys::create_directories(home + "/.local/bin");
    const std::string entry = home + "/.local/share/applications/tarqul.desktop";
    // The TryExec line shows that the entry belongs to a program in another folder; the question
    // below has to name that path.
    test::WriteAll(entry, "[Desktop Entry]\nTryExec=/opt/tarqul/tarqul\nName=Tarquel\n");
    fsys::create_symlink("/opt/tarqul/tarqul", home + "/.local/bin/tarqul");
    auto install = [&](ScriptedMessages& messages) {
        ScopedMessages scope(messages);
        Installation inst(Env());
        ASSERT_EQ(inst.Prepare(Target(), InstallMode::ExistingGroup, "Utility"),
                  InstallRefusal::None);
        ScriptedProgress progress;
        ASSERT_EQ(inst.Copy(progress), CopyResult::Done);
        // No icons are passed, so the link is the only thing here that can raise a question. Both
        // calls return true even when the user keeps the old link or entry: a "Nein" is not a
        // failure.
        EXPECT_TRUE(inst.WriteLinkAndIcons({}));
        EXPECT_TRUE(inst.WriteProgramItem());
    };
    // The target is still empty in this run, so copying asks nothing. The first "Nein" goes to the
    // link, the second to the desktop entry.
    ScriptedMessages keep{MessageAnswer::No, MessageAnswer::No};
    install(keep);
    ASSERT_EQ(keep.shown.size(), 2u);
    EXPECT_NE(keep.shown[1].text.find("/opt/tarqul/tarqul"), std::string::npos);
    EXPECT_EQ(fsys::read_symlink(home + "/.local/bin/tarqul"), "/opt/tarqul/tarqul");
    EXPECT_NE(test::ReadAll(entry).find("TryExec=/opt/tarqul/tarqul"), std::string::npos);

    // Now every file is there too: "Ja" to each of them, then to the link
    // and the entry.
    ScriptedMessages replace;
    // The 2 stands for the link and the desktop entry, asked for after the files.
    for (size_t i = 0; i < InstallFileEntries().size() + 2; ++i)
        replace.Answer({MessageAnswer::Yes});
    install(replace);
    EXPECT_EQ(replace.unexpected, 0);
    EXPECT_EQ(fsys::read_symlink(home + "/.local/bin/tarqul"), Target() + "/tarqul");
    EXPECT_NE(test::ReadAll(entry).find("Categories=Utility;"), std::string::npos);
    // Its own entry is replaced without a question.
    ScriptedMessages own;
    // The link points to Target() by now and is not asked for either, so answers for the files are
    // enough.
    for (size_t i = 0; i < InstallFileEntries().size(); ++i) own.Answer({MessageAnswer::Yes});
    install(own);
    EXPECT_EQ(own.unexpected, 0);
    for (const auto& shown : own.shown)
        EXPECT_EQ(shown.text.find("Anwendungsmenü"), std::string::npos) << shown.text;
}

// No menu file: the desktop entry still goes into a main category.
TEST(InstallWithoutMenu, OffersEveryMainCategoryByItsMenuName) {
    test::SampleDistribution sample{"Utility"};
    // The menu file has to go before the Installation is built and asked for its groups.
    fsys::remove_all(sample.root / "xdg/menus");
    InstallEnvironment env = sample.Env();
    Installation inst(env);
    EXPECT_FALSE(inst.HasDesktopMenu());
    std::vector<MenuGroup> groups = inst.ExistingGroups();
    ASSERT_EQ(groups.size(), MainCategories().size());
    EXPECT_EQ(groups.back(), (MenuGroup{"Utility", "Zubehör"}));
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    // The group is passed by its category, not by the name shown to the user, and that category is
    // what ends up in the entry.
    ASSERT_EQ(inst.Prepare(sample.home + "/t", InstallMode::ExistingGroup, "Development"),
              InstallRefusal::None);
    ScriptedProgress progress;
    ASSERT_EQ(inst.Copy(progress), CopyResult::Done);
    ASSERT_TRUE(inst.WriteProgramItem());
    EXPECT_NE(test::ReadAll(inst.DesktopEntryPath()).find("Categories=Development;"),
              std::string::npos);
}

TEST(InstallGroups, NamesComeFromTheMenusDirectoryEntries) {
    test::SampleDistribution sample{"Office"};
    // The blanks around Office.directory must be trimmed before the file is looked up. Tools has a
    // directory entry but no category rule, so it yields no group.
    test::WriteAll(sample.root / "xdg/menus/applications.menu",
                   "<Menu><Name>Applications</Name>\n"
                   "<Menu><Name>Office</Name><Directory> Office.directory </Directory>\n"
                   "<Include><And><Category>Office</Category></And></Include></Menu>\n"
                   "<Menu><Name>Tools</Name><Directory>Utility.directory</Directory></Menu>\n"
                   "<Include><Category>Utility</Category></Include></Menu>");
    fsys::create_directories(sample.root / "data/desktop-directories");
    // The German name wins over the plain Name, and the one under [Other] must not count, or the
    // group would be called "nein".
    test::WriteAll(sample.root / "data/desktop-directories/Office.directory",
                   "[Desktop Entry]\nName=Office\nName[de]=Büro und Schreiben\n"
                   "[Other]\nName[de]=nein\n");
    InstallEnvironment env = sample.Env();
    env.dataDirs = sample.root / "data";
    Installation inst(env);
    // The second category's rule belongs to no submenu of its own.
    EXPECT_EQ(inst.ExistingGroups(),
              (std::vector<MenuGroup>{{"Office", "Büro und Schreiben"}, {"Utility", "Zubehör"}}));
}

// A copy of the installer in its target finds all it copies there; the
// system package keeps the shared files in prefix/share/tarqul.
TEST_F(InstallFixture, SourcesAreFoundInEachLayout) {
    InstallEverything(InstallMode::NoProgramItem, "");
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    InstallEnvironment fromTarget = Env();
    fromTarget.sourceFolder = Target();
    Installation again(fromTarget);
    // Prepare refuses when a source is missing, so None shows that the target can serve as a
    // source folder. Nothing is copied to this second target.
    EXPECT_EQ(again.Prepare(home + "/zweite", InstallMode::NoProgramItem, ""),
              InstallRefusal::None);

    // prefix/lib/tarqul holds the programs, prefix/share/tarqul the rest.
    const std::string prefix = sample.root / "usr";
    fsys::create_directories(prefix + "/lib/tarqul");
    fsys::create_directories(prefix + "/share/tarqul");
    for (const auto& [source, bytes] : contents) {
        std::string name = fsys::path(source).filename().string();
        // Programs and shared libraries go to lib, all other files to share, so neither folder
        // alone holds a full set of sources.
        bool program = name == "tarqul" || name == "tarqul-install" || name.ends_with(".so");
        test::WriteAll(prefix + (program ? "/lib/tarqul/" : "/share/tarqul/") + name, bytes);
    }
    InstallEnvironment system = Env();
    // Only the lib folder is given; the share folder has to be found from it.
    system.sourceFolder = prefix + "/lib/tarqul";
    Installation packaged(system);
    ASSERT_EQ(packaged.Prepare(home + "/dritte", InstallMode::NoProgramItem, ""),
              InstallRefusal::None);
    ScriptedProgress progress;
    ASSERT_EQ(packaged.Copy(progress), CopyResult::Done);
    // LIESMICH.TXT lies in the share folder alone, so its bytes prove that Copy, and not just
    // Prepare, looks there.
    EXPECT_EQ(test::ReadAll(home + "/dritte/LIESMICH.TXT"), contents[dist + "/LIESMICH.TXT"]);
    // Only the settings of the first installation were there already.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("tarqul/TARQUL.INI\nbesteht"), std::string::npos);
}

} // namespace
} // namespace tarquel
