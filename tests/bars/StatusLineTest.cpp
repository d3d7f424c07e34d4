// Field texts, layouts and the message rules of the status line.
#include "bars/MenuHelp.h"
#include "bars/StatusModel.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// The number widths are minimums, not limits. CaretText pads the line to six places and the column
// to three, so 1 and 1 give "     1:  1", while 1234567 and 32000 run past both widths and keep
// their digits. A value of -1 for the byte or the file count gives an empty text, whereas 0 is a
// real value and is written out.
TEST(StatusTexts, FormatsEveryFieldAsShown) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {CaretText(1, 1), "     1:  1"},
        {CaretText(1234567, 32000), "1234567:32000"},
        {ResultLineText(42), "    42"},
        {HexOffsetText(0x1A2B), "00001A2B"},
        {HexOffsetText(0x123456789AULL), "123456789A"}, // beyond 4 GB: no digits lost
        {HexByteText(65, false), "41 /  65 / \"A\""},
        {HexByteText(0, false), "00 /   0 / \"\""},
        {HexByteText(-1, false), ""},
        {HexByteText(0xE4, false), "E4 / 228 / \"ä\""},            // ANSI
        {HexByteText(0x84, true), "84 / 132 / \"ä\""},             // OEM
        {HexByteText(0x0A, false), "0A /  10 / \"\xE2\x90\x8A\""}, // stays one line
        {InsertModeText(true), "Einfügen"},
        {InsertModeText(false), "Überschr."},
        {ModifiedText(true), "geändert!"},
        {ModifiedText(false), ""},
        {ModeText(0), "VIEW"},
        {ModeText(1), "EDIT"},
        {ModeText(2), "LIST"},
        {CharsetText(true), "DOS"},
        {CharsetText(false), "WIN"},
        {FileCountText(3), "3 Datei(en)"},
        {FileCountText(-1), ""},
        {HitCountText(0), "0 Textstelle(n)"},
        {SearchedInText("/home/anna"), " Gesucht in:   /home/anna"},
        {SearchedInText(""), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(StatusTexts, FileFactsWithDateTimeAndReadOnly) {
    // The values go in as size, year, month, day, hour, minute and read-only flag. Day, month and
    // minute get a leading zero, the hour does not: 9 and 5 become "9:05".
    StatusFileFacts f{1234, 2024, 3, 7, 9, 5, false};
    EXPECT_EQ(FileFactsText(f), "  1234 Byte     07.03.2024     9:05");
    f.readOnly = true;
    EXPECT_EQ(FileFactsText(f), "  1234 Byte     07.03.2024     9:05     RO");
    f.size = 5'000'000'000; // larger than 32 bits
    // Only the first 18 characters are compared: two blanks, ten digits, a blank, "Byte" and one
    // more blank. The date part was checked above.
    EXPECT_EQ(FileFactsText(f).substr(0, 18), "  5000000000 Byte ");
    // A negative size empties the whole text, although the date and the read-only flag are still
    // set.
    f.size = -1;
    EXPECT_EQ(FileFactsText(f), "");
}

TEST(StatusLayout, WidthsPerKindEndWithTheRest) {
    struct Case {
        int kind;
        std::vector<int> x, widths;
    };
    // Each x is the sum of the widths before it, as in 90, 90 + 70 = 160, 160 + 70 = 230 and 230 +
    // 45 = 275 for the text layout. A width of -1 marks the last field, which takes what is left
    // of the bar. Whoever changes a width here must move the positions after it.
    const Case cases[] = {
        {KindNone, {0, 120}, {120, -1}},
        {KindText, {0, 90, 160, 230, 275}, {90, 70, 70, 45, -1}},
        {KindHex, {0, 80, 180, 250, 300, 345}, {80, 100, 70, 50, 45, -1}},
        {KindGrep, {0, 90, 140, 185, 295, 425}, {90, 50, 45, 110, 130, -1}},
        {7, {0, 120}, {120, -1}}, // unknown kind: no document
    };
    for (const Case& c : cases) {
        const auto fields = StatusLayout(c.kind);
        // This has to stop the test on a mismatch, because the loop below uses the index of fields
        // to read the expected tables as well.
        ASSERT_EQ(fields.size(), c.x.size()) << c.kind;
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].x, c.x[i]) << c.kind << " field " << i;
            EXPECT_EQ(fields[i].width, c.widths[i]) << c.kind << " field " << i;
        }
        EXPECT_EQ(fields.back().format, AlignLeft);
    }
    EXPECT_EQ(StatusLayout(KindText)[0].format, AlignCentre);
}

