// A load whose read stalls (a pipe, a procfs file, a hung mount) keeps
// asking its progress, so the window with "Abbruch" appears and answers,
// and "Abbruch" ends the load although the read never returns.
#include "fakes/ForwardingFileSystem.h"
#include "fakes/ScriptedProgress.h"
#include "fakes/TempFiles.h"
#include "fs/FaultInjectingFileSystem.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"

#include <chrono>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tarquel;

namespace {

// Reads of the opened file come from a pipe that nobody writes to: the
// first read blocks for good, as a stalled device would.
class StallingFiles final : public test::ForwardingFileSystem {
public:
    StallingFiles() {
        if (::pipe(ends) != 0) ends[0] = ends[1] = -1;
    }
    ~StallingFiles() override {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    int Open(const std::string& p, OpenFlags f, uint32_t m) override {
        int fd = real.Open(p, f, m);
        if (p == path) opened = fd;
        return fd;
    }
    int64_t Read(int fd, void* b, size_t n) override {
        return real.Read(fd == opened ? ends[0] : fd, b, n);
    }
    std::string path;
    int opened = -1;
    int ends[2] = {-1, -1};
};

} // namespace

TEST(StalledLoad, AbbruchEndsALoadWhoseReadNeverReturns) {
    test::TempDir dir;
    StallingFiles files;
    files.path = dir / "stalls.txt";
    test::WriteAll(files.path, "never read\n");
    ScriptedProgress progress(5); // "Abbruch" at the fifth step
    SetLoadProgress(&progress);
    auto began = std::chrono::steady_clock::now();
    {
        ScopedFiles scope(files);
        LineStore store(files.path);
        EXPECT_EQ(CurrentLoadStatus(), LoadStatus::Cancelled);
    }
    SetLoadProgress(nullptr);
    EXPECT_GE(progress.steps, 5);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
}
