/*
 * Loads real files from temporary directories and compares the lines, sizes and status with
 * expected values or with the result of splitting the whole text at once. A LineStore loads in its
 * constructor and leaves its result in CurrentLoadStatus, which has to be read before the next
 * load. The file system and the memory probe are shared by the whole program and replaced for a
 * scope, so a replacement must be in place before the store is built. Failed loads are checked
 * too, for leaving an empty store without a file handle.
 */
#include "StoreTestFiles.h"
#include "fakes/ForwardingFileSystem.h"
#include "fs/FaultInjectingFileSystem.h"
#include "text/LineStore.h"
#include "text/LoadChunk.h"
#include "text/LoadStatus.h"
#include "text/MemoryReserve.h"
#include "text/SplitLines.h"
#include "text/TextFileReader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarquel;
using namespace tarquel::test;

namespace {

using Lines = std::vector<std::string>;

// With crlfOnly on, only the pair CR LF ends a line, and a CR or LF alone is part of the text.
// With it off, each of the three forms ends a line.
TextFileOptions CrlfOnly(bool on) {
    TextFileOptions options;
    options.crlfOnly = on;
    return options;
}

// Sets the memory probe for a scope. The destructor clears it and does not bring an earlier one
// back, so two probes must not be nested.
struct Probe {
    explicit Probe(MemoryProbe p) { SetMemoryProbe(p); }
    ~Probe() { SetMemoryProbe(nullptr); }
};

// The lines that splitting the whole text at once gives, and the longest.
struct WholeSplit {
    // Passes all bytes in one call marked as the last, so nothing is carried over and the text
    // after the last line end becomes a line as well. This gives the reference for loads that see
    // the same bytes in pieces.
    WholeSplit(const std::string& bytes, bool crlfOnly) {
        int32_t count = 0;
        size_t rest = 0;
        ok = SplitLines(bytes, crlfOnly, true, lines, count, longest, rest) == SplitOk;
    }
    HugeStringCollection lines{16, 1 << 16};
    int32_t longest = 0;
    bool ok = false;
};

// Whether store holds the lines of whole from line `from` on.
::testing::AssertionResult SameLines(const LineStore& store, WholeSplit& whole, int32_t from = 0) {
    // The counts are compared in full even when from skips lines, and before the loop, so that the
    // loop cannot index past the end of whole.
    if (store.LineCount() != whole.lines.itemCount())
        return ::testing::AssertionFailure()
               << store.LineCount() << " lines, not " << whole.lines.itemCount();
    for (int32_t i = from; i < store.LineCount(); ++i)
        if (store.GetLine(i) != whole.lines.StringAt(i))
            return ::testing::AssertionFailure() << "line " << i;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(TextFileLoad, SplitsByTheLineEndRule) {
    // The text after the last line end is a line too, even when empty: an empty file has one line
    // and "abc\r\n" two. In "\n\r\r\n\n" the ends are LF, CR, CR LF and LF, four in all, so there
    // are five empty lines. With crlfOnly the CR and LF around the pair in "\r\r\n\n" stay in the
    // text.
    struct Case {
        std::string bytes;
        bool crlfOnly;
        Lines lines;
    } cases[] = {
        {"", false, {""}},
        {"abc\r\n", false, {"abc", ""}},
        {"a\rb\nc\r\nd", false, {"a", "b", "c", "d"}},
        {"a\rb\nc\r\nd", true, {"a\rb\nc", "d"}},
        {"\n\r\r\n\n", false, {"", "", "", "", ""}},
        {"x\r", false, {"x", ""}},
        {"x\r", true, {"x\r"}},
        {"\r\r\n\n", true, {"\r", "\n"}},
        {"tab\there\xe4\xf6\xfc", false, {"tab\there\xe4\xf6\xfc"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        WriteAll(dir / "t.txt", c.bytes);
        LineStore store(dir / "t.txt", CrlfOnly(c.crlfOnly));
        ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
        EXPECT_EQ(LinesOf(store), c.lines) << c.bytes << " crlfOnly=" << c.crlfOnly;
        EXPECT_EQ(store.fileSize(), static_cast<int64_t>(c.bytes.size()));
        for (int32_t i = 0; i < store.LineCount(); ++i)
            if (store.LineLength(i) == 0) {
                // An empty line is held as a null item, so code that uses ItemAt directly has to
                // expect null.
                EXPECT_EQ(store.ItemAt(i), nullptr);
            }
    }
}

TEST(TextFileLoad, RefusesZeroBytesAndOverlongLines) {
    TempDir dir;
    // A line may have 32,000 bytes without its line end, whether it is the first or the last one
    // and whether or not it ends with a line end. A zero byte anywhere refuses the file, and the
    // explicit length 4 is needed to get it into the string.
    struct Case {
        std::string bytes;
        LoadStatus status;
        int longest;
    } cases[] = {
        {std::string(32000, 'a') + "\n" + std::string(31999, 'b'), LoadStatus::Ok, 32000},
        {"b\n" + std::string(32000, 'a'), LoadStatus::Ok, 32000},
        {"b\n" + std::string(32001, 'a') + "\n", LoadStatus::NotText, 0},
        {"b\n" + std::string(32001, 'a'), LoadStatus::NotText, 0},
        {std::string("ab\0c", 4), LoadStatus::NotText, 0},
        {std::string(100000, 'x') + std::string(1, '\0'), LoadStatus::NotText, 0},
    };
    for (const auto& c : cases) {
        WriteAll(dir / "t.txt", c.bytes);
        LineStore store(dir / "t.txt");
        EXPECT_EQ(CurrentLoadStatus(), c.status) << c.bytes.size();
        EXPECT_EQ(store.longestLine(), c.longest);
        // A refused load keeps nothing: no lines, no open handle and no name, even when valid
        // lines came before the bad one.
        if (c.status != LoadStatus::Ok) {
            EXPECT_EQ(store.LineCount(), 0);
            EXPECT_EQ(store.fileHandle(), -1);
            EXPECT_TRUE(store.fileName().empty());
        }
    }
    LineStore missing(dir / "none.txt");
    EXPECT_EQ(CurrentLoadStatus(), LoadStatus::FileAccessFailed);
    EXPECT_EQ(missing.fileSize(), -1);
    // open() for reading succeeds on a directory, so it is not enough to rely on that call
    // failing.
    LineStore folder(dir.path.string());
    EXPECT_EQ(CurrentLoadStatus(), LoadStatus::FileAccessFailed);
    // A pipe without a writer would block open() for ever.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    LineStore pipe(dir / "pipe");
    EXPECT_EQ(CurrentLoadStatus(), LoadStatus::FileAccessFailed);
    EXPECT_EQ(FileSizeOf(dir / "pipe"), -1);
}

// Files larger than one load chunk: a CR LF pair, a CR alone and a line may
// each straddle the boundary between two blocks.
TEST(TextFileLoad, LinesAcrossBlockBoundariesAreWhole) {
    TempDir dir;
    // Bytes of the file in the first chunk.
    const size_t block = LoadChunk::MaxSize - LoadChunk::HeaderSize - TextFileReader::CarryRoom;
    // The CR stands at offset crAt. With block - 1 it is the last byte of the first chunk and its
    // LF starts the next; with block - 2 the pair just fits; with block the text of the line ends
    // the chunk and the pair follows.
    for (size_t crAt : {block - 1, block - 2, block}) {
        for (bool crlfOnly : {false, true}) {
            std::string bytes;
            Lines expected;
            // Each line takes 39 bytes. The loop stops with 2 to 40 bytes left before crAt, so the
            // line of "z" below always has a positive length and puts the CR exactly there.
            while (bytes.size() + 40 < crAt) {
                expected.push_back(std::string(37, 'q'));
                bytes += expected.back() + "\r\n";
            }
            expected.push_back(std::string(crAt - bytes.size(), 'z')); // its CR ends at crAt
            // The CR alone in the text behind the boundary shows that the line end rule still
            // holds there: it makes two lines or one, depending on crlfOnly.
            bytes += expected.back() + "\r\nlast\rline";
            if (crlfOnly) {
                expected.push_back("last\rline");
            } else {
                expected.push_back("last");
                expected.push_back("line");
            }
            WriteAll(dir / "big.txt", bytes);
            LineStore store(dir / "big.txt", CrlfOnly(crlfOnly));
            ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
            EXPECT_TRUE(LinesOf(store) == expected) << crAt << " " << crlfOnly;
        }
    }
}

namespace {

// Hands out reads of a few odd sizes, as pipes and network file systems may.
class ShortReads final : public ForwardingFileSystem {
public:
    // Each call returns at most the next size of the table, so a CR and its LF often come from
    // different reads. No size is 0, since a read of 0 bytes means the end of the file. The 8 has
    // to match the number of sizes.
    int64_t Read(int fd, void* b, size_t n) override {
        static const size_t sizes[] = {1, 7, 4096, 65, 100000, 2, 31999, 3};
        return real.Read(fd, b, std::min(n, sizes[next++ % 8]));
    }

private:
    size_t next = 0;
};

} // namespace

// Reads of any size give the lines that splitting the whole text gives.
TEST(TextFileLoad, ShortReadsGiveTheSameLines) {
    TempDir dir;
    std::string bytes;
    // About 9 MiB of lines of 0 to 299 letters. Out of five lines one ends in CR, one in LF and
    // three in CR LF, so that short reads cut through each kind.
    for (int i = 0; bytes.size() < (size_t{9} << 20); ++i) {
        bytes += std::string(static_cast<size_t>(i * 7919 % 300), 'a' + i % 26);
        bytes += i % 5 == 0 ? "\r" : i % 5 == 1 ? "\n" : "\r\n";
    }
    WriteAll(dir / "t.txt", bytes);
    for (bool crlfOnly : {false, true}) {
        WholeSplit whole(bytes, crlfOnly);
        ASSERT_TRUE(whole.ok);
        ShortReads shortReads;
        // Must come before the store, which reads the file in its constructor. The reference above
        // is made from the bytes in memory and does not pass through it.
        ScopedFiles scope(shortReads);
        LineStore store(dir / "t.txt", CrlfOnly(crlfOnly));
        ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
        EXPECT_TRUE(SameLines(store, whole));
        EXPECT_EQ(store.longestLine(), whole.longest);
    }
}

TEST(TextFileLoad, ReserveTestRefusesBeforeReading) {
    TempDir dir;
    WriteAll(dir / "t.txt", std::string(1000, 'a'));
    Probe small([] { return int64_t{201199}; }); // 1000 + 200 + 200,000 - 1
    // Counts the reads and passes them on, so that the test can tell a refusal before reading from
    // one after it.
    struct CountingReads final : ForwardingFileSystem {
        int64_t Read(int fd, void* b, size_t n) override {
            ++reads;
            return real.Read(fd, b, n);
        }
        int reads = 0;
    } counting;
    ScopedFiles scope(counting);
    LineStore store(dir / "t.txt");
    EXPECT_EQ(CurrentLoadStatus(), LoadStatus::OutOfMemory);
    EXPECT_EQ(store.fileSize(), -1);
    EXPECT_EQ(store.LineCount(), 0);
    // A refused store is left with capacity 1 and no growth, not with the sizes worked out for the
    // file.
    EXPECT_EQ(store.capacity(), 1);
    EXPECT_EQ(store.growBy(), 0);
    EXPECT_EQ(counting.reads, 0);
    // Exactly 201,200 bytes are enough, so the limit is included. This replaces the probe set by
    // small, whose destructor still clears it at the end.
    SetMemoryProbe([] { return int64_t{201200}; });
    LineStore fits(dir / "t.txt");
    EXPECT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
    EXPECT_EQ(fits.fileSize(), 1000);
    EXPECT_EQ(fits.capacity(), 125); // 1000 / 40 + 100
}

TEST(TextFileLoad, AvailableMemoryIsBoundedByTheAddressSpaceLimit) {
    // This style starts the test program anew for the child instead of going on in a forked copy,
    // which is unreliable once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first number in statm is the size of the address space in pages, and stoull stops at the
    // blank behind it. The limit is set 64 MiB above that, so at most 64 MiB may be reported as
    // available, and a request for 60 MiB must already be refused. Exit code 2 means that the
    // limit could not be set, 1 that a value was wrong.
    EXPECT_EXIT(
        {
            // In a child: the limit must not outlive the test.
            rlimit limit{};
            std::string statm = ReadAll("/proc/self/statm");
            rlim_t used = std::stoull(statm) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
            limit.rlim_cur = limit.rlim_max = used + (rlim_t{64} << 20);
            if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
            int64_t available = AvailableMemory();
            std::_Exit(available > 0 && available <= (int64_t{64} << 20) &&
                               !FitsInMemory(int64_t{60} << 20)
                           ? 0
                           : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Makes the first file system call fail, then the second and so on, each with a new store. The
// number of calls a load makes need not be known: once n is past the last one nothing fails, the
// load must succeed, and the loop ends.
TEST(TextFileLoad, EveryFailurePointLeavesNothingLoaded) {
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 400000; ++i) bytes += "line " + std::to_string(i) + "\n"; // two chunks
    WriteAll(dir / "t.txt", bytes);
    Probe plenty([] { return INT64_MAX; }); // only the load's own calls count
    for (long n = 1;; ++n) {
        FaultInjectingFileSystem faulty(n);
        // Declared between faulty and the store, so the store is destroyed first, while faulty is
        // still installed and alive.
        ScopedFiles scope(faulty);
        LineStore store(dir / "t.txt");
        if (!faulty.failed) {
            EXPECT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
            // Each of the 400,000 lines ends in LF, and the empty text after the last one is a
            // line too.
            EXPECT_EQ(store.LineCount(), 400001);
            break;
        }
        EXPECT_NE(CurrentLoadStatus(), LoadStatus::Ok) << n;
        EXPECT_EQ(store.LineCount(), 0) << n;
        EXPECT_EQ(store.fileHandle(), -1) << n;
    }
}

TEST(TextFileLoad, NoticesAChangedFileUntilReopened) {
    TempDir dir;
    std::string path = dir / "t.txt";
    WriteAll(path, "old\n");
    LineStore store(path);
    ASSERT_GE(store.fileHandle(), 0);
    EXPECT_FALSE(store.FileChangedOnDisk());
    WriteAll(path, "changed by someone else\n");
    EXPECT_TRUE(store.FileChangedOnDisk());
    // Takes the file as it is now as the new state to compare with, so the same change is not
    // reported again.
    EXPECT_TRUE(store.ReopenFile());
    EXPECT_FALSE(store.FileChangedOnDisk());
    std::filesystem::remove(path);
    EXPECT_FALSE(store.FileChangedOnDisk()); // nothing there to overwrite
}

// An empty file is no error but gives no lines, so lines may be null even when messageId is 0.
// Failures are told apart by number: 55 for a zero byte, 52 for a missing file and 54 for too
// little memory.
TEST(TextFileLoad, InsertFileReader) {
    TempDir dir;
    WriteAll(dir / "empty.txt", "");
    WriteAll(dir / "two.txt", "a\r\nb");
    WriteAll(dir / "bin.txt", std::string("a\0", 2));
    auto empty = ReadInsertFile(dir / "empty.txt");
    EXPECT_EQ(empty.messageId, 0);
    EXPECT_EQ(empty.lines, nullptr);
    auto two = ReadInsertFile(dir / "two.txt");
    ASSERT_NE(two.lines, nullptr);
    EXPECT_EQ(two.lines->itemCount(), 2);
    EXPECT_EQ(two.lines->StringAt(1), "b");
    EXPECT_EQ(ReadInsertFile(dir / "bin.txt").messageId, 55);
    EXPECT_EQ(ReadInsertFile(dir / "none.txt").messageId, 52);
    // Set last because it holds until the end of the test and would make the earlier reads fail
    // too.
    Probe none([] { return int64_t{0}; });
    EXPECT_EQ(ReadInsertFile(dir / "two.txt").messageId, 54);
}

TEST(SplitLines, CarriesTheRemainderAndAPendingCr) {
    HugeStringCollection lines(4, 4);
    int32_t count = 0, longest = 0;
    size_t rest = 0;
    // Not the last piece, so only "ab" is taken. The three bytes "cd\r" are reported as the rest,
    // and the caller has to pass them again in front of the next bytes, as the second call does.
    EXPECT_EQ(SplitLines("ab\ncd\r", false, false, lines, count, longest, rest), SplitOk);
    EXPECT_EQ(rest, 3u); // "cd\r" waits: the LF may follow
    EXPECT_EQ(SplitLines("cd\r\nef", false, true, lines, count, longest, rest), SplitOk);
    ASSERT_EQ(lines.itemCount(), 3);
    EXPECT_EQ(lines.StringAt(1), "cd");
    EXPECT_EQ(lines.StringAt(2), "ef");
    // The count and the longest length go on from one call to the next: one line from the first
    // piece and two from the second.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(longest, 2);
    // An unfinished line is refused as soon as it is over the limit, without waiting for its end.
    // A CR waiting at the end of the piece does not count, so 32,000 bytes and a CR still pass.
    EXPECT_EQ(SplitLines(std::string(32001, 'x'), false, false, lines, count, longest, rest),
              SplitLineTooLong);
    EXPECT_EQ(SplitLines(std::string(32000, 'x') + "\r", false, false, lines, count, longest, rest),
              SplitOk);
    // A zero byte ends the text here: "y" becomes the last line, the bytes behind it are dropped
    // and the result is still SplitOk. A caller that has to refuse such text must look for the
    // zero itself.
    EXPECT_EQ(
        SplitLines(std::string_view("x\ny\0z\n", 6), false, true, lines, count, longest, rest),
        SplitOk);
    EXPECT_EQ(lines.StringAt(lines.itemCount() - 1), "y");
}

// The line ends are counted as the file is read, 64 bytes at a time, so that
// a file of too many lines is refused long before it is split; a CR LF pair
// split by the end of such a block is one line end there too. With CR at
// the last byte of every block, a file of exactly as many lines as the limit
// loads; one line more does not.
TEST(TextFileLoad, TheEarlyLineCountTakesAPairAcrossBlocksOnce) {
    TempDir dir;
    constexpr int32_t Limit = 40;
    // The first line puts its CR at offset 63 and its LF at 64. Each further line is 62 letters
    // and a pair, 64 bytes in all, so its CR is again the last byte of a block, at 127, 191 and so
    // on. With "end" the file has exactly the given number of lines.
    auto fileOf = [](int32_t lines) {
        std::string bytes = std::string(63, 'a') + "\r\n"; // the CR at offset 63
        for (int32_t i = 2; i < lines; ++i) bytes += std::string(62, 'b') + "\r\n";
        return bytes + "end";
    };
    for (bool crlfOnly : {false, true}) {
        // 40 lines have 39 pairs. If each were counted once for its CR and once for its LF, the
        // file at the limit would be refused as well.
        for (int32_t lines : {Limit, Limit + 1}) {
            SCOPED_TRACE(testing::Message() << "crlfOnly " << crlfOnly << ", lines " << lines);
            const std::string bytes = fileOf(lines);
            WriteAll(dir / "t.txt", bytes);
            int fd = ::open((dir / "t.txt").c_str(), O_RDONLY);
            ASSERT_GE(fd, 0);
            HugeStringCollection target(16, 64);
            int32_t longest = 0;
            ReadControl control;
            control.maxLineCount = Limit;
            LoadStatus status = TextFileReader::Read(fd, static_cast<int64_t>(bytes.size()),
                                                     crlfOnly, target, longest, &control);
            ::close(fd);
            if (lines <= Limit) {
                ASSERT_EQ(status, LoadStatus::Ok);
                EXPECT_EQ(target.itemCount(), lines);
                EXPECT_EQ(target.StringAt(lines - 1), "end");
            } else {
                EXPECT_EQ(status, LoadStatus::TooManyLines);
                // The refusal comes before any line is stored, so the target is still empty.
                EXPECT_EQ(target.itemCount(), 0);
            }
        }
    }
}

// A file of many lines is held in the packed index until its first change;
// the lines are the same before and after, long ones (over a thousand bytes)
// and lines across chunk boundaries included.
TEST(TextFileLoad, ALargeFileIsPackedUntilItsFirstChange) {
    TempDir dir;
    std::string bytes;
    for (uint32_t i = 0; bytes.size() < (size_t{12} << 20); ++i) {
        // Unsigned multiplication wraps around, so the values are scattered but the same in each
        // run. For i = 1 mix is 2654435761, which gives 61 letters "b" and an LF.
        const uint32_t mix = i * 2654435761u;
        // About one line in seven is empty; a few have 1,000 to 10,000 bytes, far below the limit
        // of 32,000; the rest are shorter than 90.
        size_t length = mix % 7 == 0 ? 0 : mix % 97 == 0 ? 1000 + mix % 9001 : mix % 90;
        bytes += std::string(length, static_cast<char>('a' + i % 26));
        bytes += mix % 3 == 0 ? "\r" : mix % 3 == 1 ? "\n" : "\r\n";
    }
    bytes += "no line end";
    WriteAll(dir / "t.txt", bytes);
    for (bool crlfOnly : {false, true}) {
        // The expected lines come from the split and not from the loop above, because an empty
        // line ending in LF right after a line ending in CR joins with it to one CR LF pair.
        WholeSplit whole(bytes, crlfOnly);
        ASSERT_TRUE(whole.ok);
        LineStore store(dir / "t.txt", CrlfOnly(crlfOnly));
        ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
        EXPECT_NE(store.Packed(), nullptr);
        EXPECT_TRUE(SameLines(store, whole));
        EXPECT_EQ(store.longestLine(), whole.longest);
        const std::string second(whole.lines.StringAt(1));
        // Returns the new length of the line. This first change makes the store give up the packed
        // index, and each line has to come through it unchanged but for the inserted "x".
        ASSERT_EQ(store.InsertText(1, 0, "x"), static_cast<int>(second.size()) + 1);
        EXPECT_EQ(store.Packed(), nullptr);
        EXPECT_EQ(store.GetLine(1), "x" + second);
        EXPECT_EQ(store.GetLine(0), whole.lines.StringAt(0));
        EXPECT_TRUE(SameLines(store, whole, 2));
    }
}
