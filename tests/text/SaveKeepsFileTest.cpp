// Saving keeps what the file is: its write protection, owner, group,
// attributes, hard links and line ends; a failed in-place save puts the old
// bytes back; leftovers of an ended save go.
#include "StoreTestFiles.h"
#include "fakes/ForwardingFileSystem.h"
#include "fakes/ScriptedMessages.h"
#include "fs/FaultInjectingFileSystem.h"
#include "fs/ReplacingFileWriter.h"
#include "text/LineSource.h"
#include "text/TextSave.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace tarquel;
using namespace tarquel::test;
namespace fsys = std::filesystem;

namespace {

struct stat StatOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

size_t EntriesIn(const fsys::path& folder) {
    return static_cast<size_t>(
        std::distance(fsys::directory_iterator(folder), fsys::directory_iterator()));
}

// Loads path, replaces the text of its first line and saves it as
// "Speichern" does (the store's own line ends).
SaveResult SaveNewText(const std::string& path, const std::string& text, bool backup = false) {
    LineStore store(path);
    EXPECT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
    EXPECT_GE(store.DeleteText(0, 0, store.LineLength(0)), 0);
    EXPECT_GE(store.InsertText(0, 0, text), 0);
    StoreLineSource source(store);
    SaveOptions options;
    options.document = &store;
    options.makeBackup = backup;
    options.lineEndKind = store.lineEndKind();
    return SaveLines(path, source, options);
}

// The real file system with some answers changed, as other users, other
// folders and other file systems would give them.
class ChangedAnswers final : public ForwardingFileSystem {
public:
    bool fileWritable = true;   // the target itself
    bool folderWritable = true; // the folders
    bool ownerGivable = true;
    uint32_t user = 0; // EffectiveUser; kept from the real one by default
    bool changeUser = false;

    bool IsWritable(const std::string& p) override {
        FileStat st;
        bool isFolder = real.Stat(p, st) && st.isDirectory;
        if (isFolder ? !folderWritable : !fileWritable) return false;
        return real.IsWritable(p);
    }
    int CreateTemporary(std::string& t) override {
        if (!folderWritable && t.find("/.") != std::string::npos &&
            t.find(".tqsave-") != std::string::npos) {
            errno = EACCES;
            return -1;
        }
        return real.CreateTemporary(t);
    }
    bool ChangeOwner(int fd, uint32_t o, uint32_t g) override {
        if (!ownerGivable) {
            errno = EPERM;
            return false;
        }
        return real.ChangeOwner(fd, o, g);
    }
    uint32_t EffectiveUser() override { return changeUser ? user : real.EffectiveUser(); }
};

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

} // namespace

TEST(SaveKeepsFile, ReadOnlyTargetIsRefusedAndRootIsAskedFirst) {
    TempDir dir;
    const std::string path = dir / "ro.txt";
    WriteAll(path, "old\n");
    {
        // A user without write permission: refused, message 53, no question.
        ChangedAnswers fs;
        fs.fileWritable = false;
        ScopedFiles scope(fs);
        ScriptedMessages messages;
        ScopedMessages shown(messages);
        SaveResult result = SaveNewText(path, "new");
        EXPECT_FALSE(result.Succeeded());
        EXPECT_EQ(result.messageId, 53);
        EXPECT_TRUE(messages.shown.empty());
    }
    EXPECT_EQ(ReadAll(path), "old\n");

    // Root may write anything, so a file without write bits asks first.
    ::chmod(path.c_str(), 0444);
    ChangedAnswers fs;
    fs.changeUser = true;
    fs.user = 0;
    if (!RunningAsRoot()) fs.fileWritable = true; // access() would refuse a user
    ScopedFiles scope(fs);
    if (!RunningAsRoot()) {
        GTEST_SKIP() << "writing over a 0444 file needs root";
    }
    ScriptedMessages messages{MessageAnswer::No, MessageAnswer::Yes};
    ScopedMessages shown(messages);
    SaveResult declined = SaveNewText(path, "new");
    EXPECT_TRUE(declined.declined);
    EXPECT_EQ(declined.messageId, 0); // no error box after "Nein"
    EXPECT_EQ(ReadAll(path), "old\n");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("ro.txt"), std::string::npos);
    EXPECT_TRUE(SaveNewText(path, "new").Succeeded());
    EXPECT_EQ(ReadAll(path), "new\n");
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
}

