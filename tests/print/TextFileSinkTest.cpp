#include "print/TextFileSink.h"

#include "fakes/TempFiles.h"
#include "fs/FaultInjectingFileSystem.h"
#include "fs/FileSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace tarquel {
namespace {

// Every row ends with CR LF, rows past the sink's 64 KiB buffer included, and
// bytes such as tabs, NUL and a lone LF inside a row are written as they are.
TEST(TextFileSink, WritesEachRowWithCrLf) {
    test::TempDir folder;
    std::string path = folder / "rows.txt";
    int fd = Files().Open(path, OpenWrite | OpenCreate | OpenTruncate);
    ASSERT_GE(fd, 0);
    std::string expected;
    {
        TextFileSink sink(fd);
        const std::string odd("a\tb\0c\nd", 7);
        sink.PrintLine(odd);
        expected += odd + "\r\n";
        for (int i = 0; i < 5000; ++i) {
            std::string row = std::to_string(i) + std::string(20, 'x');
            sink.PrintLine(row);
            expected += row + "\r\n";
        }
        sink.PrintLine("");
        expected += "\r\n";
        EXPECT_TRUE(sink.Finish());
    }
    Files().Close(fd);
    EXPECT_EQ(test::ReadAll(path), expected);
}

TEST(TextFileSink, ReportsAFailedWrite) {
    test::TempDir folder;
    std::string path = folder / "rows.txt";
    int fd = Files().Open(path, OpenWrite | OpenCreate | OpenTruncate);
    ASSERT_GE(fd, 0);
    {
        FaultInjectingFileSystem faults(1);
        ScopedFiles scope(faults);
        TextFileSink sink(fd);
        for (int i = 0; i < 10000; ++i) sink.PrintLine("0000FFF0: F0 F1");
        EXPECT_FALSE(sink.Finish());
        EXPECT_TRUE(faults.failed);
    }
    Files().Close(fd);
}

} // namespace
} // namespace tarquel
