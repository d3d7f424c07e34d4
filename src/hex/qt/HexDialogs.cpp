/*
 * Builds the hex window's dialogs, runs them modally and turns the result into plain values for
 * the commands. Both address dialogs read their fields with ReadHex, whose -1 marks text that is
 * no usable address. They differ in when they judge it: the go to dialog closes and returns the
 * code, the mark dialog stays open until both fields read. Neither compares an address with the
 * file's size; that is left to the caller.
 */
#include "hex/qt/HexDialogs.h"

#include "base/CodePage.h"
#include "base/StringTable.h"
#include "dialogs/qt/AppDialog.h"
#include "dialogs/qt/HistoryField.h"
#include "platform/WindowActivation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarquel {
namespace {

// Sixteen digits: any 64-bit address.
constexpr int MaxAddressDigits = 16;

// For texts kept in the ANSI code page. The addresses AskHexAddress stores as UTF-8 are plain
// ASCII and come back unchanged.
QString FromAnsi(const std::string& bytes) {
    return QString::fromStdString(AnsiToUtf8(bytes));
}

QString CaptionOf(const char* name) {
    return QString::fromStdString(Caption(name));
}

// A hexadecimal number of at most MaxAddressDigits digits; -1 otherwise.
int64_t ReadHex(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty() || t.size() > MaxAddressDigits) return -1;
    bool ok = false;
    qulonglong value = t.toULongLong(&ok, 16);
    // Sixteen digits can exceed a signed 64-bit offset: 7FFFFFFFFFFFFFFF is the largest value
    // accepted, 8000000000000000 gives -1. So a negative result is never an address.
    if (!ok || value > static_cast<qulonglong>(INT64_MAX)) return -1;
    return static_cast<int64_t>(value);
}

// Ok is the default button, so Enter confirms. The box belongs to the dialog, and its accepted
// signal goes straight to QDialog::accept, a connection that AskHexMarkRange removes again to
// check the fields first.
QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton("Ok", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Abbruch", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

HistoryField* HistoryBox(QWidget* parent, const std::vector<std::string>& history,
                         const std::string& current, int maxLength) {
    auto* box = new HistoryField(parent, maxLength);
    QStringList entries;
    for (const std::string& h : history) entries.append(FromAnsi(h));
    box->SetHistory(entries);
    // Without a current text the newest history entry is proposed; with neither, the field starts
    // empty.
    box->Propose(FromAnsi(current.empty() && !history.empty() ? history.front() : current));
    box->setMinimumWidth(260);
    return box;
}

} // namespace

int64_t AskHexAddress(QWidget* owner, int64_t maximum, std::vector<std::string>& history) {
    AppDialog dialog(owner);
    dialog.setWindowTitle(CaptionOf("Gehe zu ..."));
    auto* layout = new QGridLayout(&dialog);
    auto* label =
        new QLabel(QString::fromStdString(std::string(String(GotoAddressLabelText))), &dialog);
    auto* box = HistoryBox(&dialog, history, {}, MaxAddressDigits);
    box->setObjectName("address");
    label->setBuddy(box);
    // The limit is only displayed, in hexadecimal like the input: a maximum of 4095 shows as "0
    // ... FFF". A larger address is still returned and still enters the history.
    auto* range =
        new QLabel(QString("0 ... %1").arg(QString::number(maximum, 16).toUpper()), &dialog);
    range->setAlignment(Qt::AlignRight);
    layout->addWidget(label, 0, 0);
    layout->addWidget(box, 1, 0);
    layout->addWidget(range, 2, 0);
    layout->addWidget(OkCancel(&dialog), 3, 0);
    if (dialog.exec() != QDialog::Accepted) return -2;
    QString text = box->Text().trimmed();
    int64_t value = ReadHex(text);
    // Text that does not read is not remembered.
    if (value < 0) return -1;
    std::string typed = text.toStdString();
    // Only the newest entry is compared, ignoring case. With 2B, 1A in the history, typing 2b adds
    // nothing, while 1a gives 1a, 2B, 1A.
    if (history.empty() ||
        QString::fromStdString(history.front()).compare(text, Qt::CaseInsensitive) != 0) {
        history.insert(history.begin(), typed);
        // A call inserts at most one entry, so dropping one is enough to stay at 30.
        if (history.size() > 30) history.pop_back();
    }
    return value;
}

bool AskHexMarkRange(QWidget* owner, int64_t& from, int64_t& to) {
    AppDialog dialog(owner);
    dialog.setWindowTitle(CaptionOf("Bereich markieren"));
    auto* layout = new QFormLayout(&dialog);
    // The previous range is proposed in hexadecimal, the base in which ReadHex reads it back.
    auto* fromEdit = new QLineEdit(QString::number(from, 16), &dialog);
    auto* toEdit = new QLineEdit(QString::number(to, 16), &dialog);
    fromEdit->setObjectName("from");
    toEdit->setObjectName("to");
    fromEdit->setMaxLength(MaxAddressDigits);
    toEdit->setMaxLength(MaxAddressDigits);
    layout->addRow("Markieren &von  Adresse (hexadezimal):", fromEdit);
    layout->addRow("&bis  Adresse (hexadezimal):", toEdit);
    auto* buttons = OkCancel(&dialog);
    layout->addRow(buttons);
    // A field that does not read gets a beep and the focus; the dialog stays.
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    // Captures by reference are sound here because the dialog and its fields outlive exec. The
    // fields are checked from top to bottom and the first bad one stops the check.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        for (QLineEdit* edit : {fromEdit, toEdit}) {
            if (ReadHex(edit->text()) < 0) {
                QApplication::beep();
                edit->setFocus();
                edit->selectAll();
                return;
            }
        }
        dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted) return false;
    // Ok closes the dialog only after both fields have read, so neither call can give -1 here.
    // After a cancel the caller's values are untouched. The order of the two is not checked.
    from = ReadHex(fromEdit->text());
    to = ReadHex(toEdit->text());
    return true;
}

// The position of the hit is not used; the text is the same for each hit.
ReplaceAnswer HexReplaceQuestion::Ask(int64_t, int32_t, int32_t) {
    QMessageBox box(window);
    box.setWindowTitle(CaptionOf("Ersetzen"));
    box.setIcon(QMessageBox::Question);
    box.setText("Soll diese Textstelle\nersetzt werden ?");
    QPushButton* yes = box.addButton("&Ja", QMessageBox::YesRole);
    QPushButton* no = box.addButton("&Nein", QMessageBox::NoRole);
    QPushButton* all = box.addButton("A&lle ersetzen", QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton("Abbruch", QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Escape and closing the box count as Abbruch and so end in the Cancel answer, not in a skip.
    box.setEscapeButton(cancel);
    if (window) {
        // At the left edge of the window, so the marked bytes stay visible.
        QPoint corner = window->mapToGlobal(QPoint(0, 0));
        box.move(corner.x(), corner.y());
    }
    box.exec();
    // The keys and shortcuts go back to the frame, also where no window
    // manager hands the activation back.
    ReturnActivation(window);
    // Whatever is not one of the first three buttons, a null pointer included, falls through to
    // Cancel.
    QAbstractButton* pressed = box.clickedButton();
    if (pressed == yes) return ReplaceAnswer::Replace;
    if (pressed == no) return ReplaceAnswer::Skip;
    if (pressed == all) return ReplaceAnswer::All;
    return ReplaceAnswer::Cancel;
}

} // namespace tarquel
