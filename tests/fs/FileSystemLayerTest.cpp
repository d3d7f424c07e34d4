/*
 * Checks the spelling of names, file facts, renaming, deleting, listing and the shown case of
 * names, mostly on real files in a folder that the fixture makes anew for each test. The tests
 * share the global longNames, which selects between exact names and the short-name mode. The
 * fixture sets it before and after each test, so that a test may switch it without changing the
 * next one.
 */
#include "fs/FileSystemLayer.h"
#include "fs/DirectoryListing.h"
#include "fs/FaultInjectingFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tarquel {
namespace {

namespace stdfs = std::filesystem;

class FileSystemLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the template must be a writable array
        // and root can be taken from it only after the call.
        char tmpl[] = "/tmp/tq_fslayer_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        longNames = true;
    }
    void TearDown() override {
        longNames = true;
        std::error_code ec;
        // A folder without write permission could not be emptied, so the rights come back before
        // the removal. The error code overloads report a failure there instead of throwing.
        stdfs::permissions(root, stdfs::perms::owner_all, ec);
        stdfs::remove_all(root, ec);
    }
    void MakeFile(const std::string& rel, const std::string& bytes) {
        // The stream is a temporary and closes at the end of the statement, so the bytes are in
        // the file before the next call looks at it.
        std::ofstream(root + "/" + rel, std::ios::binary) << bytes;
    }
    std::string root;
};

TEST_F(FileSystemLayerTest, ToLongNameSpellsComponentsAsOnDisk) {
    stdfs::create_directories(root + "/Texte/Alt");
    MakeFile("Texte/Brief.TXT", "x");
    std::string out;
    // Long names: only the exact spelling is the file; another case is
    // another (here missing) file and stays as typed, as does the rest.
    ASSERT_TRUE(ToLongName("  " + root + "/Texte/Brief.TXT", out));
    // The blanks before the path are dropped; the rest comes back unchanged.
    EXPECT_EQ(out, root + "/Texte/Brief.TXT");
    ASSERT_TRUE(ToLongName(root + "/texte/brief.txt", out));
    EXPECT_EQ(out, root + "/texte/brief.txt");
    ASSERT_TRUE(ToLongName(root + "/Texte/BRIEF.txt", out));
    EXPECT_EQ(out, root + "/Texte/BRIEF.txt");

    // The short-name mode does not tell case: each component takes its
    // spelling on disk.
    longNames = false;
    ASSERT_TRUE(ToLongName("  " + root + "/texte/brief.txt", out));
    EXPECT_EQ(out, root + "/Texte/Brief.TXT");
    // A missing last component stays as typed; so does everything after a
    // missing one.
    ASSERT_TRUE(ToLongName(root + "/TEXTE/neu.TXT", out));
    EXPECT_EQ(out, root + "/Texte/neu.TXT");
    ASSERT_TRUE(ToLongName(root + "/fehlt/alt/x", out));
    EXPECT_EQ(out, root + "/fehlt/alt/x");
    // Dots and a trailing slash are kept.
    ASSERT_TRUE(ToLongName(root + "/texte/./ALT/", out));
    EXPECT_EQ(out, root + "/Texte/./Alt/");

    // A relative name stays relative.
    std::string cwd;
    ASSERT_TRUE(GetCurrentDir(cwd));
    // The working folder belongs to the whole process. It is moved to root so that the relative
    // name is found there, and set back afterwards for the tests that follow.
    ASSERT_TRUE(SetCurrentDir(root));
    ASSERT_TRUE(ToLongName("texte/BRIEF.txt", out));
    EXPECT_EQ(out, "Texte/Brief.TXT");
    ASSERT_TRUE(SetCurrentDir(cwd));
}

TEST_F(FileSystemLayerTest, GetFileInfoReportsSizeTimeAndWritability) {
    MakeFile("a.txt", "12345");
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 1; // February
    when.tm_mday = 29;
    when.tm_hour = 13;
    when.tm_min = 7;
    // With -1 mktime works out daylight saving itself. It reads the fields as local time, so the
    // expected 13:07 holds in any time zone where GetFileInfo reports local time too.
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    // The first entry is the access time, the second the modification time.
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (root + "/a.txt").c_str(), times, 0), 0);

    FileInfo info;
    ASSERT_TRUE(GetFileInfo(root + "/a.txt", info));
    EXPECT_EQ(info.size, 5);
    EXPECT_EQ(info.readOnly, 0);
    EXPECT_EQ(info.year, 2024);
    EXPECT_EQ(info.month, 2);
    EXPECT_EQ(info.day, 29);
    EXPECT_EQ(info.hour, 13);
    EXPECT_EQ(info.minute, 7);

    if (geteuid() != 0) { // root may write anything
        chmod((root + "/a.txt").c_str(), 0444);
        ASSERT_TRUE(GetFileInfo(root + "/a.txt", info));
        EXPECT_EQ(info.readOnly, 1);
    }

    FileInfo missing;
    // No file has this size, so finding it again after the failed call shows that the record was
    // left alone.
    missing.size = -1;
    EXPECT_FALSE(GetFileInfo(root + "/none", missing));
    EXPECT_EQ(missing.size, -1);
    EXPECT_EQ(missing.year, 0);
}