TEST(StatusLayout, FieldsWidenForTheWidestPositionAndModifiedInTheBarsFont) {
    const StatusMetrics m; // a border of 4: the text area is the width less 12
    // Stands in for the font: a text is as wide as its bytes times a fixed number of pixels. An
    // umlaut counts as two bytes, which is why the nine characters of "Überschr." measure 70 at 7
    // pixels. The inner lambda holds its own copy of pixels and so outlives the outer call.
    auto perByte = [](int pixels) {
        return [pixels](const std::string& text) { return static_cast<int>(text.size()) * pixels; };
    };
    // 7 pixels a byte: "99999999:99999" needs 98 + 12 + 6, "Überschr." and
    // "geändert!" (ten bytes each) 70 + 12 + 6, "UTF8" 28 + 12 + 6; the other
    // fields move along.
    auto text = FitStatusFields(StatusLayout(KindText), KindText, perByte(7), m);
    std::vector<int> x, widths;
    for (const StatusField& f : text) {
        x.push_back(f.x);
        widths.push_back(f.width);
    }
    EXPECT_EQ(widths, (std::vector<int>{116, 88, 88, 46, -1}));
    EXPECT_EQ(x, (std::vector<int>{0, 116, 204, 292, 338}));
    auto result = FitStatusFields(StatusLayout(KindGrep), KindGrep, perByte(7), m);
    EXPECT_EQ(result[0].width, 116);
    auto hex = FitStatusFields(StatusLayout(KindHex), KindHex, perByte(7), m);
    EXPECT_EQ(hex[0].width, 80); // the offset field keeps its width
    EXPECT_EQ(hex[2].width, 88);
    // A small font never makes a field narrower than the layout.
    auto small = FitStatusFields(StatusLayout(KindText), KindText, perByte(3), m);
    // At 3 pixels a byte the position needs 14 * 3 + 18 = 60 and the ten-byte texts 10 * 3 + 18 =
    // 48, both below the layout's 90 and 70.
    EXPECT_EQ(small[0].width, 90);
    EXPECT_EQ(small[2].width, 70);
}

TEST(StatusLayout, LastFieldFollowsTheBarAndStopsBeforeTheGrip) {
    const StatusMetrics m;
    const auto fields = StatusLayout(KindText);
    // StatusFieldRect counts fields from 0, unlike the setters of StatusModel, which count from 1.
    // Index 4 is the last text field: it starts at 275, and the border of 4 gives 279.
    StatusRect last = StatusFieldRect(fields, 4, 800, m);
    EXPECT_EQ(last.left, 279);
    EXPECT_EQ(last.right, 800 - 4 - 12);
    last = StatusFieldRect(fields, 4, 500, m); // narrower: the right end moves with the bar
    EXPECT_EQ(last.right, 500 - 4 - 12);
    // So narrow that fixed fields pass the end: they are cut, never inverted.
    const StatusRect third = StatusFieldRect(fields, 2, 200, m);
    // The third field starts at 160 + 4 and would end at 160 + 70 - 8 = 222, but a bar of 200 ends
    // its text area at 184.
    EXPECT_EQ(third.left, 164);
    EXPECT_EQ(third.right, 200 - 16);
    // The last field would start at 279, beyond the end at 184, so its width has to come out as 0
    // and not as a negative number.
    const StatusRect gone = StatusFieldRect(fields, 4, 200, m);
    EXPECT_EQ(gone.Width(), 0);
    EXPECT_EQ(StatusFieldRect(fields, 1, 800, m).right, 90 + 70 - 8);
}

