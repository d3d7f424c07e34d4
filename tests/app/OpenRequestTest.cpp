/*
 * Pins the byte layout of an encoded open request and the conditions under which encoding or
 * decoding is refused. The tests encode a request, look at single bytes, and decode it back to an
 * equal value. For the refusals they either encode unsuitable requests or damage one valid block
 * in one place at a time.
 */
#include "app/OpenRequest.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarquel {
namespace {

TEST(OpenRequest, EncodesTheFixedLittleEndianLayout) {
    OpenRequest request;
    request.fileName = "/tmp/a b.txt";
    // The bytes differ from one another, so a swapped order shows: the lowest, 0x04, must come
    // first at 261 and 0x01 last at 264.
    request.position = 0x01020304;
    request.column = 0x0506;
    request.hexMode = true;
    request.dosMode = true;
    auto block = EncodeOpenRequest(request);
    ASSERT_TRUE(block);
    EXPECT_EQ(std::string(block->begin(), block->begin() + 12), request.fileName);
    EXPECT_EQ((*block)[12], 0);
    EXPECT_EQ((*block)[261], 0x04);
    EXPECT_EQ((*block)[264], 0x01);
    EXPECT_EQ((*block)[265], 0x06);
    EXPECT_EQ((*block)[266], 0x05);
    EXPECT_EQ((*block)[267], 1);
    EXPECT_EQ((*block)[268], 0);
    EXPECT_EQ((*block)[269], 1);
    EXPECT_EQ(DecodeOpenRequest(*block), request);

    // The longest name still has its terminator.
    request.fileName.assign(OpenRequest::MaxNameLength, 'x');
    block = EncodeOpenRequest(request);
    ASSERT_TRUE(block);
    EXPECT_EQ(DecodeOpenRequest(*block), request);
}

TEST(OpenRequest, RefusesWhatCannotBeEncoded) {
    OpenRequest tooLong;
    tooLong.fileName.assign(OpenRequest::MaxNameLength + 1, 'x');
    OpenRequest withZero;
    // The explicit length 3 keeps the embedded zero; built from the literal alone, the string
    // would end after "a".
    withZero.fileName = std::string("a\0b", 3);
    OpenRequest negativePosition;
    negativePosition.position = -1;
    OpenRequest negativeColumn;
    negativeColumn.column = -1;
    for (const OpenRequest& r : {tooLong, withZero, negativePosition, negativeColumn})
        EXPECT_FALSE(EncodeOpenRequest(r));
}

TEST(OpenRequest, DecodeChecksEveryField) {
    OpenRequest valid;
    valid.fileName = "/tmp/x";
    auto good = *EncodeOpenRequest(valid);
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    // "/tmp/x" fills bytes 0 to 5, so offset 6 is its terminator. Offsets 264 and 266 are the high
    // bytes of position and column, where 0x80 sets the sign bit.
    const Case corruptions[] = {
        {"no terminator in the name field", 6, 'y'}, // replaced below for all 261
        {"bytes after the terminator", 100, 'z'},
        {"hex flag 2", 267, 2},
        {"print flag 0xFF", 268, 0xFF},
        {"DOS flag 7", 269, 7},
        {"negative position", 264, 0x80},
        {"negative column", 266, 0x80},
    };
    for (const Case& c : corruptions) {
        auto block = good;
        if (c.offset == 6)
            std::fill(block.begin(), block.begin() + 261, uint8_t{'y'});
        else
            block[c.offset] = c.value;
        EXPECT_FALSE(DecodeOpenRequest(block)) << c.what;
    }
    std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
    std::vector<uint8_t> longer(good.begin(), good.end());
    longer.push_back(0);
    EXPECT_FALSE(DecodeOpenRequest(shorter));
    EXPECT_FALSE(DecodeOpenRequest(longer));
    EXPECT_FALSE(DecodeOpenRequest({}));
    EXPECT_TRUE(DecodeOpenRequest(good));
}

} // namespace
} // namespace tarquel
