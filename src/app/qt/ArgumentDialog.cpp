/*
 * Builds a small modal dialog in code and wraps it in one blocking call. AskProgramArguments
 * creates the dialog on the stack, runs it and reads the line edit only after it was accepted,
 * while the dialog still exists. Text comes in and goes out as UTF-8.
 */
#include "app/qt/ArgumentDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarquel {
namespace {

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

ArgumentDialog::ArgumentDialog(QWidget* owner, const std::string& program,
                               const std::string& arguments)
    : AppDialog(owner, 29) {
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(Q(program).left(255), this);
    name->setObjectName("program");
    // A file name may contain characters that look like markup; as plain text they are shown as
    // they are.
    name->setTextFormat(Qt::PlainText);
    layout->addWidget(name);
    auto* label = new QLabel(QString::fromUtf8("&Argumente:"), this);
    edit = new QLineEdit(Q(arguments), this);
    edit->setObjectName("arguments");
    // Qt applies the limit to text already in the field too, so longer arguments passed in are cut
    // to 99 characters here.
    edit->setMaxLength(99);
    edit->setMinimumWidth(360);
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    box->addButton("Abbrechen", QDialogButtonBox::RejectRole)->setObjectName("cancel");
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    edit->setFocus();
}

std::string ArgumentDialog::Arguments() const {
    return edit->text().toStdString();
}

std::optional<std::string> AskProgramArguments(QWidget* owner, const std::string& program,
                                               const std::string& arguments) {
    ArgumentDialog dialog(owner, program, arguments);
    // Cancelling gives nullopt, which the caller can tell from an accepted but empty string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Arguments();
}

} // namespace tarquel
