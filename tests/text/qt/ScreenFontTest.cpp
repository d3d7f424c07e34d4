/*
 * Checks how font descriptions turn into screen fonts: each test case builds a description with
 * Face, passes it to FromDescription and inspects the resulting QFont and its measurements. The
 * expected family names depend on the fonts installed on the machine.
 */
#include "text/qt/ScreenFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace tarquel {
namespace {

// Describes an upright face of normal weight. A negative height gives the pixel size of the font
// directly, so -13 becomes 13.
FontDescription Face(const char* face, int16_t height, uint8_t pitchAndFamily = 0x31) {
    FontDescription d;
    d.height = height;
    d.weight = 400;
    d.pitchAndFamily = pitchAndFamily;
    d.faceName = face;
    return d;
}

TEST(ScreenFontTest, DescriptionsMapOntoInstalledFixedFaces) {
    auto fixed = ScreenFont::FromDescription(Face("Fixedsys", 15));
    EXPECT_TRUE(fixed->FixedPitch());
    EXPECT_EQ(QFontInfo(fixed->Font()).family(), "DejaVu Sans Mono");
    // Every character of a fixed font advances by the cell width.
    EXPECT_EQ(fixed->Advance(u'i'), fixed->AverageCharWidth());
    EXPECT_EQ(fixed->Advance(u'\u2500'), fixed->AverageCharWidth());
    // Six digits take exactly six cells, so widths add up without rounding or kerning.
    EXPECT_EQ(fixed->TextWidth(u"999999"), 6 * fixed->AverageCharWidth());

    // A face that is not installed still gives a fixed-pitch font.
    auto missing = ScreenFont::FromDescription(Face("Kein Solcher Font", -13));
    EXPECT_TRUE(missing->FixedPitch());
    EXPECT_EQ(missing->Font().pixelSize(), 13);

    auto dos = ScreenFont::FromDescription(Face("MS LineDraw", -13));
    EXPECT_TRUE(dos->FixedPitch());
    // The family is checked only where this font is installed; the fixed pitch is required either
    // way.
    if (QFontDatabase::families().contains("Px IBM VGA8")) {
        EXPECT_EQ(QFontInfo(dos->Font()).family(), "Px IBM VGA8");
    }

    FontDescription bold = Face("DejaVu Sans Mono", -20);
    bold.weight = 700;
    bold.italic = 1;
    auto big = ScreenFont::FromDescription(bold);
    EXPECT_TRUE(big->Font().bold());
    EXPECT_TRUE(big->Font().italic());
    EXPECT_GT(big->LineHeight(), fixed->LineHeight());
}

} // namespace
} // namespace tarquel
