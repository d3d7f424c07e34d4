// The status line fed as the frame feeds it: layouts per kind, field texts,
// the help message over the whole width, the read error and resizing.
#include "bars/qt/StatusLine.h"

#include <QSizeGrip>

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// Puts a status line at the bottom of a shown frame. The frame is its Qt parent and deletes it, so
// the tests never do.
struct StatusLineFixture : ::testing::Test {
    QWidget frame;
    StatusLine* line = new StatusLine(&frame);

    StatusLineFixture() {
        frame.resize(700, 300);
        // The bar reaches one pixel past the frame on the left, right and bottom. With a height
        // hint of 21, say, it starts at y = 278 and is 23 high, so its last row is 300 while the
        // frame ends at row 299.
        line->setGeometry(-1, 300 - line->sizeHint().height() - 1, 702,
                          line->sizeHint().height() + 2);
        frame.show();
    }
    // The colours painted inside a rectangle of the status line.
    QSet<QRgb> ColoursIn(const QRect& r) {
        // Grabbing renders the widget itself, so the check sees what is really painted. The mask
        // drops the alpha byte, so colours differ only by red, green and blue.
        const QImage image = line->grab(r).toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
        return colours;
    }
};

TEST_F(StatusLineFixture, ShowsTheFieldsOfTheActiveKind) {
    // Fields are numbered from 1, so the count is also the number of the last field.
    EXPECT_EQ(line->FieldCount(), 2); // no document
    EXPECT_GE(line->height(), 21);
    StatusModel model;
    model.SetKind(KindText);
    model.SetCaret(1, 1);
    model.SetInsertMode(true);
    model.SetCharset(false);
    // Size in bytes, then year, month, day, hour and minute: 1, 2 comes out as 02.01.2026.
    model.SetFileFacts({512, 2026, 1, 2, 8, 30, false});
    line->Apply(model);
    EXPECT_EQ(line->FieldCount(), 5);
    // The line number is padded to six places and the column to three, so short positions keep
    // their place in the field.
    EXPECT_EQ(line->FieldText(1), "     1:  1");
    EXPECT_EQ(line->FieldText(2), QString::fromUtf8("Einfügen"));
    EXPECT_EQ(line->FieldText(3), "");
    EXPECT_EQ(line->FieldText(4), "WIN");
    EXPECT_EQ(line->FieldText(5), "  512 Byte     02.01.2026     8:30");
    const QRect caretField = line->FieldRect(1);
    EXPECT_GT(ColoursIn(caretField).size(), 1); // text drawn
    // An empty field shows just its face inside its sunken edge.
    EXPECT_EQ(ColoursIn(line->FieldRect(3).adjusted(0, 0, 0, -2)).size(), 1);

    // Through the widget's own model: only that field changes.
    line->Model().SetModified(true);
    line->Refresh();
    EXPECT_EQ(line->FieldText(3), QString::fromUtf8("geändert!"));

    model.SetKind(KindHex);
    line->Apply(model);
    EXPECT_EQ(line->FieldCount(), 6);
    // The caret set for the text window must not show up in a hex window.
    EXPECT_EQ(line->FieldText(1), "");
}

TEST_F(StatusLineFixture, LargePositionsAndModifiedFitTheirFieldsInTheBarsFont) {
    QFont large = line->font();
    // The field widths have to follow the font of the bar; widths fixed for a smaller font would
    // cut off the texts below.
    large.setPixelSize(17);
    line->setFont(large);
    line->Model().SetKind(KindText);
    // Eight digits are more than the six places the line number is padded to, so the text itself
    // grows.
    line->Model().SetCaret(10500000, 10);
    line->Model().SetModified(true);
    line->Refresh();
    const QFontMetrics metrics(large);
    // Both the caret position and the modified mark must fit. The second check makes sure that a
    // wider field pushes its neighbour along instead of running into it.
    for (int field : {1, 3}) {
        SCOPED_TRACE(field);
        EXPECT_LE(metrics.horizontalAdvance(line->FieldText(field)),
                  line->FieldRect(field).width());
        EXPECT_LT(line->FieldRect(field).right(), line->FieldRect(field + 1).left());
    }
    EXPECT_EQ(line->FieldText(1), "10500000: 10");
    // The widest position that can be shown fits too.
    line->Model().SetCaret(99999999, 99999);
    line->Refresh();
    EXPECT_LE(metrics.horizontalAdvance(line->FieldText(1)), line->FieldRect(1).width());
}

TEST_F(StatusLineFixture, HelpCoversTheFieldsAndGoesAgain) {
    line->Model().SetKind(KindText);
    line->Model().SetCaret(12, 4);
    line->Refresh();
    // Taken before the help appears, so the end of the test can prove pixel by pixel that nothing
    // of the message is left behind.
    const QImage fieldsLook = line->grab().toImage();

    line->Model().ShowHelp(24333);
    line->Refresh();
    EXPECT_TRUE(line->MessageShown());
    EXPECT_EQ(line->MessageText(), "Die aktuelle Datei speichern");
    EXPECT_EQ(line->MessageColour(), QColor(Qt::black));
    EXPECT_NE(line->grab().toImage(), fieldsLook);

    line->Model().ShowHelp(42424); // no help string: the text stays
    line->Refresh();
    EXPECT_EQ(line->MessageText(), "Die aktuelle Datei speichern");

    // -1 ends the help. The fields return with the position set before, without being fed again.
    line->Model().ShowHelp(-1);
    line->Refresh();
    EXPECT_FALSE(line->MessageShown());
    EXPECT_EQ(line->FieldText(1), "    12:  4");
    EXPECT_EQ(line->grab().toImage(), fieldsLook);
}

