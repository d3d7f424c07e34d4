#include "platform/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(QtClipboardTest, OwnBytesComeBackExactlyAndOthersSeeCodePage1252) {
    QtClipboard service;
    // 0x81 has no character in code page 1252; 0x84 is an OEM umlaut.
    const std::string bytes = "\x81\x84\xE4\r\nx";
    ASSERT_TRUE(service.SetText(bytes));
    EXPECT_TRUE(service.HasText());
    std::string back;
    bool exact = false;
    ASSERT_TRUE(service.GetText(back, exact));
    EXPECT_TRUE(exact);
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("\u0081\u201E\u00E4\r\nx"));
}

TEST(QtClipboardTest, TextOfOtherProgramsIsEncoded) {
    QtClipboard service;
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Gr\u00FC\u00DFe \u20AC \u4E00"));
    std::string bytes;
    bool exact = true;
    ASSERT_TRUE(service.GetText(bytes, exact));
    EXPECT_FALSE(exact);
    EXPECT_EQ(bytes, "Gr\xFC\xDF"
                     "e \x80 ?");
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(service.HasText());
    EXPECT_FALSE(service.GetText(bytes, exact));
}

} // namespace
} // namespace tarquel
