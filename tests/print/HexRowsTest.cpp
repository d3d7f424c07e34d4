/*
 * Checks the hex dump used for printing: the layout of one row, the bytes a print range covers,
 * and the walk that reads a span and sends it out row by row. The layout and range tests call
 * their functions directly on small inputs. The last test gives EmitHexRows a reader and either a
 * sink or an open descriptor, then makes a write and a read fail.
 */
#include "print/HexRows.h"

#include "fakes/TempFiles.h"
#include "fs/FaultInjectingFileSystem.h"
#include "fs/FileSystem.h"
#include "text/PrintSink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace tarquel {
namespace {

// Takes a view because the sample holds a NUL; the sv suffix keeps all 10 bytes of the literal.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}
using namespace std::string_view_literals;

// A 16-byte row is 75 wide: 10 for the address, 47 for the hex field (16 * 3 - 1), 2 blanks and 16
// characters, which therefore begin at column 59.
TEST(HexRows, RowFormat) {
    auto ten = Bytes("AB\r\n\x00\x7F\x80 yz"sv);
    HexRowFormat normal;
    EXPECT_EQ(FormatHexRow(0x120, ten.data(), 10, normal),
              "00000120: 41 42 0D 0A 00 7F 80 20-79 7A" + std::string(18, ' ') + "  AB...\x7F. yz" +
                  std::string(6, ' '));
    HexRowFormat all{16, true, false};
    EXPECT_EQ(FormatHexRow(0, ten.data(), 10, all).substr(59), "AB\r\n.\x7F\x80 yz      ");
    // For a text file CR and LF become dots even with all characters on, as they would break the
    // row in two.
    HexRowFormat file{16, true, true};
    EXPECT_EQ(FormatHexRow(0, ten.data(), 10, file).substr(59), "AB...\x7F\x80 yz      ");
    // At 64 bytes a row the hex field is left out, so the width is 10 + 64 = 74.
    HexRowFormat block{64, false, true};
    std::string row = FormatHexRow(0x40, ten.data(), 10, block);
    EXPECT_EQ(row, "00000040: AB...\x7F. yz" + std::string(54, ' '));
    EXPECT_EQ(row.size(), 74u);
    EXPECT_EQ(FormatHexRow(0, ten.data(), 10, normal).size(), 75u);
}

// Spans are inclusive and widened to whole rows of 16: a block from 20 to 40 gives 16 to 47. The
// visible range takes one row more than visibleRows, 2 * 16 to 6 * 16 - 1.
TEST(HexRows, SpanOfEachRange) {
    HexPrintWindow window;
    window.fileSize = 100;
    window.topRow = 2;
    window.visibleRows = 3;
    window.blockStart = 20;
    window.blockEnd = 40;
    struct Case {
        PrintRange range;
        int64_t start, end;
        int64_t first, last; // -1: no span
    } cases[] = {
        {PrintRange::WholeFile, -1, -1, 0, 99},
        {PrintRange::VisibleRows, -1, -1, 32, 95}, // rows 2 to 5
        {PrintRange::MarkedLines, -1, -1, 16, 47},
        {PrintRange::AddressRange, 0x1A, 0xFF, 16, 99}, // end cut to the last byte
        {PrintRange::AddressRange, 0, 0, 0, 15},
        {PrintRange::AddressRange, 100, 200, -1, -1}, // start beyond the file
    };
    for (const Case& c : cases) {
        auto span = HexPrintSpan(c.range, c.start, c.end, window);
        SCOPED_TRACE(static_cast<int>(c.range));
        if (c.first < 0) {
            EXPECT_FALSE(span);
            continue;
        }
        ASSERT_TRUE(span);
        EXPECT_EQ(span->first, c.first);
        EXPECT_EQ(span->last, c.last);
    }
    window.blockEnd = window.blockStart;
    EXPECT_FALSE(HexPrintSpan(PrintRange::MarkedLines, -1, -1, window));
    // Row 10 would start at byte 160, past the 100 bytes of the file.
    window.topRow = 10;
    EXPECT_FALSE(HexPrintSpan(PrintRange::VisibleRows, -1, -1, window));
}

struct CollectingSink final : PrintSink {
    void PrintLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

TEST(HexRows, RowsGoToThePrinterOrToATextFile) {
    // 70000 bytes make exactly 4375 rows and pass 64 KB, so the address must carry from 0000FFF0
    // to 00010000.
    std::vector<uint8_t> file(70000);
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i);
    // Gives fewer bytes than asked for at the end of the file; the offset must not lie past that
    // end, or n turns negative.
    HexByteReader read = [&](int64_t offset, uint8_t* buffer, int64_t count) -> int64_t {
        int64_t n = std::min<int64_t>(count, static_cast<int64_t>(file.size()) - offset);
        std::memcpy(buffer, file.data() + offset, static_cast<size_t>(n));
        return n;
    };
    CollectingSink sink;
    HexRowFormat format;
    ASSERT_TRUE(EmitHexRows(read, {0, 69999}, format, &sink, -1));
    ASSERT_EQ(sink.lines.size(), 4375u);
    EXPECT_EQ(sink.lines[4095].substr(0, 15), "0000FFF0: F0 F1");
    EXPECT_EQ(sink.lines[4096].substr(0, 15), "00010000: 00 01");
    EXPECT_EQ(sink.lines.back().substr(0, 30), "00011160: 60 61 62 63 64 65 66");

    test::TempDir folder;
    std::string path = folder / "rows.txt";
    int fd = Files().Open(path, OpenWrite | OpenCreate | OpenTruncate);
    ASSERT_GE(fd, 0);
    format.allCharacters = true;
    format.forTextFile = true;
    ASSERT_TRUE(EmitHexRows(read, {0, 31}, format, nullptr, fd));
    Files().Close(fd);
    std::string written = test::ReadAll(path);
    ASSERT_EQ(written.size(), 2 * (75 + 2u));
    EXPECT_EQ(written.substr(75, 2), "\r\n");
    EXPECT_EQ(written.substr(59, 16),
              std::string(".\x01\x02\x03\x04\x05\x06\x07\x08\t.\x0B\x0C.\x0E\x0F"));

    // A failed write is reported.
    fd = Files().Open(path, OpenWrite | OpenTruncate);
    ASSERT_GE(fd, 0);
    {
        FaultInjectingFileSystem faults(1);
        ScopedFiles scope(faults);
        EXPECT_FALSE(EmitHexRows(read, {0, 31}, format, nullptr, fd));
        EXPECT_TRUE(faults.failed);
    }
    Files().Close(fd);

    // A read error stops the walk.
    HexByteReader failing = [](int64_t, uint8_t*, int64_t) -> int64_t { return -1; };
    EXPECT_FALSE(EmitHexRows(failing, {0, 31}, format, &sink, -1));
}

} // namespace
} // namespace tarquel
