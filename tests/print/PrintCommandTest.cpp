/*
 * Checks the two steps that turn the state of the active window into a print job. PreparePrint
 * sets the range, the hex flag and the line numbers before the dialog; SpanForPrinter then turns
 * the chosen range into bounds and a number base. Both change the PageSetup passed in, so each
 * check also depends on the calls before it.
 */
#include "print/PrintCommand.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(PrintCommand, PreparesRangeAndLineNumbersFromTheWindow) {
    PrintRequest request;
    PageSetup setup;
    // Starts at 0 so that the 1 below can only come from the window's last flag. Without a block,
    // that flag also decides here between VisibleRows and WholeFile.
    setup.printLineNumbers = 0;
    PreparePrint(request, setup, {1, false, 0, true}, false);
    EXPECT_FALSE(request.isHex);
    EXPECT_EQ(setup.printLineNumbers, 1);
    EXPECT_EQ(setup.lineNumberBase, 0);
    EXPECT_EQ(request.range, PrintRange::VisibleRows); // the dialog makes it whole file

    PreparePrint(request, setup, {1, true, 4, false}, false);
    EXPECT_EQ(request.range, PrintRange::MarkedLines);
    EXPECT_EQ(setup.printLineNumbers, 0);
    // The block is gone by the next print: back to the whole file.
    PreparePrint(request, setup, {1, false, 0, false}, false);
    EXPECT_EQ(request.range, PrintRange::WholeFile);

    // A marked range left from an earlier print must not outlive its block. Window kind 2 is the
    // hex case, where the base of -1 means no line numbers.
    request.range = PrintRange::MarkedLines;
    PreparePrint(request, setup, {2, false, 0, true}, false);
    EXPECT_TRUE(request.isHex);
    EXPECT_EQ(setup.lineNumberBase, -1);
    EXPECT_EQ(request.range, PrintRange::VisibleRows);

    // The unattended run prints the whole file even with a block.
    request.toTextFile = true;
    PreparePrint(request, setup, {2, true, 0, false}, true);
    EXPECT_EQ(request.range, PrintRange::WholeFile);
    EXPECT_FALSE(request.toTextFile);
}

// Lines are entered from 1 but passed on from 0, both ends included: 10 to 12 becomes 9 to 11. The
// base equals the start, as the printer numbers its first line base + 1.
TEST(PrintCommand, SpanAndLineNumberBase) {
    PageSetup setup;
    PrintRequest request;
    request.range = PrintRange::LineRange;
    request.fromLine = 10;
    request.toLine = 12;
    PrintSpan span = SpanForPrinter(request, setup, {1, false, 0, false});
    EXPECT_EQ(span.start, 9);
    EXPECT_EQ(span.end, 11);
    EXPECT_EQ(setup.lineNumberBase, 9);

    // Marked lines give no bounds, hence -1; the base is the block's first line, 41, so numbering
    // begins at 42.
    request.range = PrintRange::MarkedLines;
    span = SpanForPrinter(request, setup, {1, true, 41, false});
    EXPECT_EQ(span.start, -1);
    EXPECT_EQ(setup.lineNumberBase, 41);

    // Addresses already count from 0 and pass through unchanged.
    request.isHex = true;
    request.range = PrintRange::AddressRange;
    request.fromAddress = 0x10;
    request.toAddress = 0x2F;
    setup.lineNumberBase = -1;
    span = SpanForPrinter(request, setup, {2, false, 0, false});
    EXPECT_EQ(span.start, 0x10);
    EXPECT_EQ(span.end, 0x2F);
    EXPECT_EQ(setup.lineNumberBase, -1);
}

} // namespace
} // namespace tarquel
