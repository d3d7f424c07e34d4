// The memory test before and during a load: the cgroup's limit counts, the
// line index is charged as the lines come, and a long load can be stopped.
#include "StoreTestFiles.h"
#include "fakes/ScriptedProgress.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"
#include "text/MemoryReserve.h"
#include "text/TextFileReader.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tarquel;
using namespace tarquel::test;
namespace fsys = std::filesystem;

namespace {

// A /sys/fs/cgroup of our own making.
void Put(const fsys::path& file, const std::string& text) {
    fsys::create_directories(file.parent_path());
    WriteAll(file, text);
}

int64_t probeBytes = 0;
int64_t ProbeValue() {
    return probeBytes;
}
struct Probe {
    explicit Probe(int64_t bytes) {
        probeBytes = bytes;
        SetMemoryProbe(ProbeValue);
    }
    ~Probe() { SetMemoryProbe(nullptr); }
};

} // namespace

TEST(MemoryLimit, CgroupLimitsAreReadAlongThePathToTheRoot) {
    TempDir dir;
    const fsys::path root = dir.path / "cgroup";
    const std::string self = dir / "self-cgroup";
    // v2: the group's own limit and a tighter one of its parent; reclaimable
    // file cache counts as free.
    Put(root / "user.slice/app/memory.max", "1610612736\n"); // 1.5 GB
    Put(root / "user.slice/app/memory.current", "1073741824\n");
    Put(root / "user.slice/app/memory.stat", "anon 1\ninactive_file 104857600\nfile 5\n");
    Put(root / "user.slice/memory.max", "max\n");
    Put(root / "user.slice/memory.current", "5000\n");
    WriteAll(self, "0::/user.slice/app\n");
    EXPECT_EQ(CgroupMemoryLeft(root.string(), self), 1610612736 - 1073741824 + 104857600);
    Put(root / "user.slice/memory.max", "600000000\n");
    EXPECT_EQ(CgroupMemoryLeft(root.string(), self), 600000000 - 5000);

    // v1: memory controller in its own hierarchy; the "no limit" number
    // of v1 and missing levels (a namespaced mount) count as no limit.
    Put(root / "memory/docker/abc/memory.limit_in_bytes", "536870912\n");
    Put(root / "memory/docker/abc/memory.usage_in_bytes", "436870912\n");
    Put(root / "memory/docker/abc/memory.stat", "cache 9\ntotal_inactive_file 1000\n");
    Put(root / "memory/memory.limit_in_bytes", "9223372036854771712\n");
    WriteAll(self, "4:memory:/docker/abc\n3:cpu,cpuacct:/docker/abc\n");
    EXPECT_EQ(CgroupMemoryLeft(root.string(), self), 100000000 + 1000);
    WriteAll(self, "4:cpuset,memory:/not/there\n");
    EXPECT_EQ(CgroupMemoryLeft(root.string(), self), INT64_MAX);

    // Usage above the limit leaves nothing; no cgroup file at all, no limit.
    Put(root / "user.slice/app/memory.current", "2000000000\n");
    WriteAll(self, "0::/user.slice/app\n");
    EXPECT_EQ(CgroupMemoryLeft(root.string(), self), 0);
    EXPECT_EQ(CgroupMemoryLeft(root.string(), dir / "missing"), INT64_MAX);
}

TEST(MemoryLimit, TheLineIndexIsChargedWhileLoading) {
    TempDir dir;
    // Same size, very different line counts: 200,000 one-byte lines need
    // an index of 1.6 MB that the bytes alone do not show.
    const std::string many = dir / "many.txt";
    const std::string few = dir / "few.txt";
    std::string manyBytes;
    for (int i = 0; i < 200000; ++i) manyBytes += "a\n";
    WriteAll(many, manyBytes);
    std::string fewBytes;
    for (int i = 0; i < 4000; ++i) fewBytes += std::string(99, 'b') + "\n";
    WriteAll(few, fewBytes);
    ASSERT_EQ(fsys::file_size(many), fsys::file_size(few));

    // Enough for the bytes, a fifth and the reserve, and a little more.
    const int64_t size = static_cast<int64_t>(manyBytes.size());
    Probe probe(size + size / 5 + ReserveBytes + 100000);
    {
        LineStore store(few);
        EXPECT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
        EXPECT_EQ(store.LineCount(), 4001);
    }
    LineStore store(many);
    EXPECT_EQ(CurrentLoadStatus(), LoadStatus::OutOfMemory);
    EXPECT_EQ(store.LineCount(), 0);
    // "Datei einfügen" charges its lines the same way.
    EXPECT_EQ(ReadInsertFile(few).messageId, 0);
    InsertedFile inserted = ReadInsertFile(many);
    EXPECT_EQ(inserted.messageId, 54);
    EXPECT_EQ(inserted.lines, nullptr);
}

TEST(MemoryLimit, ALongLoadReportsProgressAndStopsOnAbbruch) {
    TempDir dir;
    const std::string path = dir / "long.txt";
    std::string bytes;
    // Over four load chunks of 4 MB: at least one step each, however far
    // the reading runs ahead of the splitting.
    for (int i = 0; i < 200000; ++i) bytes += std::string(90, 'x') + "\n";
    WriteAll(path, bytes);
    ScriptedProgress going;
    SetLoadProgress(&going);
    {
        LineStore store(path);
        EXPECT_EQ(CurrentLoadStatus(), LoadStatus::Ok);
        EXPECT_GE(going.steps, 4);
        EXPECT_EQ(going.lastTotal, static_cast<int64_t>(bytes.size()));
    }
    ScriptedProgress stopped(2);
    SetLoadProgress(&stopped);
    LineStore store(path);
    SetLoadProgress(nullptr);
    EXPECT_EQ(CurrentLoadStatus(), LoadStatus::Cancelled);
    EXPECT_EQ(store.LineCount(), 0);
    EXPECT_EQ(stopped.steps, 2);
}
