/*
 * Checks decoding, stepping, cell widths, piecewise validation and case mapping of UTF-8 text. A
 * table of good and malformed sequences first fixes what DecodeUtf8 returns; the two random tests
 * then use it as the reference for Utf8Validator. A validator takes the pieces in text order, is
 * finished once and is asked for its verdict after that. The random generators have fixed seeds,
 * so a failing round, whose number is printed, can be repeated.
 */
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tarquel {
namespace {

// A malformed sequence is reported with length 1, whatever its lead byte promised. A caller that
// advances by the length therefore always makes progress and tries again at the very next byte:
// "\xE2\x82" is read as two invalid characters of one byte each.
TEST(Utf8, DecodesAndRefusesMalformedSequences) {
    struct Case {
        const char* name;
        std::string bytes;
        char32_t codePoint;
        int length;
    } cases[] = {
        {"ascii", "a", U'a', 1},
        {"two bytes", "\xC3\xA4", U'ä', 2},
        {"three bytes", "\xE2\x82\xAC", U'€', 3},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
        {"stray continuation", "\x80", InvalidUtf8, 1},
        {"overlong two", "\xC0\xAF", InvalidUtf8, 1},
        {"overlong three", "\xE0\x80\xAF", InvalidUtf8, 1},
        {"surrogate", "\xED\xA0\x80", InvalidUtf8, 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", InvalidUtf8, 1},
        {"cut short", "\xE2\x82", InvalidUtf8, 1},
        {"lead without continuation",
         "\xC3"
         "a",
         InvalidUtf8, 1},
        {"invalid lead", "\xFF", InvalidUtf8, 1},
    };
    for (const Case& c : cases) {
        Utf8Char ch = DecodeUtf8(c.bytes, 0);
        EXPECT_EQ(ch.codePoint, c.codePoint) << c.name;
        EXPECT_EQ(ch.length, c.length) << c.name;
    }
}

TEST(Utf8, StepsByWholeCharacters) {
    const std::string text = "a\xC3\xA4\xE2\x82\xAC\x80z"; // a ä € <invalid> z
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size(); at = NextCharStart(text, at)) starts.push_back(at);
    // The a takes byte 0, ä bytes 1 and 2, the euro sign 3 to 5, the stray byte 6 and z byte 7.
    EXPECT_EQ(starts, (std::vector<size_t>{0, 1, 3, 6, 7}));
    std::vector<size_t> back;
    // The assignment inside push_back both records the start and moves the loop, which ends once 0
    // has been recorded.
    for (size_t at = text.size(); at > 0;) back.push_back(at = PreviousCharStart(text, at));
    EXPECT_EQ(back, (std::vector<size_t>{7, 6, 3, 1, 0}));
    EXPECT_EQ(CharStartAt(text, 4), 3u); // inside the euro sign
    EXPECT_EQ(CharStartAt(text, 6), 6u); // the invalid byte stands alone
    // From the middle of the euro sign the next start is the byte after it, not the next byte.
    EXPECT_EQ(NextCharStart(text, 4), 6u);
}

TEST(Utf8, Cells) {
    EXPECT_EQ(CharCells(U'a'), 1);
    EXPECT_EQ(CharCells(U'ä'), 1);
    EXPECT_EQ(CharCells(0x0301), 0); // combining acute accent
    EXPECT_EQ(CharCells(U'日'), 2);
    EXPECT_EQ(CharCells(U'ア'), 2);
    EXPECT_EQ(CharCells(0xFF21), 2); // fullwidth A
    // An invalid byte still takes a cell, so it counts in the width of a line.
    EXPECT_EQ(CharCells(InvalidUtf8), 1);
}

TEST(Utf8, ValidatorAcrossPieces) {
    // Feeds the bytes in pieces, the last one cut to what is left: "plain ascii" has 11 bytes and
    // goes in as 5, 5 and 1 when the piece is 5.
    auto detect = [](const std::string& bytes, size_t piece) {
        Utf8Validator v;
        for (size_t at = 0; at < bytes.size(); at += piece)
            v.Feed(bytes.data() + at, std::min(piece, bytes.size() - at));
        v.Finish();
        return v;
    };
    // The literal is split before the e because a hex escape swallows every hex digit that
    // follows, and e is one.
    const std::string german = "Gr\xC3\xBC\xC3\x9F"
                               "e aus K\xC3\xB6ln\r\n";
    // Size 1 tears every multi-byte sequence apart between calls, while 64 passes each of these
    // texts in a single call.
    for (size_t piece : {1, 2, 3, 5, 64}) {
        EXPECT_TRUE(detect(german, piece).Detects()) << piece;
        EXPECT_FALSE(detect("plain ascii", piece).Detects()) << piece; // valid, but nothing to tell
        EXPECT_TRUE(detect("\xEF\xBB\xBFplain", piece).Detects()) << piece; // the byte-order mark
        EXPECT_FALSE(detect("Gr\xFC\xDF"
                            "e",
                            piece)
                         .Detects())
            << piece;                                                        // ANSI bytes
        // No byte here is wrong by itself; that the last sequence lacks a byte can be known only
        // at Finish.
        EXPECT_FALSE(detect(german + "\xE2\x82", piece).Detects()) << piece; // cut short at the end
        EXPECT_FALSE(detect("\xC0\xAF", piece).Detects()) << piece;          // overlong
        EXPECT_FALSE(detect("\xED\xA0\x80", piece).Detects()) << piece;      // surrogate
    }
}

TEST(Utf8, ValidatorAgreesWithDecoding) {
    std::mt19937 rng(7);
    const char* pieces[] = {"a",    "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                            "\x80", "\xC3",     "\xED\xA0\x80", "\xE0\x80\xAF"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int k = rng() % 12; k > 0; --k) text += pieces[rng() % 8];
        // Validity is taken from the joined text, not from the pieces drawn: "\xC3" followed by
        // "\x80" is malformed in parts but makes one valid two-byte character.
        bool valid = true, multi = false;
        for (size_t at = 0; at < text.size();) {
            Utf8Char ch = DecodeUtf8(text, at);
            if (ch.codePoint == InvalidUtf8) valid = false;
            if (ch.length > 1) multi = true;
            at += static_cast<size_t>(ch.length);
        }
        Utf8Validator v;
        // The cut lies between 0 and size - 1, so the first piece may be empty. An empty text
        // needs the special case, as a remainder by zero is undefined.
        size_t cut = text.empty() ? 0 : rng() % text.size();
        v.Feed(text.data(), cut);
        v.Feed(text.data() + cut, text.size() - cut);
        v.Finish();
        ASSERT_EQ(v.Valid(), valid) << round;
        // The multi-byte flag is compared for valid texts only; after an error its value is left
        // open.
        if (valid) {
            ASSERT_EQ(v.SawMultiByte(), multi) << round;
        }
    }
}

// Long texts in pieces of any size: blocks of sixteen bytes, sequences split
// between blocks and pieces, and errors in any place agree with decoding.
TEST(Utf8, ValidatorAgreesWithDecodingOverLongTexts) {
    std::mt19937 rng(18);
    // The order counts: the first eight entries are valid by themselves and the last eight are
    // not, and the clean rounds draw from the first eight. Among the valid ones are the edges of
    // the allowed ranges: U+0800, U+D7FF, U+FFFF and U+10FFFF.
    const char* pieces[] = {"abcdefg",
                            "\xC3\xA4",
                            "\xE2\x82\xAC",
                            "\xF0\x9F\x98\x80",
                            "\xEF\xBF\xBF",
                            "\xF4\x8F\xBF\xBF",
                            "\xED\x9F\xBF",
                            "\xE0\xA0\x80",
                            "\x80",
                            "\xC3",
                            "\xED\xA0\x80",
                            "\xE0\x80\xAF",
                            "\xF4\x90\x80\x80",
                            "\xC1\xBF",
                            "\xF8",
                            "\xF0\x9F\x98"};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        bool clean = round % 2 == 0; // half the texts only valid pieces
        for (int k = static_cast<int>(rng() % 90); k > 0; --k)
            text += pieces[rng() % (clean ? 8 : 16)];
        bool valid = true, multi = false;
        for (size_t at = 0; at < text.size();) {
            Utf8Char ch = DecodeUtf8(text, at);
            if (ch.codePoint == InvalidUtf8) valid = false;
            if (ch.length > 1) multi = true;
            at += static_cast<size_t>(ch.length);
        }
        Utf8Validator v;
        for (size_t at = 0; at < text.size();) {
            // A piece has 1 to 40 bytes and is never empty, so the loop ends.
            size_t piece = std::min<size_t>(1 + rng() % 40, text.size() - at);
            v.Feed(text.data() + at, piece);
            at += piece;
        }
        v.Finish();
        ASSERT_EQ(v.Valid(), valid) << round;
        if (valid) {
            ASSERT_EQ(v.SawMultiByte(), multi) << round;
        }
    }
}

TEST(Utf8, CaseAndWords) {
    EXPECT_EQ(FoldUtf8(U'Ä'), U'ä');
    EXPECT_EQ(FoldUtf8(U'É'), U'é');
    EXPECT_EQ(FoldUtf8(U'ß'), U'ß');
    // The capital sharp s folds to the small one, so both spellings compare equal.
    EXPECT_EQ(FoldUtf8(0x1E9E), U'ß');
    // The final sigma must fold like the capital, or a word ending in it would not match its form
    // in capitals.
    EXPECT_EQ(FoldUtf8(U'Σ'), FoldUtf8(U'ς'));
    EXPECT_EQ(FoldUtf8(U'Ж'), U'ж');
    EXPECT_EQ(UpperUtf8(U'ü'), U'Ü');
    EXPECT_EQ(UpperUtf8(U'ÿ'), U'Ÿ');
    // The usual capital form is two letters, which a mapping from one character to one cannot
    // return, so ß stays.
    EXPECT_EQ(UpperUtf8(U'ß'), U'ß');
    // Each character below U+0600 that has a different small form must come back from it. U+1E9E
    // lies outside the range; it folds to ß, which UpperUtf8 leaves alone.
    for (char32_t c = 0x20; c < 0x600; ++c) {
        if (LowerUtf8(c) != c) {
            EXPECT_EQ(UpperUtf8(LowerUtf8(c)), c) << std::hex << int(c);
        }
    }
    EXPECT_TRUE(IsUtf8WordChar(U'ä'));
    EXPECT_TRUE(IsUtf8WordChar(U'日'));
    EXPECT_FALSE(IsUtf8WordChar(U'«'));
    EXPECT_FALSE(IsUtf8WordChar(0x2014)); // em dash
    EXPECT_FALSE(IsUtf8WordChar(U' '));
}

} // namespace
} // namespace tarquel
