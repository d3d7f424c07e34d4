#include "platform/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace tarquel {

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
    switch (icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    }

    struct Choice {
        MessageAnswer answer;
        const char* label;
        QMessageBox::ButtonRole role;
    };
    std::vector<Choice> choices;
    switch (buttons) {
    case MessageButtons::Ok:
        choices = {{MessageAnswer::Ok, "OK", QMessageBox::AcceptRole}};
        break;
    case MessageButtons::OkCancel:
        choices = {{MessageAnswer::Ok, "OK", QMessageBox::AcceptRole},
                   {MessageAnswer::Cancel, "Abbrechen", QMessageBox::RejectRole}};
        break;
    case MessageButtons::YesNo:
        choices = {{MessageAnswer::Yes, "Ja", QMessageBox::YesRole},
                   {MessageAnswer::No, "Nein", QMessageBox::NoRole}};
        break;
    case MessageButtons::YesNoCancel:
        choices = {{MessageAnswer::Yes, "Ja", QMessageBox::YesRole},
                   {MessageAnswer::No, "Nein", QMessageBox::NoRole},
                   {MessageAnswer::Cancel, "Abbrechen", QMessageBox::RejectRole}};
        break;
    }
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
    QAbstractButton* pressed = box.clickedButton();
    for (size_t i = 0; i < made.size(); ++i)
        if (pressed == made[i]) return choices[i].answer;
    return escape;
}

void QtMessageService::Beep() {
    QApplication::beep();
}

} // namespace tarquel
