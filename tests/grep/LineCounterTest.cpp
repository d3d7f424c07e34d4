/*
 * Feeds random texts to CountLines and ScanLines with the same arguments and compares what they
 * return and report.
 */
#include "grep/LineCounter.h"

#include "text/LineScanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tarquel {
namespace {

// The counter must agree with the line scanner of the loader on every input:
// result, remainder and the number of lines.
TEST(LineCounter, AgreesWithTheLineScanner) {
    // The fixed seed makes mt19937 give the same texts on every run, so the round printed on a
    // failure can be replayed.
    std::mt19937 rng(20261224);
    const char alphabet[] = {'a', 'b', '\r', '\n', ' ', '\0'};
    for (int round = 0; round < 4000; ++round) {
        size_t size = rng() % 400;
        bool withZero = rng() % 8 == 0;
        bool longLines = rng() % 4 == 0;
        std::string text(size, 'x');
        for (char& c : text) {
            // Values 0 to 4 pick from the alphabet, 5 gives a zero byte in withZero rounds only,
            // and the rest become x. Out of 12 values a CR or LF comes about every 6 characters,
            // out of 200 about every 100, so that many runs between them outgrow the 64 passed to
            // both functions.
            unsigned r = rng() % (longLines ? 200 : 12);
            c = r < 5 ? alphabet[r] : (r == 5 && withZero ? '\0' : 'x');
        }
        for (bool crlfOnly : {false, true}) {
            for (bool atEnd : {false, true}) {
                size_t scanned = 0, scanRemainder = 0;
                int expected = ScanLines(text.data(), text.size(), crlfOnly, atEnd, 64,
                                         scanRemainder, [&](const char*, size_t) {
                                             ++scanned;
                                             return 0;
                                         });
                size_t counted = 0, countRemainder = 0;
                int got = CountLines(text.data(), text.size(), crlfOnly, atEnd, 64, countRemainder,
                                     counted);
                ASSERT_EQ(got, expected) << round;
                // On any other result only the code has to match; count and remainder are not
                // compared.
                if (expected == SplitOk) {
                    ASSERT_EQ(counted, scanned)
                        << round << " crlfOnly " << crlfOnly << " atEnd " << atEnd;
                    ASSERT_EQ(countRemainder, scanRemainder) << round;
                }
            }
        }
    }
}

} // namespace
} // namespace tarquel