TEST(SaveKeepsFile, OwnerGroupAndAttributesSurviveTheRename) {
    TempDir dir;
    const std::string path = dir / "shared.txt";
    WriteAll(path, "old\n");
    ::chmod(path.c_str(), 0660);
    bool ownerChanged = RunningAsRoot() && ::chown(path.c_str(), 4321, 4322) == 0;
    bool haveAttribute = ::setxattr(path.c_str(), "user.tarquel-test", "kept", 4, 0) == 0;
    ino_t before = StatOf(path).st_ino;

    ASSERT_TRUE(SaveNewText(path, "new").Succeeded());
    struct stat st = StatOf(path);
    EXPECT_EQ(ReadAll(path), "new\n");
    EXPECT_NE(st.st_ino, before) << "an ordinary file is replaced by a renamed copy";
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(EntriesIn(dir.path), 1u);
    if (ownerChanged) {
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
    } else {
        std::printf("owner not tested: needs root to give a file to another user\n");
    }
    if (haveAttribute) {
        char value[16] = {};
        EXPECT_EQ(::getxattr(path.c_str(), "user.tarquel-test", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    } else {
        std::printf("attributes not tested: the file system holds no user attributes\n");
    }
}

TEST(SaveKeepsFile, WritesInPlaceWhereARenameWouldChangeTheFile) {
    // Each case makes the rename lose something; the file must keep its
    // inode (so links and identity stay) and get the new bytes.
    struct Case {
        const char* name;
        bool hardLink;
        bool folderWritable;
        bool ownerGivable;
        bool stickyFolder = false; // of another user, as /tmp
    } cases[] = {
        {"second hard link", true, true, true},
        {"folder not writable", false, false, true},
        {"owner cannot be given", false, true, false},
        {"sticky folder of another user", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "t.txt";
        WriteAll(path, "old line\n");
        if (c.hardLink) ::link(path.c_str(), (dir / "other-name.txt").c_str());
        if (!c.ownerGivable) {
            if (!RunningAsRoot() || ::chown(path.c_str(), 4321, 4321) != 0) {
                std::printf("%s: skipped, needs root to give a file to another user\n", c.name);
                continue;
            }
        }
        ino_t before = StatOf(path).st_ino;
        ChangedAnswers fs;
        fs.folderWritable = c.folderWritable;
        fs.ownerGivable = c.ownerGivable;
        if (c.stickyFolder) {
            // Folder and file belong to someone else than the user saving.
            ::chmod(dir.path.c_str(), 01777);
            fs.changeUser = true;
            fs.user = ::geteuid() + 4321;
        }
        ScopedFiles scope(fs);
        ASSERT_TRUE(SaveNewText(path, "new").Succeeded());
        EXPECT_EQ(StatOf(path).st_ino, before);
        EXPECT_EQ(ReadAll(path), "new\n");
        if (c.hardLink) {
            EXPECT_EQ(ReadAll(dir / "other-name.txt"), "new\n");
        }
        // The temporary copy of the old bytes is gone after success.
        EXPECT_EQ(EntriesIn(dir.path), c.hardLink ? 2u : 1u);
    }
}

TEST(SaveKeepsFile, FailedInPlaceSavePutsTheOldBytesBack) {
    TempDir dir;
    // Where the copy goes when the folder refuses it: not the real home.
    TempDir cache;
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const std::string savedCache = oldCache ? oldCache : "";
    ::setenv("XDG_CACHE_HOME", cache.path.c_str(), 1);
    const std::string path = dir / "linked.txt";
    const std::string other = dir / "link2.txt";
    const std::string oldBytes = "old 1\nold 2\n";
    long failures = 0;
    for (long n = 1;; ++n) {
        for (const auto& e : fsys::directory_iterator(dir.path)) fsys::remove(e.path());
        WriteAll(path, oldBytes);
        ::link(path.c_str(), other.c_str());
        FaultInjectingFileSystem faulty(n);
        bool ok;
        ReplacingFileWriter::Strategy strategy;
        {
            ScopedFiles scope(faulty);
            ReplacingFileWriter writer; // undone when it goes without Commit
            ok = writer.Begin(path) && writer.Write("new bytes", 9) && writer.Commit();
            strategy = writer.UsedStrategy();
        }
        std::string now = ReadAll(path);
        EXPECT_TRUE(ok ? now == "new bytes" : now == oldBytes) << "failure at call " << n;
        EXPECT_EQ(ReadAll(other), now) << "failure at call " << n;
        // After a failure the old bytes are back and their copy is gone (a
        // success may leave the copy only when removing it failed).
        if (strategy == ReplacingFileWriter::Strategy::InPlace && (!ok || !faulty.failed)) {
            EXPECT_EQ(EntriesIn(dir.path), 2u) << "failure at call " << n;
        }
        if (!faulty.failed) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(strategy, ReplacingFileWriter::Strategy::InPlace);
            break;
        }
        failures += !ok;
    }
    EXPECT_GE(failures, 5);
    if (oldCache)
        ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

TEST(SaveKeepsFile, BackupServesAsTheCopyOfAnInPlaceSave) {
    TempDir dir;
    const std::string path = dir / "notes.txt";
    WriteAll(path, "old\n");
    ::link(path.c_str(), (dir / "hard.txt").c_str());
    ASSERT_TRUE(SaveNewText(path, "new", true).Succeeded());
    EXPECT_EQ(ReadAll(dir / "notes.BAK"), "old\n");
    EXPECT_EQ(ReadAll(dir / "hard.txt"), "new\n");
    EXPECT_EQ(EntriesIn(dir.path), 3u);
}

TEST(SaveKeepsFile, StaleTemporariesOfTheTargetAreRemoved) {
    TempDir dir;
    const std::string path = dir / "log.txt";
    WriteAll(path, "old\n");
    // What a killed save leaves: ours for this target and its backup; a
    // file of another target and a name that only looks alike stay.
    WriteAll(dir / ".log.txt.tqsave-a1B2c3", "half of the new text");
    WriteAll(dir / ".log.BAK.tqsave-x9Y8z7", "half of a backup");
    WriteAll(dir / ".other.txt.tqsave-a1B2c3", "someone else's");
    WriteAll(dir / ".log.txt.tqsave-long-name", "not ours");
    ASSERT_TRUE(SaveNewText(path, "new", true).Succeeded());
    std::vector<std::string> names;
    for (const auto& e : fsys::directory_iterator(dir.path))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".log.txt.tqsave-long-name",
                                               ".other.txt.tqsave-a1B2c3", "log.BAK", "log.txt"}));
    EXPECT_EQ(TemporaryPathFor("/a/b.txt"), "/a/.b.txt.tqsave-XXXXXX");
}

