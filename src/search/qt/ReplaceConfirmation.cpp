/*
 * Asks about one hit at a time and blocks the caller in a nested event loop while the rest of the
 * program goes on handling events. Ask clears the answered flag, shows the dialog and runs the
 * loop; buttons, letter keys and reject all lead to Answer, which stores the choice and ends the
 * loop. One object can serve many questions, so its position and visibility carry over from one to
 * the next.
 */
#include "search/qt/ReplaceConfirmation.h"

#include "base/StringTable.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace tarquel {

ReplaceConfirmation::ReplaceConfirmation(QWidget* documentArea, CaretPoint point)
    : QDialog(documentArea ? documentArea->window() : nullptr), area(documentArea),
      caretPoint(std::move(point)) {
    setObjectName("replaceConfirmation");
    setModal(false);
    setWindowTitle(QString::fromStdString(Caption("Ersetzen")));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* text = new QLabel(QString::fromUtf8("Soll diese Textstelle\nersetzt werden ?"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, ReplaceAnswer> choices[] = {
        {"&Ja", ReplaceAnswer::Replace},
        {"&Nein", ReplaceAnswer::Skip},
        {"A&lle ersetzen", ReplaceAnswer::All},
        {"Abbruch", ReplaceAnswer::Cancel},
    };
    for (const auto& [label, choice] : choices) {
        auto* button = new QPushButton(QString::fromUtf8(label), this);
        // Without autoDefault a focused button does not take over as the default, so Enter keeps
        // meaning "Ja".
        button->setAutoDefault(false);
        if (choice == ReplaceAnswer::Replace) button->setDefault(true);
        // Copied because a structured binding cannot portably be captured by a lambda before
        // C++20.
        ReplaceAnswer a = choice;
        connect(button, &QPushButton::clicked, this, [this, a] { Answer(a); });
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void ReplaceConfirmation::Answer(ReplaceAnswer a) {
    answer = a;
    answered = true;
    if (loop) loop->quit();
}

// The base reject is not called, so hiding the dialog is left to Ask.
void ReplaceConfirmation::reject() {
    Answer(ReplaceAnswer::Cancel);
}

void ReplaceConfirmation::keyPressEvent(QKeyEvent* event) {
    // The buttons' letters work without Alt, as in a message box.
    switch (event->key()) {
    case Qt::Key_J:
        Answer(ReplaceAnswer::Replace);
        return;
    case Qt::Key_N:
        Answer(ReplaceAnswer::Skip);
        return;
    case Qt::Key_L:
        Answer(ReplaceAnswer::All);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void ReplaceConfirmation::Place() {
    if (placed || !area) return;
    placed = true;
    adjustSize();
    QPoint caret = caretPoint ? caretPoint() : QPoint();
    QRect client = area->rect();
    // Away from the hit: to the right when the caret is in the left half,
    // to the top when it is in the lower half.
    int x = caret.x() < client.width() / 2 ? client.width() - width() : 0;
    // Example: area 800 x 600, dialog 300 x 100, caret at (100, 500) gives x = 500 and y = 0, the
    // upper right corner.
    int y = caret.y() >= client.height() / 2 ? 0 : client.height() - height();
    QPoint global = area->mapToGlobal(QPoint(std::max(0, x), std::max(0, y)));
    move(std::max(0, global.x()), std::max(0, global.y()));
}

ReplaceAnswer ReplaceConfirmation::Ask(int64_t, int32_t, int32_t) {
    answered = false;
    Place();
    show();
    raise();
    activateWindow();
    waiting = true;
    // The zero timer fires once events are processed below, so the callback finds Ask already
    // waiting.
    if (onWaiting)
        QTimer::singleShot(0, this, [this] {
            if (onWaiting) onWaiting(*this);
        });
    QEventLoop events;
    loop = &events;
    QMetaObject::Connection gone;
    if (area) gone = connect(area, &QObject::destroyed, &events, &QEventLoop::quit);
    // exec can return without an answer, so the flag decides. A null area gives Cancel without
    // waiting.
    while (!answered) {
        // The document window went away (the program is ending): stop.
        if (!area) {
            answer = ReplaceAnswer::Cancel;
            break;
        }
        events.exec();
    }
    disconnect(gone);
    // The loop is a local object; a later Answer must find null here.
    loop = nullptr;
    waiting = false;
    if (answer == ReplaceAnswer::All || answer == ReplaceAnswer::Cancel) hide();
    return answer;
}

} // namespace tarquel
