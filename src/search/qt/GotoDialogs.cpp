/*
 * Asks for a jump target or for a range to mark, and turns the typed text into numbers. Each
 * dialog is built, run modally and read by its Ask function, and one hex flag picks between lines
 * and addresses throughout. GotoDialog closes on unreadable input too and reports that through its
 * result, while MarkRangeDialog stays open until every field can be read. Both hold references to
 * the caller's data (a history list or a MarkRequest), which must outlive the dialog and is
 * changed only on acceptance.
 */
#include "search/qt/GotoDialogs.h"

#include "base/MessageService.h"
#include "base/StringTable.h"
#include "dialogs/qt/HistoryField.h"
#include "search/SearchOptions.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarquel {
namespace {

QString Title(const char* name) {
    return QString::fromStdString(Caption(name));
}

// The connections name QDialog's slots, but these are virtual, so the accept and reject overrides
// of the dialog are what run. The dialog owns the button box.
QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QString::fromUtf8("Ok"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QString::fromUtf8("Abbruch"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

GotoDialog::GotoDialog(QWidget* owner, int64_t maximum, bool isHex,
                       std::vector<std::string>& entries)
    : AppDialog(owner), hex(isHex), history(entries) {
    setObjectName("gotoDialog");
    setWindowTitle(Title("Gehe zu ..."));
    combo = new HistoryField(this, 8);
    combo->setObjectName("gotoTarget");
    QStringList typedBefore;
    for (const std::string& e : history) typedBefore.append(QString::fromStdString(e));
    combo->SetHistory(typedBefore);
    // The first history entry is proposed, or an empty text when nothing was typed before.
    combo->Propose(typedBefore.isEmpty() ? QString() : typedBefore.front());
    auto* label =
        new QLabel(QString::fromUtf8(
                       std::string(String(hex ? GotoAddressLabelText : GotoLineLabelText)).c_str()),
                   this);
    label->setBuddy(combo);
    // The prefix takes 6 characters and the number at most 20, so 48 bytes hold any value. A
    // maximum of 255 reads "0 ... FF" in hex mode.
    char range[48];
    if (hex)
        std::snprintf(range, sizeof range, "0 ... %llX", static_cast<unsigned long long>(maximum));
    else
        std::snprintf(range, sizeof range, "1 ... %lld", static_cast<long long>(maximum));
    auto* hint = new QLabel(QString::fromLatin1(range), this);
    hint->setObjectName("gotoRange");
    hint->setAlignment(Qt::AlignRight);
    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(label, 0, 0);
    grid->addWidget(combo, 0, 1);
    grid->addWidget(hint, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(OkCancel(this));
    combo->setFocus();
}

void GotoDialog::accept() {
    std::string text = combo->Text().trimmed().toStdString();
    // A negative result means the text gave no number; it goes to the caller as it is and the
    // history stays unchanged. The maximum is only displayed, so the caller gets the number
    // without a comparison against it.
    result = ParseGotoTarget(text, hex);
    if (result >= 0) RememberInHistory(history, text, GotoHistory::Limit, true);
    AppDialog::accept();
}

void GotoDialog::reject() {
    // Overwrites the result, so that a cancelled dialog never hands out a number.
    result = GotoCancelled;
    AppDialog::reject();
}

int64_t AskGotoTarget(QWidget* owner, int64_t maximum, bool hex, GotoHistory& history) {
    // Addresses and lines have separate histories, so a hex value is never proposed as a line
    // number.
    GotoDialog dialog(owner, maximum, hex, hex ? history.addresses : history.lines);
    dialog.exec();
    return dialog.Result();
}

// The fields start with the values of the request, which is written back only when accept has read
// them all.
MarkRangeDialog::MarkRangeDialog(QWidget* owner, MarkRequest& r, bool isHex)
    : AppDialog(owner), request(r), hex(isHex) {
    setObjectName("markDialog");
    setWindowTitle(Title("Bereich markieren"));
    auto edit = [this](const char* name, int length, const QString& value) {
        auto* e = new QLineEdit(value, this);
        e->setObjectName(name);
        e->setMaxLength(hex ? 14 : length);
        return e;
    };
    // Addresses are shown in base 16 without a prefix, so 255 appears as "ff"; columns and lines
    // are decimal.
    auto number = [this](int64_t v, bool address) {
        return address ? QString::number(static_cast<qulonglong>(v), 16) : QString::number(v);
    };
    // The column fields exist in hex mode too, where they are merely hidden, so Field and the
    // group layout need no null test.
    fromColumn = edit("field351", 4, number(request.fromColumn, false));
    fromLine = edit("field353", 8,
                    hex ? number(request.fromAddress, true) : number(request.fromLine, false));
    toColumn = edit("field356", 4, number(request.toColumn, false));
    toLine =
        edit("field358", 8, hex ? number(request.toAddress, true) : number(request.toLine, false));
    // The group's letter reaches its first field; each line field has a
    // letter of its own, so that every field can be reached by its key.
    auto group = [&](const char* title, const char* lineText, QLineEdit* column, QLineEdit* line) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        auto* grid = new QGridLayout(box);
        auto* columnLabel = new QLabel(QString::fromUtf8("Spalte:"), box);
        auto* lineLabel = new QLabel(QString::fromUtf8(lineText), box);
        lineLabel->setBuddy(line);
        auto* addressLabel = new QLabel(QString::fromUtf8("Adresse (hexadezimal):"), box);
        grid->addWidget(columnLabel, 0, 0);
        grid->addWidget(column, 0, 1);
        grid->addWidget(lineLabel, 1, 0);
        // Shares the grid cell of the line label; the visibility set below leaves just one of the
        // two showing.
        grid->addWidget(addressLabel, 1, 0);
        grid->addWidget(line, 1, 1);
        columnLabel->setVisible(!hex);
        column->setVisible(!hex);
        lineLabel->setVisible(!hex);
        addressLabel->setVisible(hex);
        // The group's letter takes the focus to its first field.
        box->setFocusProxy(hex ? line : column);
        return box;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group("Markieren &von", "&Zeile:", fromColumn, fromLine));
    layout->addWidget(group("&bis", "Z&eile:", toColumn, toLine));
    layout->addWidget(OkCancel(this));
    (hex ? fromLine : fromColumn)->setFocus();
    (hex ? fromLine : fromColumn)->selectAll();
}

QLineEdit* MarkRangeDialog::Field(int id) const {
    switch (id) {
    case 351:
        return fromColumn;
    case 353:
        return fromLine;
    case 356:
        return toColumn;
    case 358:
        return toLine;
    default:
        return nullptr;
    }
}

// Reads every field before it writes any, so a bad one leaves the request as it was. The first
// field that fails gets the focus with its text selected, and the dialog stays open.
void MarkRangeDialog::accept() {
    std::vector<QLineEdit*> order;
    // This order fixes the places in values: from and to column, then from and to line. In hex
    // mode the columns drop out and the two addresses move up to places 0 and 1.
    if (!hex) order = {fromColumn, toColumn};
    order.push_back(fromLine);
    order.push_back(toLine);
    int64_t values[4] = {};
    for (size_t i = 0; i < order.size(); ++i) {
        int64_t v = ParseMarkField(order[i]->text().toStdString(), hex);
        if (v < 0 || (!hex && order[i]->maxLength() == 4 && v > 32767)) {
            Messages().Beep();
            order[i]->setFocus();
            order[i]->selectAll();
            return;
        }
        values[i] = v;
    }
    if (hex) {
        request.fromAddress = values[0];
        request.toAddress = values[1];
    } else {
        request.fromColumn = static_cast<int>(values[0]);
        request.toColumn = static_cast<int>(values[1]);
        request.fromLine = static_cast<int32_t>(values[2]);
        request.toLine = static_cast<int32_t>(values[3]);
    }
    AppDialog::accept();
}

// True means that the request holds the new range; after a cancel it is untouched.
bool AskMarkRange(QWidget* owner, MarkRequest& request, bool hex) {
    MarkRangeDialog dialog(owner, request, hex);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tarquel
