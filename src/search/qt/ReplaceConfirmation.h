// The modeless question "Soll diese Textstelle ersetzt werden ?" of a
// replace with confirmation. Ask shows it (or brings it back to the front),
// placed inside the document window away from the hit, and processes
// events until a button is pressed, so the document stays visible and can
// be scrolled. It stays open for the next hit after "Ja" and "Nein".
#pragma once

#include "base/ReplaceQuery.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QEventLoop;
class QPushButton;

namespace tarquel {

class ReplaceConfirmation final : public QDialog, public ReplaceQuery {
    Q_OBJECT
public:
    // area: the document's widget, inside which the dialog is placed;
    // caretPoint: where the hit's caret stands in it (widget pixels).
    using CaretPoint = std::function<QPoint()>;
    ReplaceConfirmation(QWidget* area, CaretPoint caretPoint);

    ReplaceAnswer Ask(int64_t line, int32_t column, int32_t length) override;
    // Answers as if the button was pressed (tests, keys).
    void Answer(ReplaceAnswer answer);
    bool Waiting() const { return waiting; }
    // Called each time the dialog starts waiting (tests answer from here).
    std::function<void(ReplaceConfirmation&)> onWaiting;

protected:
    void reject() override; // Escape and the close box: "Abbruch"
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Place();

    QPointer<QWidget> area;
    CaretPoint caretPoint;
    QEventLoop* loop = nullptr;
    bool placed = false;
    bool waiting = false;
    bool answered = false;
    ReplaceAnswer answer = ReplaceAnswer::Cancel;
};

} // namespace tarquel
