/*
 * Saves documents and blocks into a temporary directory and compares what lands on disk byte for
 * byte. SaveLines pulls its text from a LineSource, which is either a store's own lines or a fixed
 * list. When options.document names a store, the tests also check that store's name and file
 * handle after the save. CurrentLoadStatus() takes no argument, so it is read straight after the
 * call it belongs to. One test repeats the same save with the injected fault one call later each
 * round, and the last tests cover backup names and renaming.
 */
#include "text/TextSave.h"
#include "StoreTestFiles.h"
#include "fs/FaultInjectingFileSystem.h"
#include "text/BackupName.h"
#include "text/LineSource.h"
#include "text/LineStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tarquel;
using namespace tarquel::test;
namespace fsys = std::filesystem;

namespace {

// The mask drops the file type bits, so the result compares directly with the value given to
// chmod. stat follows links, so a link yields the mode of its target.
uint32_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A block: some lines of their own, as the editing code's block iterator
// would give them.
class ListSource : public LineSource {
public:
    explicit ListSource(std::vector<std::string> lines) : lines(std::move(lines)) {}
    // The view handed out points into the list, so the list must not change while a save reads
    // from it. An empty string is a line like the others; only the return value marks the end. The
    // position is never reset, so one source feeds one save.
    bool NextLine(std::string_view& line) override {
        if (next == lines.size()) return false;
        line = lines[next++];
        return true;
    }
    std::vector<std::string> lines;
    size_t next = 0;
};

// The options are a copy, so the document pointer set here does not reach the caller's options.
// For a block save the pointer stays as the caller set it.
SaveResult SaveStore(const std::string& target, LineStore& store, SaveOptions options) {
    StoreLineSource source(store);
    if (!options.blockOnly) options.document = &store;
    return SaveLines(target, source, options);
}

} // namespace

TEST(TextSave, WritesTheLoadedBytesBackAndEachLineEndKind) {
    TempDir dir;
    // Line ends stand between lines, with none after the last: "a\nb" with kind 2 gives "a\rb".
    // "abc\r\n" keeps its end because loading it yields an empty second line. The ends found in
    // the file do not matter on saving, as the mixed "a\rb\r\n" shows.
    struct Case {
        std::string bytes;
        int kind;
        std::string written;
    } cases[] = {
        {"", 0, ""},
        {"abc\r\n", 0, "abc\r\n"},
        {"a\r\n\r\nb", 0, "a\r\n\r\nb"},
        {"a\nb\n", 1, "a\nb\n"},
        {"a\nb", 2, "a\rb"},
        {"a\rb\r\n", 7, "a\r\nb\r\n"}, // unknown kinds write CR LF
        {"\xe4\t\xfc\n", 1, "\xe4\t\xfc\n"},
    };
    for (const auto& c : cases) {
        std::string path = dir / "doc.txt";
        WriteAll(path, c.bytes);
        LineStore store(path);
        SaveOptions options;
        options.lineEndKind = c.kind;
        SaveResult result = SaveStore(path, store, options);
        EXPECT_TRUE(result.Succeeded());
        EXPECT_EQ(ReadAll(path), c.written) << c.kind;
        EXPECT_GE(store.fileHandle(), 0); // reopened
        // The save's own write must not look like a change made from outside.
        EXPECT_FALSE(store.FileChangedOnDisk());
    }
}

TEST(TextSave, WritesLinesLongerThanTheBuffer) {
    TempDir dir;
    std::string huge(3 << 20, 'h'); // a block line may exceed any buffer
    ListSource lines({"a", huge, "", "z"});
    SaveOptions options;
    options.lineEndKind = 2;
    ASSERT_TRUE(SaveLines(dir / "out.txt", lines, options).Succeeded());
    // Four lines give three line ends; the empty third line shows as two CRs side by side.
    EXPECT_EQ(ReadAll(dir / "out.txt"), "a\r" + huge + "\r\rz");
}

TEST(TextSave, KeepsModeAndWritesThroughASymlink) {
    TempDir dir;
    std::string real = dir / "real.txt", link = dir / "link.txt";
    WriteAll(real, "old\n");
    ::chmod(real.c_str(), 0640);
    fsys::create_symlink(real, link);
    LineStore store(link);
    EXPECT_GE(store.InsertText(0, 0, "new "), 0);
    ASSERT_TRUE(SaveStore(link, store, {}).Succeeded());
    // Putting a new file at the link's own name would replace the link and leave the real file
    // with its old text.
    EXPECT_TRUE(fsys::is_symlink(link));
    EXPECT_EQ(ReadAll(real), "new old\r\n");
    EXPECT_EQ(ModeOf(real), 0640u);
}

