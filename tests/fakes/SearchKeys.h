// For the offscreen tests of the search commands: the keys a user types
// into a field of the search dialogs, and the letters that answer the
// replace confirmation, one per question.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <memory>

namespace tarquel {

// Replaces the field's text by typing, umlauts and other scripts included.
inline void TypeInto(QWidget* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Answers the replace confirmation with these keys, one per question, as
// each question appears.
inline void AnswerConfirmations(std::deque<Qt::Key> keys) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto left = std::make_shared<std::deque<Qt::Key>>(std::move(keys));
    QObject::connect(timer, &QTimer::timeout, [timer, left] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "replaceConfirmation" || !w->isVisible()) continue;
            if (left->empty()) break;
            QTest::keyClick(w, left->front());
            left->pop_front();
            return;
        }
        if (left->empty()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace tarquel
