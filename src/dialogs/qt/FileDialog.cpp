#include "dialogs/qt/FileDialog.h"

#include "dialogs/PathShortening.h"
#include "dialogs/qt/HistoryField.h"
#include "fs/FileSystemLayer.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarquel {
namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string S(const QString& s) {
    return s.toStdString();
}

// List items show names decoded as UTF-8 and keep the bytes the file system
// gave, so that a name that is no valid UTF-8 (an old file with ANSI or OEM
// characters) can still be chosen.
void AddEntry(QListWidget* list, const std::string& name) {
    auto* item = new QListWidgetItem(Q(name), list);
    item->setData(Qt::UserRole, QByteArray::fromStdString(name));
}

std::string EntryName(const QListWidgetItem* item) {
    return item->data(Qt::UserRole).toByteArray().toStdString();
}

// Linux paths may be far longer than the Windows name buffer.
constexpr int NameLimit = 4095;

QLabel* Buddy(const char* text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(control);
    return label;
}

} // namespace

FileDialog::FileDialog(QWidget* owner, FilePickerState& state, FileChooserRequest request)
    : HelpDialog(owner, request.titleId, request.helpTopic, HelpSource::FileDialog),
      chooser(state, std::move(request)), state(state) {
    setObjectName("fileDialog");
    const FileChooserRequest& req = chooser.Request();

    nameField = new QLineEdit(this);
    nameField->setObjectName("fileName");
    nameField->setMaxLength(NameLimit);
    fileList = new QListWidget(this);
    fileList->setObjectName("files");
    fileTypes = new QComboBox(this);
    fileTypes->setObjectName("fileTypes");
    for (const FileFilter& f : chooser.Filters()) fileTypes->addItem(Q(f.description));

    recentDirs = new HistoryField(this, NameLimit);
    recentDirs->setObjectName("recentDirs");
    directoryLabel = new QLabel(this);
    directoryLabel->setObjectName("directory");
    directoryList = new QListWidget(this);
    directoryList->setObjectName("directories");

    auto* grid = new QGridLayout;
    grid->addWidget(Buddy("Datei&name:", nameField, this), 0, 0);
    grid->addWidget(nameField, 1, 0);
    grid->addWidget(fileList, 2, 0);
    grid->addWidget(Buddy("Datei&format:", fileTypes, this), 3, 0);
    grid->addWidget(fileTypes, 4, 0);
    grid->addWidget(Buddy("&Verzeichnisse:", recentDirs, this), 0, 1);
    grid->addWidget(recentDirs, 1, 1);
    auto* dirColumn = new QVBoxLayout;
    dirColumn->addWidget(directoryLabel);
    dirColumn->addWidget(directoryList);
    grid->addLayout(dirColumn, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* optionRow = new QHBoxLayout;
    if (req.options.readOnly >= 0) {
        readOnly = new QCheckBox(QString::fromUtf8("Nur le&sen"), this);
        readOnly->setObjectName("readOnly");
        readOnly->setChecked(req.options.readOnly != 0);
        optionRow->addWidget(readOnly);
    }
    if (req.options.openAsHex >= 0) {
        openAsHex = new QCheckBox(QString::fromUtf8("He&x-Editor"), this);
        openAsHex->setObjectName("openAsHex");
        openAsHex->setChecked(req.options.openAsHex != 0);
        optionRow->addWidget(openAsHex);
    }
    if (req.options.lineEnd >= 0) {
        lineEnds = new QButtonGroup(this);
        const char* labels[] = {"Dos/&Win", "&Unix", "&Mac"};
        const char* names[] = {"lineEndDos", "lineEndUnix", "lineEndMac"};
        for (int i = 0; i < 3; ++i) {
            auto* radio = new QRadioButton(QString::fromUtf8(labels[i]), this);
            radio->setObjectName(names[i]);
            lineEnds->addButton(radio, i);
            optionRow->addWidget(radio);
        }
        if (QAbstractButton* b = lineEnds->button(std::min(req.options.lineEnd, 2)))
            b->setChecked(true);
    }
    optionRow->addStretch();
    grid->addLayout(optionRow, 3, 1, 2, 1);

    // OK confirms the name field like Enter does; it closes the dialog only
    // when the chooser accepts the name.
    QDialogButtonBox* buttons = MakeButtonBox("OK", "Abbrechen");
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &FileDialog::ConfirmNameField);

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(buttons);

    connect(nameField, &QLineEdit::returnPressed, this, &FileDialog::ConfirmNameField);
    connect(fileList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) nameField->setText(item->text());
    });
    connect(fileList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Confirm(EntryName(item)); });
    connect(directoryList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { EnterDirectory(EntryName(item)); });
    connect(fileTypes, &QComboBox::activated, this, &FileDialog::FileTypeChosen);
    connect(recentDirs, &QComboBox::activated, this, &FileDialog::RecentDirectoryChosen);
    connect(recentDirs->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { EnterDirectory(S(recentDirs->currentText())); });

    resize(560, 360);
    nameField->setText(Q(chooser.NameField()));
    FillRecentDirectories();
    recentDirs->setCurrentIndex(-1);
    Refresh();
    nameField->selectAll();
    nameField->setFocus();
}