TEST_F(StatusLineFixture, ReadErrorInDarkRedOverTheWholeWidth) {
    line->Model().SetKind(KindHex);
    line->Model().SetReadError(true);
    line->Refresh();
    EXPECT_EQ(line->MessageText(), QString::fromUtf8("Vom Datenträger kann nicht gelesen werden!"));
    EXPECT_EQ(line->MessageColour(), QColor(128, 0, 0));
    // The left 300 pixels are enough, as the message starts there.
    const QSet<QRgb> colours = ColoursIn(QRect(0, 0, 300, line->height()));
    bool reddish = false;
    // Smoothed letters blend the dark red with the ground, so the exact colour isn't demanded. Red
    // has to lead both other channels by more than 40, which no grey can do.
    for (QRgb c : colours) reddish |= qRed(c) > qGreen(c) + 40 && qRed(c) > qBlue(c) + 40;
    EXPECT_TRUE(reddish);
    // The error is a state of its own: it stays until it is taken back here.
    line->Model().SetReadError(false);
    line->Refresh();
    EXPECT_FALSE(line->MessageShown());
}

TEST_F(StatusLineFixture, NarrowerFrameMovesTheLastFieldAndKeepsTheGrip) {
    line->Model().SetKind(KindText);
    line->Refresh();
    const int grip = line->Grip()->width();
    // QRect::right() is the last column inside the rectangle, hence the + 1. The last field stops
    // 4 pixels before the space kept for the grip; a grip of 16, for example, would put its end at
    // 420 - 4 - 16 = 400 after the resize.
    EXPECT_EQ(line->FieldRect(5).right() + 1, line->width() - 4 - grip);
    line->resize(420, line->height());
    EXPECT_EQ(line->FieldRect(5).right() + 1, 420 - 4 - grip);
    EXPECT_TRUE(line->Grip()->isVisible());
    EXPECT_TRUE(line->rect().contains(line->Grip()->geometry()));
    // Columns run from 0 to 419, so a right edge of 418 leaves one column free beside the grip.
    EXPECT_EQ(line->Grip()->geometry().right(), 420 - 2);
}

// With TQ_SHOT_DIR set the bar is written there as PNG for a person to look at.
TEST(StatusLineLook, RendersEveryKind) {
    // Unset or empty means that no files are written; the looks are still compared.
    const QString dir = qEnvironmentVariable("TQ_SHOT_DIR");
    // Equal images collapse into one entry, so the size at the end counts the different looks.
    QSet<QByteArray> looks; // every kind and the message look different
    auto shot = [&](const QImage& image, const QString& name) {
        // Copies the pixels, because the grabbed image is gone after the call.
        QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        looks.insert(bytes);
        if (!dir.isEmpty()) image.save(dir + "/" + name);
    };
    StatusLine line;
    line.resize(760, line.sizeHint().height());
    line.show();
    StatusModel m;
    m.SetKind(KindText);
    m.SetCaret(1234, 56);
    m.SetInsertMode(false);
    m.SetModified(true);
    m.SetCharset(true);
    m.SetFileFacts({48213, 2026, 12, 22, 14, 5, true});
    line.Apply(m);
    shot(line.grab().toImage(), "status-text.png");
    m.SetKind(KindHex);
    m.SetHexOffset(0x1F40);
    m.SetHexByte(65, false);
    m.SetMode(1);
    m.SetCharset(false);
    m.SetFileFacts({1 << 20, 2026, 3, 1, 9, 0, false});
    line.Apply(m);
    shot(line.grab().toImage(), "status-hex.png");
    m.SetKind(KindGrep);
    m.SetResultLine(7);
    m.SetMode(2);
    m.SetCharset(false);
    m.SetFileCount(14);
    m.SetHitCount(230);
    m.SetSearchedIn("/home/anna/texte");
    line.Apply(m);
    shot(line.grab().toImage(), "status-result.png");
    // Only the help is added to the result window's model, so a fourth look proves that the
    // message is really painted.
    m.ShowHelp(151);
    line.Apply(m);
    shot(line.grab().toImage(), "status-help.png");
    EXPECT_EQ(looks.size(), 4); // three kinds and the help text, each its own look
    if (!dir.isEmpty()) {
        // The line still shows the help here. The crop of 250 pixels is enlarged four times in
        // both directions, to 1000 wide.
        const QImage help = line.grab().toImage();
        help.copy(0, 0, 250, help.height())
            .scaled(1000, help.height() * 4)
            .save(dir + "/status-zoom.png");
    }
}

} // namespace
} // namespace tarquel
