/*
 * Builds the global search's dialog, keeps its controls in step with a GrepDialogState and writes
 * the chosen search into the caller's settings. The constructor fills the controls, connects the
 * signals and then opens the tree at the last folder. Folders go from the tree through AddSelected
 * into both the state and the visible list, whose rows share one numbering. Start has the state
 * store the search and accepts, and done notes the tree's folder on either way out. Settings and
 * session texts belong to the caller and must outlive the dialog.
 */
#include "grep/qt/GrepDialog.h"

#include "base/CodePage.h"
#include "base/MessageService.h"
#include "base/RegexEngine.h"
#include "base/StringTable.h"
#include "dialogs/qt/HistoryField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace tarquel {
namespace {

constexpr int GrepHelpNumber = 1042;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Names are bytes; the tree shows them through the locale's decoding.
std::string PathBytes(const QString& path) {
    QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The inverse of PathBytes, for display. Paths are kept as bytes in the state and the settings and
// become QStrings only at the controls.
QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<int>(path.size())));
}

} // namespace

// Both references are kept, not copied, and the state starts from the same settings. The signals
// are connected after the controls are filled, so filling them runs none of the handlers; the
// closing calls set the first captions and button states instead.
GrepDialog::GrepDialog(QWidget* owner, GrepSettings& grep, std::vector<std::string>& session)
    : HelpDialog(owner, GrepCaptionText, GrepHelpNumber), settings(grep), sessionTexts(session),
      state(grep) {
    auto* outer = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    auto* textLabel = new QLabel(QString::fromUtf8("Zu suchender &Text:"), this);
    text = new HistoryField(this, static_cast<int>(GrepDialogState::MaxText));
    text->setObjectName("text");
    // Search texts are ANSI bytes; the field shows and takes Unicode. Texts
    // with characters the ANSI set lacks come first, kept for this session.
    for (const std::string& t : sessionTexts) text->addItem(Q(t));
    // The settings' history is ANSI and must be converted here, while the session's texts are
    // UTF-8 already.
    for (const std::string& t : grep.textHistory) text->addItem(Q(AnsiToUtf8(t)));
    // No entry stays selected; the field only shows the first text, which is the newest session
    // text when there is one and otherwise the first of the stored history.
    text->setCurrentIndex(-1);
    text->setEditText(text->count() == 0 ? QString() : text->itemText(0));
    textLabel->setBuddy(text);
    auto* specLabel = new QLabel(QString::fromUtf8("&Datei-Spezifikationen:"), this);
    specs = new HistoryField(this, static_cast<int>(GrepDialogState::MaxSpecs));
    specs->setObjectName("specs");
    for (const std::string& s : grep.specHistory) specs->addItem(Q(s));
    if (specs->count() > 0) specs->setCurrentIndex(0);
    specLabel->setBuddy(specs);
    top->addWidget(textLabel, 0, 0);
    top->addWidget(text, 1, 0, 1, 3);
    top->addWidget(specLabel, 2, 0);
    top->addWidget(specs, 3, 0, 1, 3);
    outer->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* treeColumn = new QVBoxLayout;
    auto* placesLabel = new QLabel(QString::fromUtf8("&Laufwerke:"), this);
    places = new QComboBox(this);
    places->setObjectName("places");
    places->addItem("/");
    places->addItem(QDir::homePath());
    // The entries below both folders are read once, when the dialog is built. A folder that does
    // not exist gives an empty list and adds nothing.
    for (const char* mounts : {"/media", "/mnt"}) {
        for (const QFileInfo& info : QDir(mounts).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            places->addItem(info.absoluteFilePath());
    }
    placesLabel->setBuddy(places);
    auto* treeLabel = new QLabel(QString::fromUtf8("&Verzeichnisse:"), this);
    model = new QFileSystemModel(this);
    model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::Drives);
    model->setRootPath("/");
    tree = new QTreeView(this);
    tree->setObjectName("tree");
    tree->setModel(model);
    // Column 0 holds the name; the model's other columns are hidden, so the tree shows folder
    // names alone.
    for (int c = 1; c < model->columnCount(); ++c) tree->hideColumn(c);
    tree->header()->hide();
    tree->setMinimumSize(280, 220);
    treeLabel->setBuddy(tree);
    treeColumn->addWidget(placesLabel);
    treeColumn->addWidget(places);
    treeColumn->addWidget(treeLabel);
    treeColumn->addWidget(tree, 1);
    middle->addLayout(treeColumn, 1);

    auto* buttons = new QVBoxLayout;
    add = new QPushButton(QString::fromUtf8("Hin&zufügen"), this);
    remove = new QPushButton(QString::fromUtf8("Ent&fernen"), this);
    removeAll = new QPushButton(QString::fromUtf8("&Alle entfernen"), this);
    add->setObjectName("add");
    remove->setObjectName("remove");
    removeAll->setObjectName("removeAll");
    buttons->addStretch();
    for (QPushButton* b : {add, remove, removeAll}) {
        // Buttons in a dialog are auto-default, so a focused one would take the Enter key.
        // Switching that off here and on "Abbrechen" leaves Enter to the start button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    middle->addLayout(buttons);

    auto* listColumn = new QVBoxLayout;
    auto* listLabel = new QLabel(QString::fromUtf8("Suche in den Verzeich&nissen:"), this);
    directories = new QListWidget(this);
    directories->setObjectName("directories");
    directories->setMinimumWidth(260);
    listLabel->setBuddy(directories);
    // The list's rows are filled in the order of the state's directories. Removing relies on this:
    // one row number addresses both.
    for (const std::string& d : state.Directories()) directories->addItem(PathText(d));
    listColumn->addWidget(listLabel);
    listColumn->addWidget(directories, 1);
    middle->addLayout(listColumn, 1);
    outer->addLayout(middle, 1);

    auto* options = new QGroupBox(this);
    auto* grid = new QGridLayout(options);
    matchCase = new QCheckBox(QString::fromUtf8("gr&oß/klein unterscheiden"), options);
    wholeWords = new QCheckBox(QString::fromUtf8("nur ganze &Wörter suchen"), options);
    dosCharset = new QCheckBox(QString::fromUtf8("DOS-AS&CII-Zeichen"), options);
    regex = new QCheckBox(QString::fromUtf8("&reguläre Ausdrücke"), options);
    subdirectories = new QCheckBox(QString::fromUtf8("&Unterverzeichnisse"), options);
    namesOnly = new QRadioButton(QString::fromUtf8("nur Dateina&men"), options);
    namesAndText = new QRadioButton(QString::fromUtf8("Dateinamen && Te&xtstellen"), options);
    extraInfo = new QCheckBox(QString::fromUtf8("zusätzliche Dateianga&ben"), options);
    matchCase->setChecked(grep.matchCase);
    wholeWords->setChecked(grep.wholeWords);
    dosCharset->setChecked(grep.dosCharset);
    regex->setChecked(grep.regularExpressions);
    // Without an engine the box is hidden but may still be checked from the settings; Flags
    // therefore asks for its visibility too.
    regex->setVisible(InstalledRegexEngine() != nullptr);
    subdirectories->setChecked(grep.subdirectories);
    (grep.namesOnly ? namesOnly : namesAndText)->setChecked(true);
    extraInfo->setChecked(grep.extraFileInfo);
    subdirectories->setObjectName("subdirectories");
    namesOnly->setObjectName("namesOnly");
    grid->addWidget(matchCase, 0, 0);
    grid->addWidget(wholeWords, 1, 0);
    grid->addWidget(dosCharset, 2, 0);
    grid->addWidget(regex, 0, 1);
    grid->addWidget(subdirectories, 1, 1);
    grid->addWidget(namesOnly, 0, 2);
    grid->addWidget(namesAndText, 1, 2);
    grid->addWidget(extraInfo, 2, 2);
    outer->addWidget(options);

    auto* bottom = new QHBoxLayout;
    start = new QPushButton(this);
    start->setObjectName("start");
    start->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("Abbrechen"), this);
    cancel->setAutoDefault(false);
    bottom->addWidget(start);
    bottom->addWidget(cancel);
    if (HelpButton()) bottom->addWidget(HelpButton());
    outer->addLayout(bottom);

    connect(text, &QComboBox::editTextChanged, this, [this] { UpdateStartCaption(); });
    // Choosing a place moves the tree there and opens it. The list of search directories is not
    // touched; the folder still has to be added.
    connect(places, &QComboBox::currentTextChanged, this, [this](const QString& place) {
        QModelIndex index = model->index(place);
        tree->setCurrentIndex(index);
        tree->scrollTo(index);
        tree->expand(index);
    });
    // This has to come after setModel, which gives the tree a new selection model; a connection
    // made earlier would watch the old one.
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateButtons(); });
    // The tree's folders are read in the background: the folder it opens at
    // comes into view once its parents have been read.
    connect(model, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // With /srv/data/logs as the start folder, the loading of /srv or /srv/data scrolls to it
        // again. Once /srv/data/logs itself is loaded the member is cleared, so folders opened
        // later no longer pull the tree back.
        if (startFolder.isEmpty() || !startFolder.startsWith(loaded)) return;
        ShowFolder(startFolder);
        if (loaded == startFolder) startFolder.clear(); // its parents are all read
    });
    connect(tree, &QTreeView::doubleClicked, this, [this] { AddSelected(); });
    connect(add, &QPushButton::clicked, this, &GrepDialog::AddSelected);
    connect(remove, &QPushButton::clicked, this, [this] {
        // The row is -1 when no entry is current, which can happen although the button is enabled,
        // since UpdateButtons asks only whether the list has entries.
        int row = directories->currentRow();
        if (row < 0) return;
        state.RemoveDirectory(static_cast<size_t>(row));
        // takeItem hands the item over to the caller, so it must be deleted here. State and list
        // lose the same row together, which keeps their numbering equal.
        delete directories->takeItem(row);
        UpdateButtons();
    });
    connect(removeAll, &QPushButton::clicked, this, [this] {
        state.RemoveAllDirectories();
        directories->clear();
        UpdateButtons();
    });
    connect(start, &QPushButton::clicked, this, &GrepDialog::Start);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // This local hides the member of the same name. SelectFolder copies it into the member, which
    // the directoryLoaded handler above reads later.
    QString startFolder =
        grep.lastDirectory.empty() ? QDir::currentPath() : PathText(grep.lastDirectory);
    SelectFolder(startFolder);
    UpdateStartCaption();
    // Needed although SelectFolder updates the buttons as well: that one returns early when the
    // folder is not found, for example when the last directory has been deleted since.
    UpdateButtons();
    text->setFocus();
}

