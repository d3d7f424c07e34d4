/*
 * Round-trips an install record through its text form and has Parse refuse malformed text.
 */
#include "install/InstallRecord.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(InstallRecord, TextRoundTripAndRefusals) {
    InstallRecord record;
    // Tab, newline and backslash would break a tab-separated line unless escaped, so the paths
    // carry all three.
    record.AddLink("/home/a/.local/bin/tarqul", "/home/a/opt/tar\tqul");
    record.AddFolder("/home/a/mit\nZeile\\ende");
    record.AddFolder("/home/a/mit\nZeile\\ende"); // once only
    std::optional<InstallRecord> back = InstallRecord::Parse(record.Text());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Items(), record.Items());
    EXPECT_EQ(back->Items().size(), 2u);

    // With the genuine first line in front, only the item line can cause the refusal.
    const std::string header = record.Text().substr(0, record.Text().find('\n') + 1);
    for (const char* bad :
         {"F\t1\t2\trelativ\n", "F\tx\t2\t/a\n", "D\t/a", "Q\t/a\n", "D\t/a\\q\n", "L\t/a\n"})
        EXPECT_FALSE(InstallRecord::Parse(header + bad)) << bad;
    EXPECT_FALSE(InstallRecord::Parse("F\t1\t2\t/a\n"));
    EXPECT_TRUE(InstallRecord::Parse(header + "F\t1\t2\t/a\n"));
}

} // namespace
} // namespace tarquel
