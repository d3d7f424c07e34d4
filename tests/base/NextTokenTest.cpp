#include "base/NextToken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarquel {
namespace {

// Runs one whole scan and collects its pieces.
std::vector<std::string> Scan(std::string& text, const char* delimiters, bool skipBlanks) {
    std::vector<std::string> pieces;
    for (char* piece = NextToken(text.data(), delimiters, skipBlanks); piece;
         piece = NextToken(nullptr, delimiters, skipBlanks))
        pieces.emplace_back(piece);
    return pieces;
}

TEST(NextToken, CutsAtTheFirstOfAnyDelimiter) {
    struct Case {
        std::string text;
        const char* delimiters;
        bool skipBlanks;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a b  c", " ", false, {"a", "b", "", "c"}},
        {"a b  c ", " ", false, {"a", "b", "", "c", ""}},
        {"a,  b,c", ",", true, {"a", "b", "c"}},
        {"a,  b,c", ",", false, {"a", "  b", "c"}},
        {"12,tail;x", ";,", false, {"12", "tail", "x"}},
        {"", " ", false, {""}},
        {"plain", "", false, {"plain"}},
        // Skipping steps over blanks only, never over a delimiter.
        {"a, ,b", ",", true, {"a", "", "b"}},
    };
    for (Case c : cases) EXPECT_EQ(Scan(c.text, c.delimiters, c.skipBlanks), c.pieces) << c.text;
}

TEST(NextToken, WorksInPlaceAndKeepsOneScanPosition) {
    std::string text = "key=1,2";
    char* key = NextToken(text.data(), "=", false);
    EXPECT_EQ(key, text.data());
    EXPECT_EQ(text[3], '\0');
    // The continuation may use other delimiters than the start.
    EXPECT_STREQ(NextToken(nullptr, ",", false), "1");
    EXPECT_STREQ(NextToken(nullptr, ",", false), "2");
    EXPECT_EQ(NextToken(nullptr, ",", false), nullptr);
    EXPECT_EQ(NextToken(nullptr, ",", false), nullptr);
    // A new text starts a new scan.
    std::string other = "x y";
    EXPECT_STREQ(NextToken(other.data(), " ", false), "x");
}

} // namespace
} // namespace tarquel
