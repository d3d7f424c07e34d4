/*
 * Checks how HandOverReader takes in a byte stream: first a fixed open-request block, then
 * optional launch-token records. The helpers build valid blocks and hand-made records, and Read
 * feeds them singly to show that no record depends on arriving whole. A bad record costs only the
 * token, while a bad block costs the request and stops the reading.
 */
#include "app/HandOverReader.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

std::vector<uint8_t> Block() {
    OpenRequest r;
    r.fileName = "/home/anna/brief.txt";
    OpenRequestBlock block = *EncodeOpenRequest(r);
    return std::vector<uint8_t>(block.begin(), block.end());
}

// Layout: the kind, the length as low then high byte, then the text, so kind 2 with "abc" gives 2,
// 3, 0, 'a', 'b', 'c'. Nothing is checked, which lets the tests build malformed records.
std::vector<uint8_t> Record(uint8_t kind, std::string_view text) {
    std::vector<uint8_t> r = {kind, static_cast<uint8_t>(text.size()),
                              static_cast<uint8_t>(text.size() >> 8)};
    for (char c : text) r.push_back(static_cast<uint8_t>(c));
    return r;
}

// Feeds bytes one at a time, as a slow peer sends them; then ends.
HandOverReader Read(const std::vector<uint8_t>& bytes, bool end = true) {
    HandOverReader reader;
    for (uint8_t b : bytes) reader.Take(std::span(&b, 1));
    if (end) reader.End();
    return reader;
}

TEST(HandOverReader, TokenRecordsFollowAnAnsweredBlock) {
    const LaunchToken both{"tarqul-1-host_TIME4711", "wl_42"};
    std::vector<uint8_t> sent = Block();
    std::vector<uint8_t> records = EncodeLaunchToken(both);
    sent.insert(sent.end(), records.begin(), records.end());
    HandOverReader reader = Read(sent, false);
    EXPECT_TRUE(reader.Finished()); // both records are in: no need to wait
    ASSERT_TRUE(reader.Request());
    EXPECT_EQ(reader.Token(), both);

    struct Case {
        const char* what;
        std::vector<std::vector<uint8_t>> records;
        LaunchToken want;
    };
    const Case cases[] = {
        {"none (an older copy)", {}, {}},
        {"activation only", {Record(2, "abc")}, {"", "abc"}},
        {"either order", {Record(2, "b"), Record(1, "a")}, {"a", "b"}},
        {"a blank", {Record(1, "a b")}, {}},
        {"a control byte", {Record(1, "a\n")}, {}},
        {"the same kind twice", {Record(2, "a"), Record(2, "b")}, {}},
        {"an unknown kind", {Record(3, "a")}, {}},
        {"empty", {Record(1, "")}, {}},
        {"too long", {Record(1, std::string(LaunchToken::MaxLength + 1, 'x'))}, {}},
        {"cut off by the end", {std::vector<uint8_t>{1, 5, 0, 'a'}}, {}},
    };
    // Read also signals the end here, which settles the rows with missing or incomplete records.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Block();
        for (const auto& r : c.records) bytes.insert(bytes.end(), r.begin(), r.end());
        HandOverReader r = Read(bytes);
        ASSERT_TRUE(r.Request()) << c.what;
        EXPECT_EQ(r.Token(), c.want) << c.what;
    }
}

TEST(HandOverReader, NothingFollowsARefusedBlock) {
    std::vector<uint8_t> sent = Block();
    sent[267] = 9; // a bad flag
    HandOverReader reader;
    EXPECT_EQ(reader.Take(sent), sent.size());
    EXPECT_TRUE(reader.Decided());
    EXPECT_TRUE(reader.Finished());
    EXPECT_FALSE(reader.Request());
    std::vector<uint8_t> record = Record(1, "a");
    // Zero bytes taken: after a refusal, further input is left untouched.
    EXPECT_EQ(reader.Take(record), 0u);
}

// The time is the digits after the last "_TIME", up to the end of the text. 4294967296 is one more
// than 32 bits can hold, so it yields no time instead of wrapping to 0.
TEST(LaunchToken, StartupIdTimeAndRemoveMessage) {
    EXPECT_EQ(StartupIdTime("xdotool-1-host-0_TIME123456"), 123456u);
    EXPECT_EQ(StartupIdTime("a_TIME1_TIME2"), 2u);
    EXPECT_EQ(StartupIdTime("no-time"), std::nullopt);
    EXPECT_EQ(StartupIdTime("x_TIME"), std::nullopt);
    EXPECT_EQ(StartupIdTime("x_TIME12a"), std::nullopt);
    EXPECT_EQ(StartupIdTime("x_TIME4294967296"), std::nullopt);
    EXPECT_EQ(StartupRemoveMessage("a\"b\\c"), "remove: ID=\"a\\\"b\\\\c\"");
    EXPECT_TRUE(EncodeLaunchToken({"has blank", ""}).empty());
}

} // namespace
} // namespace tarquel
