#include "dialogs/ForeignFileName.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(EscapedFileName, ShowsBytesThatAreNoUtf8AndKeepsNamesApart) {
    struct Case {
        std::string name;
        const char* shown;
    } cases[] = {
        {"brief.txt", "brief.txt"},
        {"\xC3\xA4rger.txt", "\xC3\xA4rger.txt"},            // valid UTF-8 stays
        {"\xE4rger.txt", "\\xE4rger.txt"},                   // ANSI "ä"
        {"\x84rger.txt", "\\x84rger.txt"},                   // OEM "ä"
        {"a\xC3", "a\\xC3"},                                 // a sequence cut short
        {"\xC0\xAF", "\\xC0\\xAF"},                          // an overlong "/"
        {"\\xE4rger.txt", "\\\\xE4rger.txt"},                // a backslash of its own
        {std::string("\xED\xA0\x80", 3), "\\xED\\xA0\\x80"}, // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(EscapedFileName(c.name), c.shown) << c.shown;
}

} // namespace
} // namespace tarquel