// A folder the model does not know leaves the selection as it was. Otherwise the folder is also
// remembered as the start folder, so that the view follows it while the model is still reading its
// parents.
void GrepDialog::SelectFolder(const QString& folder) {
    QModelIndex index = model->index(folder);
    if (!index.isValid()) return;
    startFolder = folder;
    // Making the index current also selects it, and the selection is what ChosenFolder reads.
    tree->setCurrentIndex(index);
    ShowFolder(folder);
    UpdateButtons();
}

// Expands the parents from the nearest one up to the root, but not the folder itself. It may be
// called repeatedly for the same folder, as the directoryLoaded handler does.
void GrepDialog::ShowFolder(const QString& folder) {
    QModelIndex index = model->index(folder);
    if (!index.isValid()) return;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        tree->expand(parent);
    tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

QString GrepDialog::ChosenFolder() const {
    // A selected row can give one index for each column, hidden ones included. They all lead to
    // the same path, so the first is enough.
    QModelIndexList chosen = tree->selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? QString() : model->filePath(chosen.front());
}

// Must follow each change of the tree's selection or of the list. "Hinzufügen" depends on the tree
// alone, the two remove buttons on the list alone.
void GrepDialog::UpdateButtons() {
    add->setEnabled(!ChosenFolder().isEmpty());
    bool any = directories->count() > 0;
    remove->setEnabled(any);
    removeAll->setEnabled(any);
}

void GrepDialog::UpdateStartCaption() {
    QString caption = Q(GrepDialogState::StartCaption(text->currentText().toStdString()));
    // The handler runs at each keystroke; the button is only touched when its caption really
    // differs.
    if (start->text() != caption) start->setText(caption);
}

void GrepDialog::AddSelected() {
    const QString folder = ChosenFolder();
    if (folder.isEmpty()) return;
    std::string path = PathBytes(folder);
    // The state answers with the directory's position. With two rows shown, position 2 is new and
    // gets a row, while 0 or 1 names a row that is there already and is merely made current.
    size_t at = state.AddDirectory(path);
    if (static_cast<int>(at) >= directories->count()) directories->addItem(PathText(path));
    directories->setCurrentRow(static_cast<int>(at));
    UpdateButtons();
}

// Carries just the option boxes. The other fields keep their defaults, so this must not be taken
// for complete settings.
GrepSettings GrepDialog::Flags() const {
    GrepSettings flags;
    flags.matchCase = matchCase->isChecked();
    flags.wholeWords = wholeWords->isChecked();
    flags.dosCharset = dosCharset->isChecked();
    flags.regularExpressions = regex->isVisible() && regex->isChecked();
    flags.subdirectories = subdirectories->isChecked();
    flags.namesOnly = namesOnly->isChecked();
    flags.extraFileInfo = extraInfo->isChecked();
    return flags;
}

void GrepDialog::Start() {
    // Without a directory the dialog stays open and the settings are left as they were.
    if (state.Directories().empty()) {
        Messages().Show(Caption(GrepCaptionText), "Keine Such-Verzeichnisse\nausgewählt!",
                        MessageIcon::Exclamation, MessageButtons::Ok);
        tree->setFocus();
        return;
    }
    // The field's text is Unicode, the search text ANSI. The conversion reports in lacking how
    // many characters have no ANSI form, and above 0 the typed text is kept separately.
    const std::string typed = text->currentText().toStdString();
    size_t lacking = 0;
    std::string searchText = Utf8ToCodePage(typed, false, lacking);
    // Copied before state.Start, which is given the settings to change. The copy puts the history
    // back if the converted text must not stay in it.
    const std::vector<std::string> stored = settings.textHistory;
    state.Start(searchText, specs->currentText().toStdString(), Flags(), settings);
    // Cleared for each search, or the typed text of an earlier one would remain beside a new ANSI
    // text.
    settings.typedSearchText.clear();
    if (lacking > 0) {
        // The settings file holds ANSI texts: this one stays in the session only.
        settings.textHistory = stored;
        settings.typedSearchText = typed;
        // Erasing before inserting keeps a text in the list once and moves a repeated one to the
        // front. Cutting the end then drops the oldest.
        std::erase(sessionTexts, typed);
        sessionTexts.insert(sessionTexts.begin(), typed);
        if (sessionTexts.size() > GrepDialogState::MaxHistory)
            sessionTexts.resize(GrepDialogState::MaxHistory);
    }
    accept();
}

// accept and reject both end here, so one override covers both. It reads the tree's current index,
// not its selection, and leaves lastDirectory alone when there is none.
void GrepDialog::done(int result) {
    // The folder the tree shows is kept, also when the dialog is cancelled.
    if (tree->currentIndex().isValid())
        settings.lastDirectory = PathBytes(model->filePath(tree->currentIndex()));
    HelpDialog::done(result);
}

bool GrepDialog::Run(QWidget* owner, GrepSettings& settings,
                     std::vector<std::string>& sessionTexts) {
    // The dialog lives only for this call. After false the settings still hold the previous
    // search, but lastDirectory may have changed.
    GrepDialog dialog(owner, settings, sessionTexts);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tarquel