TEST(TextSave, BlockSaveOntoTheOwnFileIsRefused) {
    TempDir dir;
    std::string path = dir / "doc.txt", alias = dir / "alias.txt", other = dir / "other.txt";
    WriteAll(path, "keep\nme\n");
    fsys::create_symlink(path, alias);
    LineStore store(path);
    // The alias has a different name but leads to the same file, so comparing path strings alone
    // would let the block overwrite the document.
    for (const std::string& target : {path, alias}) {
        ListSource block({"me"});
        SaveOptions options;
        options.blockOnly = true;
        // The lines come from the block; the document is named so that the target can be checked
        // against its file.
        options.document = &store;
        SaveResult result = SaveLines(target, block, options);
        EXPECT_EQ(result.messageId, 53) << target;
        EXPECT_EQ(result.reportPath, target);
        EXPECT_EQ(CurrentLoadStatus(), LoadStatus::WriteFailed);
    }
    EXPECT_EQ(ReadAll(path), "keep\nme\n");
    // The empty second line is what puts a line end after "me".
    ListSource block({"me", ""});
    SaveOptions options;
    options.blockOnly = true;
    options.document = &store;
    options.lineEndKind = 1;
    ASSERT_TRUE(SaveLines(other, block, options).Succeeded());
    EXPECT_EQ(ReadAll(other), "me\n");
    EXPECT_EQ(store.fileName(), path); // a block save does not rename the document
}

TEST(TextSave, SaveAsRenamesTheDocumentOnlyOnSuccess) {
    TempDir dir;
    std::string path = dir / "doc.txt";
    WriteAll(path, "x");
    LineStore store(path);
    // The folder does not exist, so the target cannot be created. The store must keep its name and
    // an open file, because the next save starts from it.
    EXPECT_FALSE(SaveStore(dir / "missing/folder.txt", store, {}).Succeeded());
    EXPECT_EQ(CurrentLoadStatus(), LoadStatus::CreateFailed);
    EXPECT_EQ(store.fileName(), path);
    EXPECT_GE(store.fileHandle(), 0);
    ASSERT_TRUE(SaveStore(dir / "copy.txt", store, {}).Succeeded());
    EXPECT_EQ(store.fileName(), dir / "copy.txt");
    EXPECT_EQ(ReadAll(dir / "copy.txt"), "x");
}

TEST(TextSave, BackupKeepsTheOldBytesAndMode) {
    TempDir dir;
    std::string path = dir / "NOTES.TXT";
    WriteAll(path, "version 1\n");
    WriteAll(dir / "NOTES.BAK", "older backup");
    ::chmod(path.c_str(), 0600);
    LineStore store(path);
    // Column 8 is just before the "1", so "version 1" becomes "version 21".
    EXPECT_GE(store.InsertText(0, 8, "2"), 0);
    SaveOptions options;
    options.makeBackup = true;
    options.lineEndKind = 1;
    ASSERT_TRUE(SaveStore(path, store, options).Succeeded());
    EXPECT_EQ(ReadAll(dir / "NOTES.BAK"), "version 1\n");
    EXPECT_EQ(ModeOf(dir / "NOTES.BAK"), 0600u); // no wider than the original
    EXPECT_EQ(ReadAll(path), "version 21\n");
    // A new file has no old bytes, so no backup appears.
    LineStore fresh;
    ASSERT_TRUE(SaveStore(dir / "new", fresh, options).Succeeded());
    EXPECT_FALSE(fsys::exists(dir / "new.BAK"));
}

