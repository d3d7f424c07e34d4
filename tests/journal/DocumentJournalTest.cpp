#include "journal/DocumentJournal.h"
#include "base/Progress.h"
#include "base/WorkerPool.h"
#include "fakes/TempFiles.h"
#include "hex/FileWindow.h"
#include "journal/JournalFlusher.h"
#include "journal/JournalReplay.h"
#include "text/LineSort.h"
#include "text/LineStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace fsys = std::filesystem;
using namespace tarquel;
using test::ReadAll;
using test::TempDir;
using test::WriteAll;

namespace {

std::vector<std::string> LinesOf(const LineStore& store) {
    std::vector<std::string> out;
    for (int32_t n = 0; n < store.LineCount(); ++n) out.emplace_back(store.GetLine(n));
    return out;
}

// Replays a journal's bytes onto lines; the reading's result.
JournalReadResult Replay(const std::string& bytes, LineStore& lines) {
    TextReplay replay(lines, true);
    JournalReadResult result = ReadJournal(bytes, replay);
    replay.Finish();
    return result;
}

// Edits of every kind the store knows, chosen by a seeded generator.
void RandomEdit(LineStore& store, std::mt19937& random) {
    auto pick = [&](int32_t n) {
        return static_cast<int32_t>(random() % static_cast<uint32_t>(n));
    };
    const int32_t count = store.LineCount();
    const int32_t line = pick(count);
    const int length = store.LineLength(line);
    switch (random() % 7) {
    case 0:
        (void)store.InsertText(line, pick(length + 1), "xy");
        break;
    case 1:
        if (length > 0) (void)store.DeleteText(line, pick(length), 1);
        break;
    case 2:
        (void)store.InsertLine(pick(count + 1), "new line " + std::to_string(random() % 100));
        break;
    case 3:
        if (count > 1) (void)store.DeleteLine(line);
        break;
    case 4:
        if (length > 0) (void)store.ReplaceChar(line, pick(length), 'Q');
        break;
    case 5: {
        HugeCollection::Item item = nullptr;
        ASSERT_TRUE(HugeStringCollection::MakeString("put " + std::to_string(line), item));
        HugeCollection::Item old = store.At(line);
        (void)store.PutLine(line, item);
        HugeStringCollection::FreeString(old);
        break;
    }
    default:
        if (count > 2) store.DisposeFrom(count - 1);
        break;
    }
}

} // namespace

// Whatever the store goes through, the journal replayed onto the file as it
// was loaded gives exactly the store's lines; saving ends the journal.
TEST(DocumentJournal, ReplayedOntoTheFileGivesTheDocument) {
    TempDir dir;
    std::string file = dir / "doc.txt";
    WriteAll(file, "alpha\nbeta\n\ngamma delta\nlast");
    LineStore store(file);
    ASSERT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
    const std::string folder = dir / "state/tarqul/journal";
    DocumentJournal journal(folder, store);
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) RandomEdit(store, random);
    ASSERT_TRUE(journal.Flush(true));
    std::string path = journal.Path();
    ASSERT_FALSE(path.empty());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    LineStore again(file);
    JournalReadResult result = Replay(ReadAll(path), again);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.header.path, file);
    EXPECT_EQ(LinesOf(again), LinesOf(store));
    // The size follows the edits: 400 small edits of a tiny file.
    EXPECT_LT(fsys::file_size(path), 400u * 64);

    journal.Settled();
    EXPECT_FALSE(fsys::exists(path));
    EXPECT_FALSE(journal.Active());
}

// A sort on many threads puts the lines back without the observed puts:
// the journal still learns of every moved line.
TEST(DocumentJournal, FollowsASortOnManyThreads) {
    TempDir dir;
    LineStore store;
    std::mt19937 random(3);
    for (int i = 0; i < 70000; ++i)
        ASSERT_TRUE(store.InsertLine(0, "line " + std::to_string(random() % 100000)));
    // Untitled: the journal starts with the whole text, applied to no lines.
    LineStore base(16, 16);
    DocumentJournal journal(dir / "j", store);
    WorkerPool pool(4);
    NoProgress quiet;
    ASSERT_EQ(SortItems(store, 0, store.LineCount() - 1, {}, pool, quiet), SortOutcome::Sorted);
    ASSERT_TRUE(journal.Flush(true));
    TextReplay replay(base, true);
    EXPECT_TRUE(ReadJournal(ReadAll(journal.Path()), replay).complete);
    EXPECT_EQ(LinesOf(base), LinesOf(store));
}

