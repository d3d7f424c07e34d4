#include "platform/QtClipboard.h"

#include "base/CodePage.h"
#include "text/MemoryReserve.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace tarquel {
namespace {

// Document bytes of one set as a copy hands them to the clipboard.
struct BytesSource final : ClipboardSource {
    BytesSource(std::string_view text, bool oemSet) : bytes(text), oem(oemSet) {}
    size_t Utf8Size() override { return Utf8SizeOf(bytes, oem); }
    void WriteUtf8(char* out) override { DecodeToUtf8(bytes, oem, out); }
    std::string_view bytes;
    bool oem;
};

TEST(QtClipboardTest, OwnBytesComeBackExactlyAndOthersSeeTheWindowsCharacterSet) {
    // 0x81 is "ü" in code page 850 and has no character in 1252; 0x84 is
    // "ä" in 850 and a quotation mark in 1252.
    const std::string bytes = "Gr\x81\xE1"
                              "e \x84\r\nx";
    struct Case {
        bool oem;
        const char* seen;
    } cases[] = {
        {true, "Grüße ä\r\nx"},
        {false, "Gr\u0081áe \u201E\r\nx"},
    };
    // Every byte but zero, for the round trip through the stored text.
    std::string every;
    for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
    for (const Case& c : cases) {
        QtClipboard service;
        BytesSource source(bytes, c.oem);
        ASSERT_TRUE(service.SetText(source, c.oem));
        EXPECT_TRUE(service.HasText());
        std::string back;
        bool exact = false;
        ASSERT_TRUE(service.GetText(back, exact));
        EXPECT_TRUE(exact);
        EXPECT_EQ(back, bytes);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.seen));
        EXPECT_EQ(data->data("text/plain"), QByteArray(c.seen));
        EXPECT_EQ(data->data(QtClipboard::BytesMimeType), QByteArray::fromStdString(bytes));
        BytesSource all(every, c.oem);
        ASSERT_TRUE(service.SetText(all, c.oem));
        ASSERT_TRUE(service.GetText(back, exact));
        EXPECT_EQ(back, every);
    }
}

TEST(QtClipboardTest, TextOfOtherProgramsComesAsUtf8) {
    QtClipboard service;
    const char* text = "Gr\u00FC\u00DFe \u20AC \u4E00";
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    std::string got;
    bool exact = true;
    ASSERT_TRUE(service.GetText(got, exact));
    EXPECT_FALSE(exact);
    EXPECT_EQ(got, text);
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(service.HasText());
    EXPECT_FALSE(service.GetText(got, exact));
}

TEST(QtClipboardTest, WhetherThereIsTextIsAskedOnceAfterEachChange) {
    QtClipboard service;
    QGuiApplication::clipboard()->setText("eins");
    // The menus and the toolbar ask again and again; the window system once.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(service.HasText());
    EXPECT_EQ(service.TextQueries(), 1);
    QGuiApplication::clipboard()->clear();
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(service.HasText());
    EXPECT_EQ(service.TextQueries(), 2);
    BytesSource own("zwei", false);
    ASSERT_TRUE(service.SetText(own, Charset::Ansi));
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(service.HasText());
    EXPECT_EQ(service.TextQueries(), 3);
}

TEST(QtClipboardTest, TextTooLargeForTheMemoryLeftIsRefusedBeforeConverting) {
    QtClipboard service;
    BytesSource before("vorher", false);
    ASSERT_TRUE(service.SetText(before, false));
    // The UTF-8 text and the reserve must fit; foreign text counts three
    // bytes a character.
    SetMemoryProbe([] { return int64_t{200000 + 3000}; });
    std::string fits(3000, 'a'), tooBig(3001, 'b');
    BytesSource small(fits, false), large(tooBig, false);
    EXPECT_TRUE(service.SetText(small, false));
    EXPECT_FALSE(service.SetText(large, false));
    QGuiApplication::clipboard()->setText(QString(1001, QLatin1Char('c')));
    std::string text;
    bool exact = true;
    EXPECT_FALSE(service.GetText(text, exact));
    QGuiApplication::clipboard()->setText(QString(1000, QLatin1Char('c')));
    EXPECT_TRUE(service.GetText(text, exact));
    SetMemoryProbe(nullptr);
    QGuiApplication::clipboard()->clear();
}

} // namespace
} // namespace tarquel