TEST(StatusModel, TypedSettersFillTheFieldOfTheActiveKind) {
    StatusModel s;
    s.SetKind(KindText);
    // A typed setter returns the number of the field it filled, counted from 1, or 0 when the
    // active kind has no such field. The same setter can therefore return different numbers:
    // SetMode gives 0 for text, 4 for hex and 2 for a result window.
    EXPECT_EQ(s.SetCaret(1, 1), 1);
    EXPECT_EQ(s.SetInsertMode(false), 2);
    EXPECT_EQ(s.SetModified(true), 3);
    EXPECT_EQ(s.SetCharset(true), 4);
    EXPECT_EQ(s.SetFileFacts({10, 2025, 12, 31, 23, 59, true}), 5);
    EXPECT_EQ(s.SetMode(1), 0); // text editors have no mode field
    EXPECT_EQ(s.FieldText(1), "     1:  1");
    EXPECT_EQ(s.FieldText(2), "Überschr.");
    EXPECT_EQ(s.FieldText(4), "DOS");
    EXPECT_EQ(s.FieldText(5), "  10 Byte     31.12.2025     23:59     RO");

    s.SetKind(KindHex); // a new kind starts empty
    EXPECT_EQ(s.FieldText(1), "");
    EXPECT_EQ(s.SetHexOffset(255), 1);
    EXPECT_EQ(s.SetHexByte(65, false), 2);
    EXPECT_EQ(s.SetMode(0), 4);
    EXPECT_EQ(s.SetCharset(false), 5);
    EXPECT_EQ(s.SetFileFacts({}), 6);
    EXPECT_EQ(s.FieldText(1), "000000FF");
    EXPECT_EQ(s.FieldText(4), "VIEW");
    EXPECT_EQ(s.SetInsertMode(true), 0);

    s.SetKind(KindGrep);
    // The last argument decides whether the column is left out: true gives the line alone, false
    // gives line and column in the form of the caret text.
    EXPECT_EQ(s.SetResultPosition(3, 9, true), 1);
    EXPECT_EQ(s.FieldText(1), "     3");
    s.SetResultPosition(3, 9, false);
    EXPECT_EQ(s.FieldText(1), "     3:  9");
    EXPECT_EQ(s.SetMode(2), 2);
    EXPECT_EQ(s.SetCharset(false), 3);
    EXPECT_EQ(s.SetFileCount(12), 4);
    // The field number comes back even though -1 leaves the field's text empty, as the check of
    // field 5 below shows.
    EXPECT_EQ(s.SetHitCount(-1), 5);
    EXPECT_EQ(s.SetSearchedIn("/tmp"), 6);
    EXPECT_EQ(s.FieldText(2), "LIST");
    EXPECT_EQ(s.FieldText(4), "12 Datei(en)");
    EXPECT_EQ(s.FieldText(5), "");
    EXPECT_EQ(s.SetHexOffset(1), 0); // never into a result window's line field

    s.SetKind(KindNone);
    EXPECT_EQ(s.SetCaret(1, 1), 0);
    EXPECT_EQ(s.Fields().size(), 2u);
}

TEST(StatusModel, FieldNumbersOutOfRangeAreIgnored) {
    StatusModel s;
    s.SetKind(KindText);
    // A refused call must not advance the revision. The text kind has five fields, so 0 and 6 lie
    // just outside either end.
    const uint64_t before = s.Revision();
    EXPECT_FALSE(s.SetFieldText(0, "x"));
    EXPECT_FALSE(s.SetFieldText(6, "x"));
    EXPECT_EQ(s.FieldText(6), "");
    EXPECT_EQ(s.Revision(), before);
    EXPECT_TRUE(s.SetFieldText(5, "x", AlignCentre));
    // Field number 5 is element 4 of Fields().
    EXPECT_EQ(s.Fields()[4].format, AlignCentre);
    EXPECT_FALSE(s.SetFieldText(5, "x")); // unchanged: nothing to repaint
}

