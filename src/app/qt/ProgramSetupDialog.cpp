/*
 * Shows the program list with its entry fields and turns clicks into calls on the list editor,
 * which holds the data. Choosing a row selects it there and fills the fields. A button passes on
 * the fields or a direction, and Act then rebuilds the view from the editor's state, or beeps if
 * the editor refused. Typed text enters the list only through add or replace, and RunInstallDialog
 * copies the list back to the caller only when the dialog is accepted with changes.
 */
#include "app/qt/ProgramSetupDialog.h"

#include "base/MessageService.h"
#include "base/StringTable.h"
#include "dialogs/qt/FilePickers.h"
#include "fs/AsciiCase.h"
#include "fs/FileSystemLayer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarquel {
namespace {

constexpr int CaptionTitle = 0;
constexpr int InstallHelpNumber = 1043;

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string S(const QString& s) {
    return s.toStdString();
}

QLineEdit* Field(QWidget* parent, const char* name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* Button(QWidget* parent, const QString& text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
    // then press one of these instead of the dialog's own default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

ProgramSetupDialog::ProgramSetupDialog(QWidget* owner, std::vector<ExternalProgram> programs)
    : HelpDialog(owner, CaptionTitle, InstallHelpNumber), editor(std::move(programs)) {
    setWindowTitle(QString::fromUtf8("Tarquel: Anwendungen installieren"));
    auto* grid = new QGridLayout;
    auto addRow = [&](int row, const QString& label, QWidget* field) {
        auto* l = new QLabel(label, this);
        // The buddy gets the focus when the label's "&" shortcut is pressed.
        l->setBuddy(field);
        grid->addWidget(l, row, 0);
        grid->addWidget(field, row, 1);
    };
    menuText = Field(this, "menuText", 39);
    program = Field(this, "program", 258);
    arguments = Field(this, "arguments", 99);
    directory = Field(this, "directory", 258);
    addRow(0, QString::fromUtf8("&Menü-Eintrag:"), menuText);
    addRow(1, QString::fromUtf8("&Programm-Name:"), program);
    auto* browse = Button(this, QString::fromUtf8("&Durchsuchen..."), "browse");
    grid->addWidget(browse, 1, 2);
    addRow(2, QString::fromUtf8("&Argumente:   (%1 für aktuelle Datei)"), arguments);
    addRow(3, QString::fromUtf8("Arbeits&verzeichnis:"), directory);
    ask = new QCheckBox(QString::fromUtf8("Argumente vor Start ab&fragen"), this);
    ask->setObjectName("ask");
    grid->addWidget(ask, 4, 1);

    list = new QListWidget(this);
    list->setObjectName("programs");
    auto* listLabel = new QLabel(QString::fromUtf8("&Bereits installiert:"), this);
    listLabel->setBuddy(list);

    add = Button(this, QString::fromUtf8("Hin&zufügen"), "add");
    replace = Button(this, QString::fromUtf8("&Ersetzen"), "replace");
    remove = Button(this, QString::fromUtf8("&Löschen"), "delete");
    up = Button(this, QString::fromUtf8("Nach &oben"), "up");
    down = Button(this, QString::fromUtf8("Nach &unten"), "down");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add, replace, remove, up, down}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list, 1);
    listRow->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(listLabel);
    layout->addLayout(listRow, 1);
    layout->addWidget(MakeButtonBox("OK", "Abbrechen"));

    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing and refilling the list also changes the current row. Without this guard Refill
        // would send those passing rows, -1 among them, to the editor and lose its selection.
        if (filling) return;
        editor.Select(row);
        ShowSelected();
    });
    connect(add, &QPushButton::clicked, this, [this] {
        if (SeparatorRefused()) return;
        Act(editor.Add(Fields()));
    });
    connect(replace, &QPushButton::clicked, this, [this] {
        if (SeparatorRefused()) return;
        Act(editor.Replace(Fields()));
    });
    connect(remove, &QPushButton::clicked, this, [this] { Act(editor.Delete()); });
    connect(up, &QPushButton::clicked, this, [this] { Act(editor.Move(-1)); });
    connect(down, &QPushButton::clicked, this, [this] { Act(editor.Move(1)); });
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    // Refill sets the row with the handler muted, so the fields need their own ShowSelected.
    Refill();
    ShowSelected();
    menuText->setFocus();
}