TEST(SaveKeepsFile, SpeichernKeepsTheLineEndsTheFileCameWith) {
    TempDir dir;
    struct Case {
        std::string bytes;
        int kind;
        std::string saved; // by "Speichern"
    } cases[] = {
        {"a\nb\nc\n", 1, "a\nb\nc\n"},       {"a\rb\rc", 2, "a\rb\rc"},
        {"a\r\nb\r\n", 0, "a\r\nb\r\n"},     {"a\nb\r\nc\n", 0, "a\r\nb\r\nc\r\n"}, // mixed: CR LF
        {"a\rb\nc\r", 0, "a\r\nb\r\nc\r\n"}, {"no line end", 0, "no line end"},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "f.txt";
        WriteAll(path, c.bytes);
        LineStore store(path);
        ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
        EXPECT_EQ(store.lineEndKind(), c.kind) << c.bytes;
        StoreLineSource source(store);
        SaveOptions options;
        options.document = &store;
        options.lineEndKind = store.lineEndKind();
        ASSERT_TRUE(SaveLines(path, source, options).Succeeded());
        EXPECT_EQ(ReadAll(path), c.saved);
    }
    // A save under another kind makes that the document's kind.
    const std::string path = dir / "g.txt";
    WriteAll(path, "x\ny\n");
    LineStore store(path);
    StoreLineSource source(store);
    SaveOptions options;
    options.document = &store;
    options.lineEndKind = 2;
    ASSERT_TRUE(SaveLines(path, source, options).Succeeded());
    EXPECT_EQ(store.lineEndKind(), 2);
    EXPECT_EQ(ReadAll(path), "x\ry\r");
}
