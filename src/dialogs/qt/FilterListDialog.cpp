/*
 * Shows the filter list held by a FilterListEditor and passes the user's edits to it; the widgets
 * are only a picture of the editor's state. A click on a button calls the editor, and Apply either
 * reports its error or rebuilds the list through FillList. Both a rebuild and a newly selected
 * line end in LineSelected, which fills the two fields and enables the buttons. The caller reads
 * Changed() and Result() after the dialog was accepted.
 */
#include "dialogs/qt/FilterListDialog.h"

#include "base/StringTable.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarquel {
namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

FilterListDialog::FilterListDialog(QWidget* owner, const FileFilterList& filters)
    : HelpDialog(owner, 0, DialogHelpNumber), editor(filters) {
    setObjectName("filterDialog");
    setWindowTitle(Q(Caption("Dateifilter")));

    list = new QTreeWidget(this);
    list->setObjectName("filters");
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    constexpr int DescriptionColumn = 180; // pixels
    list->setColumnWidth(0, DescriptionColumn);
    // The two column titles stand above the list, the first one with the
    // list's access key.
    auto* listLabel = new QLabel(QString::fromUtf8("Bezeich&nung:"), this);
    listLabel->setBuddy(list);
    // The same width as the first column, so that "Filter:" stands above the second one.
    listLabel->setFixedWidth(DescriptionColumn);
    auto* titles = new QHBoxLayout;
    titles->addWidget(listLabel);
    titles->addWidget(new QLabel(QString::fromUtf8("Filter:"), this), 1);

    description = new QLineEdit(this);
    description->setObjectName("description");
    description->setMaxLength(static_cast<int>(FilterListEditor::DescriptionLimit));
    description->setPlaceholderText(QString::fromUtf8("(z.B.: Texte)"));
    pattern = new QLineEdit(this);
    pattern->setObjectName("pattern");
    pattern->setMaxLength(static_cast<int>(FilterListEditor::PatternLimit));
    pattern->setPlaceholderText(QString::fromUtf8("(z.B.: *.txt)"));
    auto* group = new QGroupBox(QString::fromUtf8("selektierter/neuer Eintrag:"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QString::fromUtf8("&Bezeichnung:"), description);
    form->addRow(QString::fromUtf8("&Filter:"), pattern);

    addButton = new QPushButton(QString::fromUtf8("Hin&zufügen"), this);
    addButton->setObjectName("add");
    replaceButton = new QPushButton(QString::fromUtf8("&Ersetzen"), this);
    replaceButton->setObjectName("replace");
    deleteButton = new QPushButton(QString::fromUtf8("&Löschen"), this);
    deleteButton->setObjectName("delete");
    // Buttons in a dialog are auto-default: one of these with the focus would take Return away
    // from Ok.
    for (QPushButton* b : {addButton, replaceButton, deleteButton}) b->setAutoDefault(false);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(addButton);
    editRow->addWidget(replaceButton);
    editRow->addWidget(deleteButton);
    editRow->addStretch();

    QDialogButtonBox* buttons = MakeButtonBox("Ok", "Abbruch");
    // The button is looked up by its object name; if the box has none of that name, no default is
    // set here.
    if (auto* ok = buttons->findChild<QPushButton*>("ok")) ok->setDefault(true);

    auto* top = new QVBoxLayout(this);
    top->addLayout(titles);
    top->addWidget(list);
    top->addWidget(group);
    top->addLayout(editRow);
    top->addWidget(buttons);

    connect(list, &QTreeWidget::currentItemChanged, this, [this] {
        // The editor must know the new line before LineSelected asks it for the selection. -1
        // stands for no current line.
        editor.Select(list->currentIndex().isValid() ? list->currentIndex().row() : -1);
        LineSelected();
    });
    connect(addButton, &QPushButton::clicked, this, [this] {
        Apply(editor.Add(description->text().toStdString(), pattern->text().toStdString()));
    });
    connect(replaceButton, &QPushButton::clicked, this, [this] {
        Apply(editor.Replace(description->text().toStdString(), pattern->text().toStdString()));
    });
    connect(deleteButton, &QPushButton::clicked, this, [this] {
        // A refused deletion does nothing; a successful one takes the same way as an edit without
        // error, which rebuilds the list.
        if (editor.Delete()) Apply(FilterEditError::None);
    });

    resize(460, 380);
    FillList();
}

void FilterListDialog::FillList() {
    // Read from the editor, not from the widget, whose current line is lost in clear().
    const int selected = editor.Selected();
    // Without the blocker, clear() and setCurrentItem() would run the currentItemChanged handler
    // in the middle of the rebuild and overwrite the editor's selection, for instance with -1.
    QSignalBlocker block(list);
    list->clear();
    for (size_t i = 0; i < editor.LineCount(); ++i) {
        const FileFilter& line = editor.Line(i);
        list->addTopLevelItem(new QTreeWidgetItem({Q(line.description), Q(line.pattern)}));
    }
    if (selected >= 0) list->setCurrentItem(list->topLevelItem(selected));
    // Called by hand because the blocked signal does not do it.
    LineSelected();
}

void FilterListDialog::LineSelected() {
    const int selected = editor.Selected();
    // Without a selected line the fields keep their text; only the buttons are brought up to date.
    if (selected >= 0) {
        description->setText(Q(editor.Line(static_cast<size_t>(selected)).description));
        pattern->setText(Q(editor.Line(static_cast<size_t>(selected)).pattern));
    }
    addButton->setEnabled(editor.CanAdd());
    replaceButton->setEnabled(editor.CanReplaceOrDelete());
    deleteButton->setEnabled(editor.CanReplaceOrDelete());
}

void FilterListDialog::Apply(FilterEditError error) {
    if (error != FilterEditError::None) {
        ReportFilterError(error);
        // The list is not rebuilt after an error, so the typed text stays for correction. The
        // focus goes to the pattern field whichever error it was.
        pattern->setFocus();
        pattern->selectAll();
        return;
    }
    FillList();
}

} // namespace tarquel
