// A save in place killed halfway: the next start finds the file and the copy
// of its old bytes by the save's note, and puts them back on request.
#include "fs/InterruptedSaves.h"
#include "fakes/ScopedEnvironment.h"
#include "fakes/TempFiles.h"
#include "fs/ReplacingFileWriter.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fsys = std::filesystem;
using namespace tarquel;
using test::ReadAll;
using test::TempDir;
using test::WriteAll;

namespace {

struct StateHome {
    test::ScopedEnvironment environment;
    explicit StateHome(const std::string& path) : environment("XDG_STATE_HOME", path) {}
};

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

} // namespace

TEST(InterruptedSaves, AKilledSaveInPlaceIsFoundAndUndone) {
    TempDir dir;
    StateHome state(dir / "state");
    const std::string target = dir / "shared.txt";
    const std::string oldBytes(300000, 'o');
    WriteAll(target, oldBytes);
    // A second link: the save has to write in place.
    fsys::create_hard_link(target, dir.path / "link.txt");
    const ino_t inode = InodeOf(target);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ReplacingFileWriter writer;
        if (!writer.Begin(target) ||
            writer.UsedStrategy() != ReplacingFileWriter::Strategy::InPlace)
            ::_exit(2);
        (void)writer.Write("new", 3);
        ::_exit(9); // killed: no commit, no clean-up
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);
    ASSERT_EQ(ReadAll(target), "new");

    std::vector<InterruptedSave> found = FindInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].target, target);
    EXPECT_EQ(ReadAll(found[0].copy), oldBytes);
    std::vector<InterruptedSave> beside = OldBytesBeside(target);
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_EQ(beside[0].copy, found[0].copy);

    ASSERT_TRUE(PutOldBytesBack(found[0]));
    EXPECT_EQ(ReadAll(target), oldBytes);
    EXPECT_EQ(InodeOf(target), inode);
    EXPECT_EQ(ReadAll(dir.path / "link.txt"), oldBytes);
    EXPECT_FALSE(fsys::exists(found[0].copy));
    EXPECT_TRUE(FindInterruptedSaves().empty());
    EXPECT_TRUE(OldBytesBeside(target).empty());

    // A save in place that finishes leaves neither copy nor note.
    ASSERT_TRUE(ReplaceFileContents(target, "done"));
    EXPECT_EQ(ReadAll(dir.path / "link.txt"), "done");
    EXPECT_TRUE(FindInterruptedSaves().empty());
    EXPECT_TRUE(OldBytesBeside(target).empty());
}