ExternalProgram ProgramSetupDialog::Fields() const {
    ExternalProgram p;
    p.menuText = S(menuText->text());
    p.program = S(program->text());
    p.arguments = S(arguments->text());
    p.directory = S(directory->text());
    p.askArguments = ask->isChecked();
    return p;
}

void ProgramSetupDialog::Refill() {
    filling = true;
    list->clear();
    for (const std::string& item : editor.Items()) list->addItem(Q(item));
    list->setCurrentRow(editor.Selected());
    filling = false;
    UpdateButtons();
}

void ProgramSetupDialog::UpdateButtons() {
    bool real = editor.SelectedIsProgram();
    add->setEnabled(editor.CanAdd());
    replace->setEnabled(real);
    remove->setEnabled(real);
    up->setEnabled(real && editor.Selected() > 0);
    // real is tested first, so the cast sees the index of an actual program. With three programs,
    // index 1 can move down (2 < 3) but index 2 cannot (3 < 3 is false).
    down->setEnabled(real && static_cast<size_t>(editor.Selected()) + 1 < editor.Programs().size());
}

void ProgramSetupDialog::ShowSelected() {
    ExternalProgram shown = editor.Shown();
    menuText->setText(Q(shown.menuText));
    program->setText(Q(shown.program));
    arguments->setText(Q(shown.arguments));
    directory->setText(Q(shown.directory));
    ask->setChecked(shown.askArguments);
    UpdateButtons();
}

bool ProgramSetupDialog::SeparatorRefused() {
    // 0 means no separator was found; 1 is the menu text, 2 the program and the remaining value
    // the directory. The arguments are not among the fields pointed out.
    int field = ProgramListEditor::FieldWithSeparator(Fields());
    if (field == 0) return false;
    Messages().Show(S(windowTitle()), std::string(String(SeparatorInProgramText)),
                    MessageIcon::Exclamation, MessageButtons::Ok);
    QLineEdit* holder = field == 1 ? menuText : field == 2 ? program : directory;
    holder->setFocus();
    // Puts the cursor just before the first ";": for "ab;c" that is position 2.
    holder->setCursorPosition(static_cast<int>(holder->text().indexOf(';')));
    return true;
}

// The editor has already carried out or refused the change when this runs; done is its answer.
// After a refusal the fields keep what was typed, so it can be corrected.
void ProgramSetupDialog::Act(bool done) {
    if (!done) {
        Messages().Beep();
        return;
    }
    // The fields show the entry now selected; after adding that is the item
    // for a new entry, so they are emptied for it (the check box too).
    Refill();
    ShowSelected();
}

void ProgramSetupDialog::Browse() {
    OpenFileOptions options;
    options.titleId = BrowseProgramCaptionText;
    options.mustExist = true;
    options.ownFilters = {{"Alle Dateien", "*.*"}, {"Skripte", "*.sh;*.py;*.pl"}};
    std::optional<OpenFileResult> chosen = ChooseOpenFile(this, options);
    if (!chosen) return;
    std::string path = longNames ? chosen->path : LowerAscii(chosen->path);
    program->setText(Q(path));
    // From "/opt/run.tar.gz" this takes "run.tar.gz", and the next line cuts at the first dot,
    // leaving "run". Without a slash npos + 1 wraps to 0 and the whole path is used; without a dot
    // the whole name is.
    std::string name = path.substr(path.find_last_of('/') + 1);
    menuText->setText(Q(name.substr(0, name.find('.'))).left(39));
    // The remaining fields belonged to the entry shown before and would not suit the newly chosen
    // program.
    arguments->clear();
    directory->clear();
    ask->setChecked(false);
}

bool RunInstallDialog(QWidget* owner, std::vector<ExternalProgram>& programs) {
    ProgramSetupDialog dialog(owner, programs);
    // Accepting an unchanged list also returns false, so the caller does not mark its settings as
    // changed.
    if (dialog.exec() != QDialog::Accepted || !dialog.Editor().Changed()) return false;
    programs = dialog.Editor().Programs();
    return true;
}

} // namespace tarquel
