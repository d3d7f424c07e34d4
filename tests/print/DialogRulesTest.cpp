/*
 * Checks the rules behind the page setup and print dialogs by plain calls, without opening a
 * window. The first half covers margins as text and the codes in header and footer templates, the
 * second half the choice of the print range and the check of its two bounds. The functions take
 * their input as arguments and the tests share no state, so their order does not matter.
 */
#include "print/PageSetupRules.h"
#include "print/PrintDialogRules.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// A margin is a whole number of hundredths of a centimetre. Output has a comma, input may have a
// comma or a point: ",5" gives 50. The largest margin is 5000, so "50,01", which would be 5001, is
// refused.
TEST(PageSetupRules, MarginsAreShownAndReadInCentimetres) {
    EXPECT_EQ(FormatMargin(250), "2,50");
    EXPECT_EQ(FormatMargin(0), "0,00");
    EXPECT_EQ(FormatMargin(5000), "50,00");
    struct Case {
        const char* text;
        int expected; // -1 refused
    } cases[] = {
        {"2.5", 250}, {"2,5", 250}, {" 2,50 ", 250}, {"50", 5000},  {"50,01", -1}, {"0", 0},
        {"-1", -1},   {"", -1},     {"abc", -1},     {"1,2,3", -1}, {",5", 50},    {"0,07", 7},
    };
    for (const Case& c : cases) {
        auto value = ParseMargin(c.text);
        // 0 is a valid margin, so a refused text needs -1 to be told apart from it.
        EXPECT_EQ(value ? *value : -1, c.expected) << c.text;
    }
}

TEST(PageSetupRules, CodeBoxesFollowTheText) {
    using Codes = std::array<bool, 4>;
    // The fourth flag belongs to &S, the other three to &n, &d and &u. Unknown codes and a lone &
    // set none.
    EXPECT_EQ(TemplateCodesIn("Seite &S"), (Codes{false, false, false, true}));
    EXPECT_EQ(TemplateCodesIn("&n &d &u"), (Codes{true, true, true, false}));
    EXPECT_EQ(TemplateCodesIn("&T &P &"), (Codes{false, false, false, false}));
}

TEST(PageSetupRules, CheckingAndUncheckingEditTheText) {
    EXPECT_EQ(AppendTemplateCode("Seite", TemplateCode::Page), "Seite  &S");
    EXPECT_EQ(AppendTemplateCode("", TemplateCode::FileName), "  &N");
    // The text is cut at 60 characters: 59 and the four of "  &D" would make 63, so only the first
    // blank fits.
    EXPECT_EQ(AppendTemplateCode(std::string(59, 'x'), TemplateCode::Date),
              std::string(59, 'x') + " ");
    // The blanks before a code go with it, the one after it stays. One call takes out a single
    // code, so the &n in the next case survives.
    EXPECT_EQ(RemoveTemplateCode("Datei  &N vom &D", TemplateCode::FileName), "Datei vom &D");
    EXPECT_EQ(RemoveTemplateCode("a &n b &N", TemplateCode::FileName), "a &n b");
    EXPECT_EQ(RemoveTemplateCode("a &n b", TemplateCode::FileName), "a b");
    EXPECT_EQ(RemoveTemplateCode("ohne", TemplateCode::Time), "ohne");
}

TEST(PrintDialogRules, OpeningRangeAndBoundTexts) {
    EXPECT_EQ(DialogRange(PrintRange::VisibleRows, false), PrintRange::WholeFile);
    EXPECT_EQ(DialogRange(PrintRange::AddressRange, false), PrintRange::LineRange);
    EXPECT_EQ(DialogRange(PrintRange::LineRange, true), PrintRange::AddressRange);
    EXPECT_EQ(DialogRange(PrintRange::VisibleRows, true), PrintRange::VisibleRows);
    EXPECT_EQ(BoundText(0x1AF, true), "1AF");
    EXPECT_EQ(BoundText(12, false), "12");
    // The shift needs a 64-bit operand, as 32 places are too many for a 32-bit int.
    EXPECT_EQ(BoundText(int64_t{1} << 32, true), "100000000");
}

// badField is 0 when both bounds are good, else the number of the refused field. A wrong order is
// blamed on the second field.
TEST(PrintDialogRules, BoundsAreCheckedFieldByField) {
    struct Case {
        const char* first;
        const char* last;
        bool hex;
        int badField;
        int64_t from, to;
    } cases[] = {
        {"3", "5", false, 0, 3, 5},
        {"5", "3", false, 2, 0, 0}, // refused at the second field
        {"0", "3", false, 1, 0, 0}, // a first line of 0
        {"x", "3", false, 1, 0, 0},
        {"3", "", false, 2, 0, 0},
        {"1A", "FF", true, 0, 0x1A, 0xFF},
        {"1a", "ff", true, 0, 0x1A, 0xFF},
        {"0", "10", true, 0, 0, 0x10}, // a first address of 0 is accepted
        {"0", "0", true, 2, 0, 0},     // a last address of 0 is not
        {"-1", "5", true, 1, 0, 0},
        {"FFFFFFFFF", "5", true, 2, 0, 0},                             // smaller than the first
        {"100000000", "FFFFFFFFF", true, 0, 1LL << 32, 0xFFFFFFFFFLL}, // past 4 GiB
        {"12", "1G", true, 2, 0, 0},
    };
    for (const Case& c : cases) {
        BoundsCheck check = CheckBounds(c.first, c.last, c.hex);
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        EXPECT_EQ(check.badField, c.badField);
        // In refused cases from and to are mere fillers and are not compared.
        if (c.badField == 0) {
            EXPECT_EQ(check.first, c.from);
            EXPECT_EQ(check.last, c.to);
        }
    }
}

} // namespace
} // namespace tarquel
