/*
 * Expands print templates with a path and a fixed time and checks the result in two stages.
 * ExpandTemplate fills in file name, date and time once and notes in pagePosition where the page
 * number goes; ForPage then puts a number there, so one expanded line serves any page.
 */
#include "print/PageTemplate.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// Day, month, hour and minute all have one digit, so the expected texts show the padding: 05.03.
// and the minute 05 get a zero, the hour 9 does not.
const LocalTime SampleTime{1996, 3, 5, 9, 5};

TEST(PageTemplate, ExpandsEveryCode) {
    struct Case {
        const char* tmpl;
        const char* text; // with the page number of page 1
        // Offset of the page number in the expanded text, -1 without one: "Seite " takes six
        // places, so 6.
        int pagePosition;
    } cases[] = {
        {"", "", -1},
        {"&N", "brief.txt", -1},
        {"&n", "brief.txt", -1},
        {"&D", "05.03.1996", -1},
        {"&d", "05.03.1996", -1},
        {"&U", "9:05", -1},
        {"&t", "9:05", -1},
        {"Seite &S", "Seite 1", 6},
        {"&p von", "1 von", 0},
        {"&S &P", "1 1", 2}, // the last page code counts
        {"&x", "&x", -1},
        {"&&N", "&brief.txt", -1},
        {"&&D", "&05.03.1996", -1},
        {"A&", "A&", -1},
        {"Datei &N vom &D, &U Uhr", "Datei brief.txt vom 05.03.1996, 9:05 Uhr", -1},
    };
    for (const Case& c : cases) {
        ExpandedTemplate line = ExpandTemplate(c.tmpl, "/home/anna/brief.txt", SampleTime);
        EXPECT_EQ(line.ForPage(1), c.text) << c.tmpl;
        EXPECT_EQ(line.pagePosition, c.pagePosition) << c.tmpl;
    }
}

TEST(PageTemplate, PageNumberGrowsAndPushesTheTextBehindIt) {
    ExpandedTemplate line = ExpandTemplate("Seite &S von &N", "x/a.txt", SampleTime);
    EXPECT_EQ(line.ForPage(9), "Seite 9 von a.txt");
    EXPECT_EQ(line.ForPage(10), "Seite 10 von a.txt");
    EXPECT_EQ(line.ForPage(100), "Seite 100 von a.txt");
    EXPECT_EQ(line.ForPage(12345), "Seite 12345 von a.txt");
}

TEST(PageTemplate, ExpansionIsLimited) {
    std::string longName = "/t/" + std::string(150, 'n') + ".txt";
    ExpandedTemplate line = ExpandTemplate("&N &S", longName, SampleTime);
    EXPECT_EQ(line.text.size(), ExpandedTemplateLimit);
    EXPECT_EQ(line.pagePosition, -1); // no room was left for the number
    // A name of umlauts is never cut inside a character.
    std::string umlauts;
    for (int i = 0; i < 60; ++i) umlauts += "\xC3\xA4";
    line = ExpandTemplate("x&N", "/" + umlauts, SampleTime);
    // "x" and 49 umlauts of two bytes make 99; half of a 50th is not taken to fill the line.
    EXPECT_EQ(line.text.size(), 99u);
}

} // namespace
} // namespace tarquel