// For every call of a save that can fail: the target holds its old or its
// new bytes, the backup the old bytes or the older backup, and a failure is
// reported, never success.
TEST(TextSave, EveryFailurePointKeepsAGoodCopy) {
    TempDir dir;
    std::string path = dir / "doc.txt", backup = dir / "doc.BAK";
    // The old text comes to 1,188,890 bytes and the new one to 1,153,889, both a little over 1
    // MiB.
    std::string oldBytes, newBytes;
    // Both larger than one write buffer and one backup copy block, so that
    // every write and read of the save is a separate failure point.
    for (int i = 0; i < 75000; ++i) oldBytes += "old line " + std::to_string(i) + "\r\n";
    for (int i = 0; i < 115000; ++i) newBytes += "new " + std::to_string(i) + "\n";
    newBytes.pop_back(); // a new document's last line has no line end
    for (bool makeBackup : {false, true}) {
        long points = 0;
        for (long n = 1;; ++n) {
            // Each round starts from the same files, since the round before may have replaced
            // either one. The store loads before the faulty file system is in place, so the faults
            // hit the save alone.
            WriteAll(path, oldBytes);
            WriteAll(backup, "older backup");
            LineStore store(path);
            ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
            ListSource lines({});
            for (int i = 0; i < 115000; ++i) lines.lines.push_back("new " + std::to_string(i));
            SaveOptions options;
            options.makeBackup = makeBackup;
            options.lineEndKind = 1;
            options.document = &store;
            FaultInjectingFileSystem faulty(n);
            SaveResult result;
            {
                ScopedFiles scope(faulty);
                result = SaveLines(path, lines, options);
            }
            std::string target = ReadAll(path), bak = ReadAll(backup);
            EXPECT_TRUE(target == oldBytes || target == newBytes) << n << " backup " << makeBackup;
            EXPECT_TRUE(bak == "older backup" || (makeBackup && bak == oldBytes)) << n;
            if (makeBackup && target == newBytes && result.Succeeded()) {
                EXPECT_EQ(bak, oldBytes);
            }
            // A save that fails halfway must also remove its temporary file.
            for (const auto& entry : fsys::directory_iterator(dir.path))
                EXPECT_EQ(entry.path().filename().string().find(".tq-"), std::string::npos) << n;
            // No fault fired, so the save makes fewer than n calls that can fail. This round is
            // the undisturbed save, and it ends the loop.
            if (!faulty.failed) {
                EXPECT_TRUE(result.Succeeded());
                EXPECT_EQ(target, newBytes);
                break;
            }
            ++points;
            // The failing call may be one that cannot spoil the save (the
            // document's reopen); every other one must be reported.
            if (result.Succeeded()) {
                EXPECT_EQ(target, newBytes) << n;
            } else {
                EXPECT_EQ(result.messageId, 53);
                EXPECT_EQ(CurrentLoadStatus(), result.status);
                EXPECT_TRUE(result.reportPath == path ||
                            (makeBackup && result.reportPath == backup));
            }
        }
        // Without a lower bound the test would pass even if no fault ever reached the save,
        // because the loop would end in its first round.
        EXPECT_GT(points, makeBackup ? 15 : 8);
    }
}

TEST(BackupName, ReplacesOrAddsTheExtension) {
    // Only a dot within the last part of the path starts an extension, and not one that begins the
    // name. So "/home/u.v/notes" and ".profile" gain ".BAK", while "a.b.c" loses just ".c".
    struct Case {
        const char* path;
        const char* backup;
    } cases[] = {
        {"/home/u/NOTES.TXT", "/home/u/NOTES.BAK"},   {"/home/u/notes", "/home/u/notes.BAK"},
        {"/home/u.v/notes", "/home/u.v/notes.BAK"},   {"/home/u/a.b.c", "/home/u/a.b.BAK"},
        {"/home/u/.profile", "/home/u/.profile.BAK"}, {"notes.txt", "notes.BAK"},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeBackupName(c.path), c.backup);
    // 1 + 250 + 4 = 255 characters still give a name; the longer path below gives an empty one.
    EXPECT_EQ(MakeBackupName("/" + std::string(250, 'x') + ".txt").size(), 255u);
    EXPECT_EQ(MakeBackupName("/" + std::string(255, 'x') + ".txt"), ""); // 260 characters
}

TEST(BackupName, RenameFileClosesAndReopensTheDocument) {
    TempDir dir;
    WriteAll(dir / "a.txt", "a");
    WriteAll(dir / "b.txt", "b");
    // Renaming a file to its own name succeeds and must leave it in place, as the next rename
    // needs it.
    EXPECT_TRUE(RenameFile(dir / "a.txt", dir / "a.txt"));
    EXPECT_TRUE(RenameFile(dir / "a.txt", dir / "b.txt"));
    EXPECT_EQ(ReadAll(dir / "b.txt"), "a");
    EXPECT_FALSE(RenameFile(dir / "a.txt", dir / "c.txt"));
    LineStore store(dir / "b.txt");
    WriteAll(dir / "b2.txt", "b2");
    // The store has b.txt open while another file takes that name, so it is passed along and must
    // come back with an open handle.
    EXPECT_TRUE(RenameFile(dir / "b2.txt", dir / "b.txt", &store));
    EXPECT_GE(store.fileHandle(), 0);
}
