#include "platform/QtMessageService.h"

#include "platform/WindowActivation.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace tarquel {
namespace {

struct Choice {
    MessageAnswer answer;
    const char* label;
    QMessageBox::ButtonRole role;
};

QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QtMessageService::QtMessageService(QWidget* fallbackOwner) : fallbackOwner(fallbackOwner) {}

QWidget* QtMessageService::Owner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return fallbackOwner.data();
}

MessageAnswer QtMessageService::Show(const std::string& caption, const std::string& text,
                                     MessageIcon icon, MessageButtons buttons) {
    QMessageBox box(Owner());
    box.setWindowTitle(QString::fromStdString(caption));
    // Our texts are plain, with "\n" line breaks; never let Qt guess rich text
    // from a file name that happens to contain markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    box.setIcon(QtIcon(icon));

    const bool yesNo = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
    const bool cancel =
        buttons == MessageButtons::OkCancel || buttons == MessageButtons::YesNoCancel;
    std::vector<Choice> choices;
    if (yesNo) {
        choices.push_back({MessageAnswer::Yes, "&Ja", QMessageBox::YesRole});
        choices.push_back({MessageAnswer::No, "&Nein", QMessageBox::NoRole});
    } else {
        choices.push_back({MessageAnswer::Ok, "&OK", QMessageBox::AcceptRole});
    }
    if (cancel) choices.push_back({MessageAnswer::Cancel, "&Abbrechen", QMessageBox::RejectRole});
    // Every button has its letter; while the box has the focus the letter
    // alone answers, as in the program's dialogs.
    std::vector<QPushButton*> made;
    for (const Choice& c : choices)
        made.push_back(box.addButton(QString::fromUtf8(c.label), c.role));
    // The first button is the default, as with the system boxes; Escape picks
    // the escape answer (Cancel, else No, else OK).
    box.setDefaultButton(made.front());
    MessageAnswer escape = EscapeAnswer(buttons);
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].answer == escape) box.setEscapeButton(made[i]);

    box.exec();
    ReturnActivation(box.parentWidget());
    QAbstractButton* pressed = box.clickedButton();
    for (size_t i = 0; i < made.size(); ++i)
        if (pressed == made[i]) return choices[i].answer;
    return escape;
}

void QtMessageService::Beep() {
    QApplication::beep();
}

} // namespace tarquel