TEST(StatusModel, HelpTextsAndTheReadError) {
    StatusModel s;
    s.SetKind(KindText);
    // Set before any message appears, so that the check after hiding it can show that the field
    // survived.
    s.SetCaret(4, 2);
    EXPECT_TRUE(s.ShowHelp(131));
    EXPECT_TRUE(s.Message().shown);
    EXPECT_EQ(s.Message().text, "Markierten Text in die Zwischenablage kopieren");
    EXPECT_EQ(s.Message().colour, HelpColour);
    EXPECT_FALSE(s.ShowHelp(99999)); // no such string: the previous text stays
    EXPECT_EQ(s.Message().text, "Markierten Text in die Zwischenablage kopieren");
    // -1 takes the message away and counts as success, unlike an unknown number, which returns
    // false and changes nothing.
    EXPECT_TRUE(s.ShowHelp(-1));
    EXPECT_FALSE(s.Message().shown);
    EXPECT_EQ(s.FieldText(1), "     4:  2"); // the fields were kept under the message

    // The read error and the help texts share one message, so whichever is set later is the one
    // shown.
    s.SetReadError(true);
    EXPECT_EQ(s.Message().text, "Vom Datenträger kann nicht gelesen werden!");
    EXPECT_EQ(s.Message().colour, ReadErrorColour);
    s.SetReadError(false);
    EXPECT_FALSE(s.Message().shown);

    // Removing the read error leaves a help text shown in the meantime.
    s.SetReadError(true);
    s.ShowHelp(144);
    s.SetReadError(false);
    EXPECT_TRUE(s.Message().shown);
    EXPECT_EQ(s.Message().text, "Suche nach einer einzugebenden Textstelle");
}

TEST(MenuHelp, ItemsMapToTheirSharedTexts) {
    struct Case {
        int command, kind, want;
    };
    // Neighbouring rows probe the ends of a range: 600 and 609 share text 201, while 610 already
    // has its own. The kind matters too: 135 keeps its number in a text window but becomes 141 in
    // a hex window, where 128 takes over 135.
    const Case cases[] = {
        {131, KindText, 131},     {600, KindText, 201},   {609, KindText, 201},
        {610, KindText, 610},     {700, KindText, 202},   {709, KindHex, 202},
        {200, KindNone, 200},     {204, KindNone, 200},   {205, KindNone, 205},
        {3841, KindText, 3841},   {3850, KindText, 3841}, {3851, KindText, 3841},
        {4840, KindText, 3841},   {4841, KindText, 4841}, {128, KindText, 128},
        {135, KindText, 135},     {128, KindHex, 135},    {135, KindHex, 141},
        {24331, KindNone, 24331},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuHelpId(c.command, c.kind), c.want) << c.command << " kind " << c.kind;
}

TEST(MenuHelp, PopupsByPosition) {
    // Without a document the popups 1002 and 1007 are missing and the later ones move up, so
    // position 1 means 1003 here but 1002 with a document open.
    const int noDocs[] = {1001, 1003, 1005, 1006, 1008};
    const int docs[] = {1001, 1002, 1003, 1005, 1006, 1007, 1008};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PopupHelpId(false, i), noDocs[i]);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(PopupHelpId(true, i), docs[i]);
    // A position outside the menu gives -1, the same number with which ShowHelp hides its message.
    EXPECT_EQ(PopupHelpId(false, 5), -1);
    EXPECT_EQ(PopupHelpId(true, 7), -1);
    EXPECT_EQ(PopupHelpId(true, -1), -1);
    EXPECT_EQ(HelpText(ColourMenuHelpId), "Text- und Hintergrundfarben ändern");
}

TEST(MenuHelp, CutsByCharactersNotBytes) {
    // Each umlaut takes two bytes in UTF-8, so the result is four bytes long; a cut after two
    // bytes would leave only "ä".
    EXPECT_EQ(CutToCharacters("äöü", 2), "äö");
    // A limit beyond the end returns the text whole.
    EXPECT_EQ(CutToCharacters("abc", 5), "abc");
    EXPECT_EQ(CutToCharacters("abc", 0), "");
    EXPECT_EQ(HelpText(160),
              "Editiermodus für DOS-(ASCII-)Texte (OEM-Zeichensatz) ein- oder ausschalten");
}

} // namespace
} // namespace tarquel