// The header names the file as loaded: identity and check sum match a fresh
// load, and no longer match once the file changes.
TEST(DocumentJournal, HeaderTellsWhetherTheFileStillFits) {
    TempDir dir;
    std::string file = dir / "doc.txt";
    WriteAll(file, "one\ntwo\nthree\n");
    LineStore store(file);
    DocumentJournal journal(dir / "j", store);
    (void)store.InsertText(0, 0, ">");
    ASSERT_TRUE(journal.Flush(true));
    LineStore fresh(file);
    class Nothing : public JournalVisitor {
        bool Visit(const JournalRecord&) override { return true; }
    } nothing;
    JournalReadResult result = ReadJournal(ReadAll(journal.Path()), nothing);
    ASSERT_TRUE(result.haveHeader);
    uint64_t device = 0, inode = 0;
    int64_t size = 0, mtime = 0;
    ASSERT_TRUE(fresh.RememberedIdentity(device, inode, size, mtime));
    EXPECT_EQ(result.header.device, device);
    EXPECT_EQ(result.header.inode, inode);
    EXPECT_EQ(result.header.size, size);
    EXPECT_EQ(result.header.modifiedNs, mtime);
    EXPECT_EQ(result.header.checksum, LinesChecksum(fresh));
    EXPECT_EQ(result.header.lineCount, 4);
    WriteAll(file, "one\ntwo\nthreE\n");
    EXPECT_NE(LinesChecksum(LineStore(file)), result.header.checksum);
}

// An untitled document's journal holds its whole text; a journal cut short
// anywhere gives back exactly the state after its last complete record.
TEST(DocumentJournal, UntitledAndTruncatedJournals) {
    TempDir dir;
    LineStore store;
    DocumentJournal journal(dir / "j", store);
    std::vector<std::vector<std::string>> states;
    std::vector<size_t> sizes;
    for (int i = 0; i < 30; ++i) {
        (void)store.InsertText(0, store.LineLength(0), "t");
        if (i % 5 == 4) (void)store.InsertLine(1, "line " + std::to_string(i));
        ASSERT_TRUE(journal.Flush(false));
        states.push_back(LinesOf(store));
        sizes.push_back(fsys::file_size(journal.Path()));
    }
    const std::string bytes = ReadAll(journal.Path());
    int64_t taken = 0;
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        LineStore lines(16, 16);
        JournalReadResult result = Replay(bytes.substr(0, cut), lines);
        if (cut == bytes.size()) {
            EXPECT_TRUE(result.complete);
        }
        // Never fewer records for more bytes; cut where a flush ended, the
        // state of that flush.
        EXPECT_GE(result.records, taken);
        taken = result.records;
        size_t k = 0;
        while (k < sizes.size() && sizes[k] <= cut) ++k;
        if (k > 0 && sizes[k - 1] == cut) {
            EXPECT_EQ(LinesOf(lines), states[k - 1]) << "cut at " << cut;
        }
    }
    // A damaged byte in the middle keeps the records before it.
    std::string damaged = bytes;
    damaged[sizes[10] + 6] ^= 0x40;
    LineStore lines(16, 16);
    EXPECT_FALSE(Replay(damaged, lines).complete);
    EXPECT_EQ(LinesOf(lines), states[10]);
}

// A hex window's journal keeps the changed bytes with their offsets.
TEST(DocumentJournal, HexChanges) {
    TempDir dir;
    std::string file = dir / "data.bin";
    WriteAll(file, std::string(4096, 'a'));
    FileWindow window;
    ASSERT_EQ(window.Open(file, 256), FileWindow::Opened);
    ChangeList changes;
    DocumentJournal journal(dir / "j", window);
    changes.SetObserver(&journal);
    changes.Record({10, 'b', 'a'});
    changes.Record({4000, 'c', 'a'});
    changes.Record({10, 'd', 'a'});
    changes.Record({20, 'e', 'a'});
    changes.Remove(20);
    ASSERT_TRUE(journal.Flush(true));
    HexReplay replay;
    JournalReadResult result = ReadJournal(ReadAll(journal.Path()), replay);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.header.kind, JournalKind::Hex);
    EXPECT_EQ(result.header.size, 4096);
    std::vector<ByteChange> expected{{10, 'd', 'a'}, {4000, 'c', 'a'}};
    EXPECT_EQ(replay.Changes(), expected);
    std::string path = journal.Path();
    changes.Clear();
    EXPECT_FALSE(fsys::exists(path));
}

// The flusher writes within its interval without being asked.
TEST(JournalFlusher, WritesPendingRecordsByItself) {
    TempDir dir;
    LineStore store;
    DocumentJournal journal(dir / "j", store);
    JournalFlusher flusher(std::chrono::milliseconds(20));
    flusher.Add(&journal);
    (void)store.InsertText(0, 0, "typed");
    for (int i = 0; i < 500 && journal.HasPending(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(journal.HasPending());
    LineStore lines(16, 16);
    Replay(ReadAll(journal.Path()), lines);
    EXPECT_EQ(LinesOf(lines), std::vector<std::string>{"typed"});
    flusher.Remove(&journal);
}