void FileDialog::FillRecentDirectories() {
    // Entries are shortened to the width of the drop-down list minus 8 pixels;
    // the item data keeps the full path.
    recentDirs->clear();
    const QFontMetrics metrics = recentDirs->fontMetrics();
    const int width = std::max(recentDirs->view()->width(), recentDirs->width()) - 8;
    for (const std::string& dir : state.recentDirs.Entries()) {
        std::string shown = ShortenPathToWidth(NameForDisplay(dir), width, [&](std::string_view s) {
            return metrics.horizontalAdvance(Q(s));
        });
        recentDirs->addItem(Q(shown), QByteArray::fromStdString(dir));
    }
}

void FileDialog::Refresh() {
    const QString dir = Q(NameForDisplay(chooser.Directory()));
    directoryLabel->setText(dir);
    recentDirs->setEditText(Q(chooser.Directory()));
    fileTypes->setCurrentIndex(chooser.SelectedFilter());

    // Entries are listed as the file system spells them, so that a chosen
    // name always names the entry.
    directoryList->clear();
    for (const DirectoryEntry& e : chooser.DirectoryEntries()) AddEntry(directoryList, e.name);
    fileList->clear();
    for (const DirectoryEntry& e : chooser.FileEntries()) AddEntry(fileList, e.name);
}

FileDialogOptions FileDialog::OptionStates() const {
    FileDialogOptions o;
    if (readOnly) o.readOnly = readOnly->isChecked() ? 1 : 0;
    if (openAsHex) o.openAsHex = openAsHex->isChecked() ? 1 : 0;
    if (lineEnds) o.lineEnd = std::max(lineEnds->checkedId(), 0);
    return o;
}

void FileDialog::ConfirmNameField() {
    // A name taken from the file list stands for that entry's own bytes.
    const QString text = nameField->text();
    if (QListWidgetItem* item = fileList->currentItem(); item && item->text() == text) {
        Confirm(EntryName(item));
        return;
    }
    Confirm(S(text));
}

void FileDialog::Confirm(const std::string& name) {
    if (chooser.Confirm(name, OptionStates()) == FileChooser::Outcome::Accepted) {
        QDialog::done(Accepted);
        return;
    }
    nameField->setText(Q(chooser.NameField()));
    nameField->selectAll();
    nameField->setFocus();
    Refresh();
}

void FileDialog::EnterDirectory(const std::string& path) {
    // The chooser beeps when the directory cannot be entered; the view then
    // shows the previous directory again.
    const QString name = nameField->text();
    chooser.EnterDirectory(path);
    Refresh();
    nameField->setText(name);
}

void FileDialog::RecentDirectoryChosen(int index) {
    if (index < 0) return;
    EnterDirectory(recentDirs->itemData(index).toByteArray().toStdString());
}

void FileDialog::FileTypeChosen(int index) {
    // A pattern in the name field gives way to the chosen type's pattern; a
    // file name stays.
    const bool pattern = HasWildcard(S(nameField->text())) || nameField->text().isEmpty();
    chooser.ChooseFilter(index);
    Refresh();
    if (pattern) nameField->setText(Q(chooser.ActivePattern()));
}

void FileDialog::showEvent(QShowEvent* event) {
    HelpDialog::showEvent(event);
    // Only now does the combo box have its real width to shorten against.
    FillRecentDirectories();
    recentDirs->setCurrentIndex(-1);
    recentDirs->setEditText(Q(chooser.Directory()));
}

void FileDialog::keyPressEvent(QKeyEvent* event) {
    // Enter reaches the dialog after the control with the focus has seen it:
    // the name field, the lists and the typed directory have acted on it
    // already and must not also press the default button. Elsewhere (an
    // option, a button) Enter confirms the name field.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        HelpDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    QWidget* focus = focusWidget();
    if (focus == nameField || focus == fileList || focus == directoryList || focus == recentDirs ||
        focus == recentDirs->lineEdit())
        return;
    if (auto* button = qobject_cast<QPushButton*>(focus)) {
        button->click();
        return;
    }
    ConfirmNameField();
}

void FileDialog::done(int result) {
    // Every way out but an accepted name (Escape, "Abbrechen", closing the
    // window) is a cancel.
    if (result != Accepted || !chooser.Result()) {
        chooser.Cancel();
        QDialog::done(Rejected);
        return;
    }
    QDialog::done(result);
}

} // namespace tarquel
