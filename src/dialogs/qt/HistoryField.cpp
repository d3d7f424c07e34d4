#include "dialogs/qt/HistoryField.h"

#include <QLineEdit>

namespace tarquel {

HistoryField::HistoryField(QWidget* parent, int maxLength) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setCompleter(nullptr);
    QLineEdit* edit = lineEdit();
    if (maxLength > 0) edit->setMaxLength(maxLength);
    // The combo box looks the finished text up among its items without
    // regard to case and, on a hit, shows that item instead (on Return and
    // when the field loses the focus). Both are cut off: the text stays as
    // typed, and the key goes on to the dialog's default button.
    QObject::disconnect(edit, &QLineEdit::returnPressed, this, nullptr);
    QObject::disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
}

void HistoryField::SetHistory(const QStringList& entries) {
    const QString text = Text();
    clear();
    addItems(entries);
    setCurrentIndex(-1);
    setEditText(text);
}

void HistoryField::Propose(const QString& text) {
    setEditText(text);
    lineEdit()->selectAll();
}

QString HistoryField::Text() const {
    return lineEdit()->text();
}

} // namespace tarquel
