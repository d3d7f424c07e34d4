/*
 * Shows the page setup in editable fields and writes it back once all margins parse. Each template
 * has a text field and four check boxes that follow each other: toggling a box edits the text, and
 * a changed text sets the boxes from the codes found in it. The text is what gets stored; the
 * boxes are just a view of it. One flag, shared by header and footer, keeps the boxes from
 * reacting to their own update.
 */
#include "print/qt/PageSetupDialog.h"

#include "base/MessageService.h"
#include "base/StringTable.h"
#include "print/PageSetupRules.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarquel {
namespace {

constexpr int MarginLength = 14;
// Applied on OK, apart from the limit on typing in the field.
constexpr size_t StoredTemplateCharacters = 59;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// The record is held by reference and must outlive the dialog.
PageSetupDialog::PageSetupDialog(QWidget* owner, PageSetup& setup)
    : HelpDialog(owner, PageSetupCaptionText, DialogHelpNumber), setup(setup) {
    setObjectName("pageSetupDialog");
    // Every check box has a letter of its own in the whole dialog.
    static constexpr const char* headerBoxes[4] = {"Datei&name", "&Datum", "Uhrz&eit", "&Seite"};
    static constexpr const char* footerBoxes[4] = {"Dateina&me", "D&atum", "Uhrze&it", "Sei&te"};
    QWidget* headerGroup = MakeTemplateGroup(header, QString::fromUtf8("&Kopfzeile:"), "header",
                                             setup.headerTemplate, headerBoxes);
    QWidget* footerGroup = MakeTemplateGroup(footer, QString::fromUtf8("&Fußzeile:"), "footer",
                                             setup.footerTemplate, footerBoxes);

    auto* marginGroup = new QGroupBox(QString::fromUtf8("&Ränder:"), this);
    auto* marginGrid = new QGridLayout(marginGroup);
    const char* labels[3] = {"&Links:", "&Oben:", "&Unten:"};
    const char* names[3] = {"marginLeft", "marginTop", "marginBottom"};
    const uint16_t values[3] = {setup.marginLeft, setup.marginTop, setup.marginBottom};
    // Labels, names, values and fields share one order (left, top, bottom), which accept relies on
    // when it stores the margins by index.
    for (int i = 0; i < 3; ++i) {
        margins[i] = new QLineEdit(Q(FormatMargin(values[i])), marginGroup);
        margins[i]->setObjectName(names[i]);
        margins[i]->setMaxLength(MarginLength);
        auto* label = new QLabel(QString::fromUtf8(labels[i]), marginGroup);
        // The buddy makes the label's access key move the focus to the field.
        label->setBuddy(margins[i]);
        marginGrid->addWidget(label, i, 0);
        marginGrid->addWidget(margins[i], i, 1);
        marginGrid->addWidget(new QLabel(QString::fromUtf8("cm"), marginGroup), i, 2);
    }
    lineNumbers = new QCheckBox(QString::fromUtf8("&Zeilennummern drucken"), this);
    lineNumbers->setObjectName("lineNumbers");
    lineNumbers->setChecked(setup.printLineNumbers != 0);
    // The hex window never prints line numbers.
    lineNumbers->setVisible(setup.lineNumberBase >= 0);

    QDialogButtonBox* buttons = MakeButtonBox("Ok", "Abbruch");
    if (auto* ok = buttons->findChild<QPushButton*>("ok")) ok->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(headerGroup, 0, 0, 1, 2);
    grid->addWidget(footerGroup, 1, 0, 1, 2);
    grid->addWidget(marginGroup, 2, 0);
    grid->addWidget(lineNumbers, 2, 1, Qt::AlignTop);
    grid->addWidget(buttons, 3, 0, 1, 2);
    header.text->setFocus();
}

// The handlers connected here keep a reference to group, so it has to live as long as the dialog;
// header and footer are members for that reason.
QWidget* PageSetupDialog::MakeTemplateGroup(TemplateGroup& group, const QString& title,
                                            const char* name, const std::string& tmpl,
                                            const char* const boxTexts[4]) {
    auto* box = new QGroupBox(title, this);
    group.text = new QLineEdit(Q(FirstCharacters(tmpl, TemplateMaxCharacters)), box);
    group.text->setObjectName(name);
    group.text->setMaxLength(static_cast<int>(TemplateMaxCharacters));
    group.text->setMinimumWidth(360);
    // The group title's access key leads to its first control, the text.
    auto* label = new QLabel(QString::fromUtf8("Text:"), box);
    label->setBuddy(group.text);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(group.text, 1);
    auto* codes = new QHBoxLayout;
    const char* boxNames[4] = {"Name", "Date", "Time", "Page"};
    for (int i = 0; i < 4; ++i) {
        group.codes[i] = new QCheckBox(QString::fromUtf8(boxTexts[i]), box);
        group.codes[i]->setObjectName(QString::fromUtf8(name) + QString::fromUtf8(boxNames[i]));
        codes->addWidget(group.codes[i]);
        // The index doubles as the TemplateCode, so the order of the boxes (name, date, time,
        // page) must match that enumeration.
        connect(group.codes[i], &QCheckBox::toggled, this, [this, &group, i](bool on) {
            // A toggle caused by SyncBoxes merely mirrors the text and must not edit it again.
            if (syncing) return;
            std::string text = group.text->text().toStdString();
            auto code = static_cast<TemplateCode>(i);
            // A changed text emits textChanged, which runs SyncBoxes, so the boxes end up showing
            // what the field really holds.
            group.text->setText(
                Q(on ? AppendTemplateCode(text, code) : RemoveTemplateCode(text, code)));
        });
    }
    codes->addStretch();
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(row);
    layout->addLayout(codes);
    connect(group.text, &QLineEdit::textChanged, this, [this, &group] { SyncBoxes(group); });
    // The text was filled in before the connection existed, so the boxes need this first update by
    // hand.
    SyncBoxes(group);
    return box;
}

void PageSetupDialog::SyncBoxes(TemplateGroup& group) {
    // setChecked emits toggled when the state changes. Without the flag, typing a code by hand
    // would tick its box, and the box's handler would then rewrite the text under the cursor.
    syncing = true;
    std::array<bool, 4> on = TemplateCodesIn(group.text->text().toStdString());
    for (int i = 0; i < 4; ++i) group.codes[i]->setChecked(on[i]);
    syncing = false;
}

void PageSetupDialog::accept() {
    // Margins are collected here first, so that a bad one leaves the record untouched: if left is
    // good and top is not, the return comes before left is stored, and the dialog stays open.
    uint16_t values[3];
    for (int i = 0; i < 3; ++i) {
        auto value = ParseMargin(margins[i]->text().toStdString());
        if (!value) {
            Messages().Beep();
            margins[i]->setFocus();
            margins[i]->selectAll();
            return;
        }
        values[i] = *value;
    }
    setup.headerTemplate =
        FirstCharacters(header.text->text().toStdString(), StoredTemplateCharacters);
    setup.footerTemplate =
        FirstCharacters(footer.text->text().toStdString(), StoredTemplateCharacters);
    setup.marginLeft = values[0];
    setup.marginTop = values[1];
    setup.marginBottom = values[2];
    // In the hex window the box is hidden but still holds the state loaded at opening, so OK there
    // keeps the user's choice for text windows.
    setup.printLineNumbers = lineNumbers->isChecked() ? 1 : 0;
    HelpDialog::accept();
}

} // namespace tarquel