// A rename onto an existing name must replace that file, as saving over an older backup needs, and
// a rename that fails must leave both names in place.
TEST_F(FileSystemLayerTest, RenameReplacesAndFailureKeepsBothFiles) {
    MakeFile("old", "new bytes");
    MakeFile("old.BAK", "previous backup");
    ASSERT_TRUE(RenameFile(root + "/old", root + "/old.BAK"));
    EXPECT_FALSE(stdfs::exists(root + "/old"));
    std::ifstream in(root + "/old.BAK");
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "new bytes");

    MakeFile("old", "again");
    // The argument is the number of the file system call that fails, here the first one. The
    // faulty system is in force only inside the block, so the deletions below reach the real one.
    FaultInjectingFileSystem faulty(1);
    {
        ScopedFiles scope(faulty);
        EXPECT_FALSE(RenameFile(root + "/old", root + "/old.BAK"));
    }
    EXPECT_TRUE(stdfs::exists(root + "/old"));
    EXPECT_TRUE(stdfs::exists(root + "/old.BAK"));

    EXPECT_TRUE(DeleteFile(root + "/old"));
    // The file is gone by now, and deleting a missing file counts as a failure. So does deleting a
    // folder, which must survive the attempt.
    EXPECT_FALSE(DeleteFile(root + "/old"));
    stdfs::create_directory(root + "/dir");
    EXPECT_FALSE(DeleteFile(root + "/dir"));
    EXPECT_TRUE(DirectoryExists(root + "/dir"));
    EXPECT_FALSE(DirectoryExists(root + "/old.BAK"));
    EXPECT_FALSE(DirectoryExists(""));
}

TEST_F(FileSystemLayerTest, ListDirectorySortsFiltersAndReportsFacts) {
    stdfs::create_directory(root + "/Sub");
    MakeFile("b.TXT", "bb");
    MakeFile("a.txt", "a");
    MakeFile("c.ini", "ccc");
    MakeFile("README", "r");
    MakeFile(".hidden", "h");
    // One link leads to a folder and is listed as a folder and a link at once; the other leads
    // nowhere and must be missing from the list.
    symlink((root + "/Sub").c_str(), (root + "/link").c_str());
    symlink((root + "/gone").c_str(), (root + "/dangling").c_str());

    std::vector<DirectoryEntry> all;
    ASSERT_TRUE(ListDirectory(root, all));
    std::vector<std::string> names;
    for (const DirectoryEntry& e : all) names.push_back(e.name);
    // The order ignores case and does not put folders first: "link" stands before "README", and
    // "Sub" comes last. The index checks below rely on these positions.
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "a.txt", "b.TXT", "c.ini", "link",
                                               "README", "Sub"}));
    EXPECT_EQ(all[2].size, 2);
    EXPECT_TRUE(all[4].isDirectory);
    EXPECT_TRUE(all[4].isLink);
    EXPECT_TRUE(all[6].isDirectory);
    EXPECT_FALSE(all[6].isLink);

    std::vector<DirectoryEntry> some;
    ListOptions options;
    // The patterns choose among the files only: "link" and "Sub" do not fit "*.txt" and stay in
    // the list because they are folders.
    options.patterns = "*.txt";
    options.includeHidden = false;
    ASSERT_TRUE(ListDirectory(root, some, options));
    names.clear();
    for (const DirectoryEntry& e : some) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.TXT", "link", "Sub"}));

    options.includeDirectories = false;
    options.patterns = "*.*";
    ASSERT_TRUE(ListDirectory(root, some, options));
    EXPECT_EQ(some.size(), 4u); // a.txt, b.TXT, c.ini, README
    options.sorted = false;
    std::vector<DirectoryEntry> unsorted;
    ASSERT_TRUE(ListDirectory(root, unsorted, options));
    // Unsorted entries come in whatever order the system gives, so the two lists are compared by
    // name without regard to position.
    EXPECT_TRUE(std::is_permutation(unsorted.begin(), unsorted.end(), some.begin(),
                                    [](auto& a, auto& b) { return a.name == b.name; }));

    EXPECT_FALSE(ListDirectory(root + "/none", some));
    // The list still held four entries from the call before; a failed listing empties it.
    EXPECT_TRUE(some.empty());
}

// The first call takes the mode from the variable, which shows because SetUp had set longNames to
// true. The second call finds the variable gone and must not go back.
TEST_F(FileSystemLayerTest, ShortNamesAreChosenOnceFromTheEnvironment) {
    setenv("TARQUL_SHORT_NAMES", "1", 1);
    InitFileSystemLayer();
    EXPECT_FALSE(longNames);
    EXPECT_TRUE(isWin95);
    unsetenv("TARQUL_SHORT_NAMES");
    InitFileSystemLayer(); // the choice holds for the whole run
    EXPECT_FALSE(longNames);
}

TEST_F(FileSystemLayerTest, ShortNameModeChangesOnlyTheShownCase) {
    EXPECT_EQ(NameForDisplay("/Home/Brief.TXT"), "/Home/Brief.TXT");
    // From here on names for display turn to small letters and names for messages to capitals;
    // with long names the display kept them as they were.
    longNames = false;
    EXPECT_EQ(NameForDisplay("/Home/Grüße.TXT"), "/home/grüße.txt");
    EXPECT_EQ(NameForMessage("/home/brief.txt"), "/HOME/BRIEF.TXT");
    // The letters of the ANSI code page change case too; a letter without a
    // partner there (ß) and characters outside it stay as they are.
    EXPECT_EQ(NameForMessage("/home/grüße-œuvre-€.txt"), "/HOME/GRÜßE-ŒUVRE-€.TXT");
    EXPECT_EQ(NameForDisplay("/ÄRGER/ŠKODA-Ω.TXT"), "/ärger/škoda-Ω.txt");
    // Broken UTF-8 stays byte for byte, and the letters after it still change.
    EXPECT_EQ(NameForMessage("a\xC3"), "A\xC3");
    // The literal is split because "b" and "c" are hex digits and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(NameForMessage("a\x80"
                             "bc.txt"),
              "A\x80"
              "BC.TXT");
}

} // namespace
} // namespace tarquel
