/*
 * Runs whole installations against a sample distribution and an empty home folder, both temporary.
 * The order is the one the dialog depends on: Prepare checks the choices and may refuse, Copy
 * places the files, and then the program item and the association are written. Questions and error
 * boxes go to ScriptedMessages, which replays prepared answers and records what was shown. The
 * last test makes file operations fail one by one and cancels at successive steps, to prove that
 * no target file is left partly written.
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

#include <filesystem>
#include <map>

namespace tarquel {
namespace {

namespace fsys = std::filesystem;

struct InstallFixture : ::testing::Test {
    test::SampleDistribution sample{"Utility"};
    // These references point into sample, so sample has to stay declared above them; members are
    // initialised in declaration order.
    std::string& dist = sample.dist;
    std::string& home = sample.home;
    std::map<std::string, std::string>& contents = sample.contents;
    InstallEnvironment Env() const { return sample.Env(); }
    std::string Target() const { return home + "/.local/opt/tarqul"; }
};

TEST_F(InstallFixture, NewGroupInstallsFilesMenuEntryAndAssociation) {
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    Installation inst(Env());
    ASSERT_TRUE(inst.HasDesktopMenu());
    EXPECT_EQ(inst.ExistingGroups(), std::vector<std::string>{"Utility"});
    EXPECT_EQ(inst.ProposedTarget(), Target());
    // The closing slash and the leading blanks are deliberate: Prepare has to tidy both, which the
    // group name below and the paths read later confirm.
    ASSERT_EQ(inst.Prepare(inst.ProposedTarget() + "/", InstallMode::NewGroup, "  Editoren"),
              InstallRefusal::None);
    EXPECT_EQ(inst.GroupName(), "Editoren");
    ScriptedProgress progress;
    ASSERT_EQ(inst.Copy(progress), CopyResult::Done);
    ASSERT_TRUE(inst.WriteProgramItem());
    ASSERT_TRUE(inst.WriteAssociation());
    // Nothing existed in the home folder, so there was nothing to ask about.
    EXPECT_EQ(messages.shown.size(), 0u);

    EXPECT_EQ(test::ReadAll(Target() + "/tarqul"), contents[dist + "/tarqul"]);
    EXPECT_EQ(test::ReadAll(Target() + "/LIESMICH.TXT"), contents[dist + "/LIESMICH.TXT"]);
    EXPECT_EQ(test::ReadAll(home + "/.config/tarqul/TARQUL.INI"), contents[dist + "/TARQUL.INI"]);
    EXPECT_EQ(fsys::status(Target() + "/tarqul").permissions() & fsys::perms::owner_exec,
              fsys::perms::owner_exec);
    // Settings are personal, so other users must not be able to list the folder that holds them.
    EXPECT_EQ(fsys::status(home + "/.config/tarqul").permissions() & fsys::perms::others_read,
              fsys::perms::none);
    EXPECT_GT(progress.steps, 0);
    // The progress has to end at its total, or the bar would stop short of full after a good copy.
    EXPECT_EQ(progress.lastDone, progress.lastTotal);

    std::string entry = test::ReadAll(home + "/.local/share/applications/tarqul.desktop");
    // The entry holds two Exec lines: %F takes a list of files, while the /P form takes a single
    // one through %f.
    EXPECT_NE(entry.find("Exec=" + Target() + "/tarqul %F\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Exec=" + Target() + "/tarqul /P %f\n"), std::string::npos);
    std::string menu =
        test::ReadAll(home + "/.config/menus/applications-merged/tarqul-Editoren.menu");
    EXPECT_NE(menu.find("<Name>Editoren</Name>"), std::string::npos);
    EXPECT_NE(menu.find("<Filename>tarqul.desktop</Filename>"), std::string::npos);
    EXPECT_TRUE(fsys::exists(home + "/.local/share/desktop-directories/tarqul-Editoren.directory"));
    EXPECT_NE(test::ReadAll(Target() + "/tarqul-mimeapps.list").find("text/plain=tarqul.desktop"),
              std::string::npos);
    EXPECT_EQ(inst.StartProgram(), Target() + "/tarqul");
    EXPECT_EQ(inst.StartArgument(), Target() + "/LIESMICH.TXT");
}

TEST_F(InstallFixture, ExistingSettingsAreReplacedOnlyAfterYes) {
    fsys::create_directories(home + "/.config/tarqul");
    test::WriteAll(home + "/.config/tarqul/TARQUL.INI", "[Options]\nSAVE=mine\n");
    // A failing ASSERT leaves just this lambda, not the test, so the checks after each call still
    // run.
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
    EXPECT_EQ(test::ReadAll(Target() + "/tarqul"), contents[dist + "/tarqul"]);
    // Second run: every file exists and is asked for; "Ja" replaces them.
    ScriptedMessages replace;
    // One answer is queued for each file. Equal counts together with unexpected == 0 show that
    // each file was asked about once and that no question went unanswered.
    for (size_t i = 0; i < contents.size(); ++i) replace.Answer({MessageAnswer::Yes});
    install(replace);
    EXPECT_EQ(replace.shown.size(), contents.size());
    EXPECT_EQ(replace.unexpected, 0);
    EXPECT_EQ(test::ReadAll(home + "/.config/tarqul/TARQUL.INI"), contents[dist + "/TARQUL.INI"]);
}

TEST_F(InstallFixture, RefusalsStayInTheDialog) {
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    Installation inst(Env());
    // Blanks alone count as an empty name, because the name is trimmed before it is tested.
    EXPECT_EQ(inst.Prepare(Target(), InstallMode::NewGroup, "   "), InstallRefusal::EmptyGroupName);
    EXPECT_EQ(inst.Prepare(Target(), InstallMode::ExistingGroup, ""),
              InstallRefusal::EmptyGroupName);
    EXPECT_EQ(inst.Prepare("relative/dir", InstallMode::NoProgramItem, ""),
              InstallRefusal::NoTarget);
    // The file is removed after the earlier refusals, so this one can only come from the source
    // check.
    fsys::remove(dist + "/LIESMICH.TXT");
    EXPECT_EQ(inst.Prepare(Target(), InstallMode::NoProgramItem, ""),
              InstallRefusal::MissingSource);
    // One message for four refusals: an empty group name and a bad target are reported by the
    // return value alone, while a missing source also shows a box naming the file.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Fehler:");
    EXPECT_NE(messages.shown[0].text.find(dist + "/LIESMICH.TXT\nkann nicht gefunden werden!"),
              std::string::npos);
    // A refusal must come before anything is created, so not even the target folder may exist.
    EXPECT_FALSE(fsys::exists(Target()));
}

TEST_F(InstallFixture, InstallingOntoItsOwnFolderSkipsEveryFileWithoutAQuestion) {
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    Installation inst(Env());
    // Source and target are the same folder here. Opening such a file for writing would empty it
    // before it was read, so the copy has to notice this. The settings file still belongs in the
    // home folder, where none exists yet, hence no question.
    ASSERT_EQ(inst.Prepare(dist, InstallMode::NoProgramItem, ""), InstallRefusal::None);
    ScriptedProgress progress;
    EXPECT_EQ(inst.Copy(progress), CopyResult::Done);
    EXPECT_EQ(messages.shown.size(), 0u);
    EXPECT_EQ(test::ReadAll(dist + "/tarqul"), contents[dist + "/tarqul"]);
}

// Every failing file operation and every "Abbruch" leaves each target either
// absent (or with its old bytes) or complete: never half-written.
TEST_F(InstallFixture, FailuresAndAbortNeverLeaveHalfWrittenFiles) {
    // A copy that reports success has every file complete.
    auto check = [&](const std::string& context, bool complete) {
        for (const auto& [source, bytes] : contents) {
            std::string name = fsys::path(source).filename().string();
            std::string target =
                name == "TARQUL.INI" ? home + "/.config/tarqul/" + name : Target() + "/" + name;
            if (complete) {
                EXPECT_EQ(test::ReadAll(target), bytes) << context;
            }
            if (!fsys::exists(target)) continue;
            std::string now = test::ReadAll(target);
            EXPECT_TRUE(now == bytes || (name == "TARQUL.INI" && now == "old settings\n"))
                << context << " " << target;
        }
    };
    auto reset = [&] {
        // The target and the settings both lie below home, so this clears the whole result of the
        // previous round; the distribution lies beside home and stays.
        fsys::remove_all(home);
        fsys::create_directories(home + "/.config/tarqul");
        test::WriteAll(home + "/.config/tarqul/TARQUL.INI", "old settings\n");
    };
    bool reachedEnd = false;
    // In round n the nth file operation fails. The loop ends with the first round in which no
    // fault was reached, which means that n has passed the last operation; 400 merely bounds it.
    for (long n = 1; n < 400 && !reachedEnd; ++n) {
        reset();
        // One Yes is enough, since the old settings file is the only target that exists after
        // reset().
        ScriptedMessages messages{MessageAnswer::Yes};
        ScopedMessages scope(messages);
        Installation inst(Env());
        ASSERT_EQ(inst.Prepare(Target(), InstallMode::NoProgramItem, ""), InstallRefusal::None);
        // Created after Prepare, so the calls counted are those of Copy alone.
        FaultInjectingFileSystem faulty(n);
        CopyResult result;
        {
            // Ends with the block, so that the check below does not run with the failing file
            // system in place.
            ScopedFiles files(faulty);
            ScriptedProgress progress;
            result = inst.Copy(progress);
        }
        reachedEnd = !faulty.failed;
        // A copy that stops because of a file must say so; other results are not required to show
        // a box.
        if (result == CopyResult::SourceProblem || result == CopyResult::TargetProblem) {
            EXPECT_EQ(messages.Last().caption, "Fehler:");
        }
        check("fault at call " + std::to_string(n), result == CopyResult::Done);
    }
    EXPECT_TRUE(reachedEnd);
    // Once cancelAt lies beyond the last step, the copy finishes with Done, and check() then
    // demands complete files.
    for (int cancelAt = 1; cancelAt < 20; ++cancelAt) {
        reset();
        ScriptedMessages messages{MessageAnswer::Yes};
        ScopedMessages scope(messages);
        Installation inst(Env());
        ASSERT_EQ(inst.Prepare(Target(), InstallMode::NoProgramItem, ""), InstallRefusal::None);
        ScriptedProgress progress(cancelAt);
        CopyResult result = inst.Copy(progress);
        if (result != CopyResult::Done) {
            EXPECT_EQ(result, CopyResult::Aborted);
        }
        check("abort at step " + std::to_string(cancelAt), result == CopyResult::Done);
    }
}

} // namespace
} // namespace tarquel
