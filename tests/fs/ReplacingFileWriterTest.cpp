#include "fs/ReplacingFileWriter.h"
#include "fakes/ForwardingFileSystem.h"
#include "fakes/TempFiles.h"
#include "fs/FaultInjectingFileSystem.h"

#include <cerrno>

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fsys = std::filesystem;
using namespace tarquel;

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

TEST(ReplacingFileWriter, KeepsModeAndWritesThroughSymlink) {
    TempDir dir;
    auto real = dir.path / "real.txt";
    WriteAll(real, "old");
    ::chmod(real.c_str(), 0640);
    auto link = dir.path / "link.txt";
    fsys::create_symlink(real, link);
    ASSERT_TRUE(ReplaceFileContents(link.string(), "new bytes"));
    EXPECT_TRUE(fsys::is_symlink(link));
    EXPECT_EQ(ReadAll(real), "new bytes");
    struct stat st;
    ::stat(real.c_str(), &st);
    // The mask leaves the permission bits. 0640 differs from the 0644 that a new file gets under
    // the common umask of 022, so a lost mode would show.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Two entries are the file and its link; a third would be a leftover.
    EXPECT_EQ(std::distance(fsys::directory_iterator(dir.path), fsys::directory_iterator()), 2);
}

TEST(ReplacingFileWriter, EveryFailurePointLeavesOldOrNewBytes) {
    TempDir dir;
    auto target = dir.path / "t.txt";
    const std::string oldBytes = "the old content\r\n";
    const std::string newBytes(100000, 'n');
    long points = 0;
    long reportedAfterRename = 0; // failures with the new bytes already in place
    for (long n = 1;; ++n) {
        WriteAll(target, oldBytes);
        FaultInjectingFileSystem faulty(n);
        bool ok;
        {
            ScopedFiles scope(faulty);
            ok = ReplaceFileContents(target.string(), newBytes);
        }
        std::string now = ReadAll(target);
        // A failure that another way around survives may still succeed; a
        // success always means the new bytes (a failed flush of the folder
        // after the rename is reported with them in place), and nothing of
        // ours is left beside the target.
        EXPECT_TRUE(ok ? now == newBytes : now == oldBytes || now == newBytes)
            << "failure at call " << n;
        EXPECT_EQ(std::distance(fsys::directory_iterator(dir.path), fsys::directory_iterator()), 1)
            << "failure at call " << n;
        if (!faulty.failed) {
            EXPECT_TRUE(ok);
            break;
        }
        points += !ok;
        reportedAfterRename += !ok && now == newBytes;
    }
    EXPECT_GE(points, 5);
    // Opening, flushing and closing the folder after the rename can fail, and
    // each such failure is reported although the new bytes are there.
    EXPECT_GE(reportedAfterRename, 3);
}

namespace {

// A disk that fills up after `room` bytes (ENOSPC), and write-back hints that
// fail or succeed as told, counted.
class FillingDisk final : public test::ForwardingFileSystem {
public:
    int64_t room = INT64_MAX;
    bool hintsFail = false;
    int hints = 0;
    int64_t Write(int fd, const void* b, size_t n) override {
        if (static_cast<int64_t>(n) > room) {
            errno = ENOSPC;
            return -1;
        }
        room -= static_cast<int64_t>(n);
        return real.Write(fd, b, n);
    }
    bool StartWriteBack(int fd, int64_t offset, int64_t n) override {
        ++hints;
        if (hintsFail) {
            errno = EIO;
            return false;
        }
        return real.StartWriteBack(fd, offset, n);
    }
};

} // namespace

// Large saves hand what they wrote to the disk as they go; a failing hint
// changes nothing, a disk that fills up in the middle leaves the old bytes.
TEST(ReplacingFileWriter, WriteBackHintsAndAFullDiskInTheMiddle) {
    TempDir dir;
    auto target = dir.path / "t.txt";
    const std::string oldBytes = "old\n";
    const std::string block(size_t{1} << 20, 'n');
    for (int trial = 0; trial < 3; ++trial) {
        WriteAll(target, oldBytes);
        FillingDisk disk;
        disk.hintsFail = trial == 1;
        if (trial == 2) disk.room = int64_t{12} << 20;
        bool ok;
        {
            ScopedFiles scope(disk);
            ReplacingFileWriter writer;
            ok = writer.Begin(target.string());
            for (int i = 0; i < 20 && ok; ++i) ok = writer.Write(block.data(), block.size());
            ok = writer.Commit() && ok;
        }
        EXPECT_EQ(ok, trial != 2) << trial;
        EXPECT_GE(disk.hints, 1) << trial;
        const std::string now = ReadAll(target);
        if (ok) {
            EXPECT_EQ(now.size(), 20 * block.size());
        } else {
            EXPECT_EQ(now, oldBytes);
        }
        EXPECT_EQ(std::distance(fsys::directory_iterator(dir.path), fsys::directory_iterator()), 1);
    }
}

TEST(ReplacingFileWriter, RefusesDirectoryAndMissingFolder) {
    TempDir dir;
    EXPECT_FALSE(ReplaceFileContents(dir.path.string(), "x"));
    EXPECT_FALSE(ReplaceFileContents((dir.path / "no" / "such").string(), "x"));
}

// A device, a FIFO or a socket, directly or through a link, stays what it
// is: refused before anything is written, nothing made beside it.
TEST(ReplacingFileWriter, RefusesTargetsThatAreNoRegularFile) {
    TempDir dir;
    auto fifo = dir.path / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto socket = dir.path / "socket";
    ASSERT_EQ(::mknod(socket.c_str(), S_IFSOCK | 0600, 0), 0);
    fsys::create_symlink(fifo, dir.path / "to-fifo");
    fsys::create_symlink("/dev/null", dir.path / "to-null");
    const std::string targets[] = {fifo.string(), socket.string(), dir / "to-fifo", dir / "to-null",
                                   "/dev/null"};
    for (const std::string& target : targets) {
        ReplacingFileWriter writer;
        EXPECT_FALSE(writer.Begin(target)) << target;
        EXPECT_TRUE(writer.Refused()) << target;
    }
    EXPECT_TRUE(fsys::is_fifo(fifo));
    EXPECT_TRUE(fsys::is_socket(socket));
    EXPECT_TRUE(fsys::is_symlink(dir.path / "to-fifo"));
    EXPECT_TRUE(fsys::is_character_file("/dev/null"));
    EXPECT_EQ(std::distance(fsys::directory_iterator(dir.path), fsys::directory_iterator()), 4);
}

// A link whose destination is missing (also through a second link, or
// given relative to the link's folder) gets that destination made.
TEST(ReplacingFileWriter, DanglingLinkGetsItsDestinationMade) {
    TempDir dir;
    fsys::create_directory(dir.path / "sub");
    fsys::create_symlink("sub/real.txt", dir.path / "link");
    fsys::create_symlink("link", dir.path / "second");
    ASSERT_TRUE(ReplaceFileContents(dir / "second", "made"));
    EXPECT_TRUE(fsys::is_symlink(dir.path / "link"));
    EXPECT_TRUE(fsys::is_symlink(dir.path / "second"));
    EXPECT_EQ(ReadAll(dir.path / "sub" / "real.txt"), "made");
    fsys::create_symlink("loop-b", dir.path / "loop-a");
    fsys::create_symlink("loop-a", dir.path / "loop-b");
    EXPECT_FALSE(ReplaceFileContents(dir / "loop-a", "x"));
    EXPECT_TRUE(fsys::is_symlink(dir.path / "loop-a"));
}
