/*
 * Checks the message boxes of the Qt service: their German labels, plain text display, and the
 * answer given for a click, Escape or a single letter. Show blocks until the box closes, so each
 * test queues a timer first; it fires inside the box's event loop, finds the box as the active
 * modal widget and presses something. Both tests run through a table of button sets with the
 * expected answer.
 */
#include "platform/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tarquel {
namespace {

// Runs Show with the given buttons; while the box is open, records its
// caption, text and button labels and presses the button labelled press (or
// Escape when press is empty).
MessageAnswer ShowAndPress(MessageButtons buttons, const QString& press, QStringList& labels,
                           QString& title, QString& text) {
    // Capturing by reference works because the timer fires while Show is still running and the
    // caller's variables are alive.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        // The added suffix makes the caller's text comparison fail if the box would interpret
        // markup.
        if (box->textFormat() != Qt::PlainText) text += " (not plain)";
        QPushButton* target = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            labels << b->text();
            if (b->text() == press) target = qobject_cast<QPushButton*>(b);
        }
        // A label that matches no button also ends in Escape, so a wrong label gives a failed
        // comparison and not a box that waits forever.
        if (target)
            QTest::mouseClick(target, Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    QtMessageService service;
    return service.Show("Tarquel: Datei verlassen", "<b>brief.txt</b>\nwurde geändert!",
                        MessageIcon::Question, buttons);
}

TEST(QtMessageService, GermanButtonsAnswerAndEscapeCancels) {
    // Escape gives Cancel where there is such a button, No for a yes/no box and Ok when that is
    // the sole button.
    struct Case {
        MessageButtons buttons;
        QString press;
        MessageAnswer answer;
        QStringList labels;
    } cases[] = {
        {MessageButtons::YesNoCancel, "&Nein", MessageAnswer::No, {"&Ja", "&Nein", "&Abbrechen"}},
        {MessageButtons::YesNoCancel, "", MessageAnswer::Cancel, {"&Ja", "&Nein", "&Abbrechen"}},
        {MessageButtons::YesNo, "", MessageAnswer::No, {"&Ja", "&Nein"}},
        {MessageButtons::OkCancel, "&OK", MessageAnswer::Ok, {"&OK", "&Abbrechen"}},
        {MessageButtons::Ok, "", MessageAnswer::Ok, {"&OK"}},
    };
    for (const Case& c : cases) {
        QStringList labels;
        QString title, text;
        EXPECT_EQ(ShowAndPress(c.buttons, c.press, labels, title, text), c.answer)
            << c.press.toStdString();
        // Both lists are sorted because the order in which the box returns its buttons is not what
        // is tested.
        labels.sort();
        QStringList expected = c.labels;
        expected.sort();
        EXPECT_EQ(labels, expected);
        EXPECT_EQ(title, QString::fromUtf8("Tarquel: Datei verlassen"));
        // Shown as plain text: markup in a file name is not interpreted.
        EXPECT_EQ(text, QString::fromUtf8("<b>brief.txt</b>\nwurde geändert!"));
    }
}

// The key is sent without Alt, so the underlined letter alone must work: J for "&Ja", N for
// "&Nein", A for "&Abbrechen", O for "&OK".
TEST(QtMessageService, TheLetterAloneAnswers) {
    struct Case {
        MessageButtons buttons;
        Qt::Key key;
        MessageAnswer answer;
    } cases[] = {
        {MessageButtons::YesNoCancel, Qt::Key_J, MessageAnswer::Yes},
        {MessageButtons::YesNoCancel, Qt::Key_N, MessageAnswer::No},
        {MessageButtons::YesNoCancel, Qt::Key_A, MessageAnswer::Cancel},
        {MessageButtons::YesNo, Qt::Key_N, MessageAnswer::No},
        {MessageButtons::OkCancel, Qt::Key_O, MessageAnswer::Ok},
    };
    for (const Case& c : cases) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, c.key);
            // A box that ignores the letter goes with its escape answer.
            QTimer::singleShot(1000, box, [box] { box->close(); });
        });
        QtMessageService service;
        EXPECT_EQ(service.Show("Tarquel: Test", "Frage", MessageIcon::Question, c.buttons),
                  c.answer)
            << c.key;
    }
}

} // namespace
} // namespace tarquel
