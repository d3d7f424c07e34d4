#include "dialogs/qt/FileDialog.h"

#include "base/MessageService.h"
#include "base/StringTable.h"
#include "dialogs/ForeignFileName.h"
#include "dialogs/qt/AppDialog.h"
#include "dialogs/qt/FilePickers.h"
#include "dialogs/qt/FileTypeProxy.h"
#include "dialogs/qt/HelpDialog.h"
#include "fs/DirectoryListing.h"
#include "fs/FilePattern.h"
#include "fs/FileSystem.h"
#include "platform/WindowActivation.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace tarquel {
namespace {

// Names and paths are bytes; Qt's widgets show them decoded as the file
// system's names are (UTF-8).
QString Q(std::string_view s) {
    return QFile::decodeName(QByteArray(s.data(), static_cast<qsizetype>(s.size())));
}
std::string Bytes(const QString& s) {
    return QFile::encodeName(s).toStdString();
}

// Whether Qt's file model can list a name: only when decoding it and
// encoding it again gives its bytes back.
bool QtCanShow(const std::string& name) {
    const QByteArray raw = QByteArray::fromStdString(name);
    return QFile::encodeName(QFile::decodeName(raw)) == raw;
}

// Linux paths may be far longer than the Windows name buffer.
constexpr int NameLimit = 4095;
// Rows of the list of names Qt cannot show, before it scrolls.
constexpr int ForeignRows = 4;

constexpr int ForeignNameRole = Qt::UserRole;

} // namespace

FileDialog::FileDialog(QWidget* owner, FilePickerState& state, FileChooserRequest request)
    : QFileDialog(owner), chooser(state, std::move(request)), state(state) {
    setObjectName("fileDialog");
    const FileChooserRequest& req = chooser.Request();
    setWindowTitle(QString::fromStdString(Caption(req.titleId)));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    // The widget form: the program adds its own controls and keeps its own
    // rules, which a desktop's native dialog would not run.
    setOption(DontUseNativeDialog);
    // The chooser asks before replacing a file, in the program's words.
    setOption(DontConfirmOverwrite);
    setFileMode(AnyFile);
    setAcceptMode(req.mode == ChooserMode::Save ? AcceptSave : AcceptOpen);
    setViewMode(Detail);

    proxy = new FileTypeProxy(this);
    setProxyModel(proxy);
    files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    // The proxy filters by the program's patterns; Qt's own name filters
    // would hide what they do not match the same way ("*.*" and "noext").
    if (files) files->setNameFilters({});
    detailView = findChild<QTreeView*>("treeView");
    if (detailView) {
        detailView->setTextElideMode(Qt::ElideMiddle);
        detailView->header()->setSortIndicator(0, Qt::AscendingOrder);
    }

    nameField = findChild<QLineEdit*>("fileNameEdit");
    nameField->setObjectName("fileName");
    nameField->setMaxLength(NameLimit);
    // The field keeps what was typed or put there: Qt would select a file
    // the text names and, while the field has no focus, put the selected
    // file's bare name back into it (a full path of another folder, too).
    disconnect(nameField, SIGNAL(textChanged(QString)), this,
               SLOT(_q_autoCompleteFileName(QString)));

    SetLabels();
    AddOwnControls();
    AddHelpButton();
    FillPlaces();

    // The chooser's folder and the view's stay one: a folder the user
    // enters in Qt's controls (places, list, back, up, "Suchen in") is
    // entered in the chooser too.
    if (files) {
        connect(files, &QFileSystemModel::rootPathChanged, this, &FileDialog::FollowView);
        connect(files, &QFileSystemModel::directoryLoaded, this,
                [this] { QTimer::singleShot(0, this, &FileDialog::FitNameColumn); });
    }
    // A file chosen in Qt's list is no longer the foreign name chosen before.
    if (detailView)
        connect(detailView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) {
                    if (current.isValid()) foreignNames->setCurrentItem(nullptr);
                });

    resize(960, 580);
    ShowChooserDirectory();
    ApplyPattern();
    nameField->setText(Q(chooser.NameField()));
}

void FileDialog::SetLabels() {
    // Letters of their own beside the program's controls, whatever Qt's
    // translation chose.
    setLabelText(LookIn, QString::fromUtf8("Suchen &in:"));
    if (auto* lookIn = findChild<QLabel*>("lookInLabel"))
        lookIn->setBuddy(findChild<QComboBox*>("lookInCombo"));
    setLabelText(FileName, QString::fromUtf8("Datei&name:"));
    setLabelText(FileType, QString::fromUtf8("Datei&format:"));
    setLabelText(
        Accept,
        QString::fromUtf8(chooser.Request().mode == ChooserMode::Save ? "&Speichern" : "&Öffnen"));
    setLabelText(Reject, QString::fromUtf8("&Abbrechen"));
    if (auto* newFolder = findChild<QToolButton*>("newFolderButton")) {
        // Icon only; the text gives the button its letter.
        newFolder->setText(QString::fromUtf8("Neuer &Ordner"));
        newFolder->setToolTip(QString::fromUtf8("Neuer Ordner (Alt+O)"));
    }
    if (auto* box = findChild<QDialogButtonBox*>("buttonBox")) {
        for (QAbstractButton* b : box->buttons()) {
            auto* button = qobject_cast<QPushButton*>(b);
            if (!button) continue;
            const bool accepts = box->buttonRole(b) == QDialogButtonBox::AcceptRole;
            button->setObjectName(accepts ? "ok" : "cancel");
            // One Return presses it from every control that does not take
            // Return itself.
            if (accepts) button->setDefault(true);
        }
    }
}

void FileDialog::AddOwnControls() {
    const FileChooserRequest& req = chooser.Request();
    auto* grid = qobject_cast<QGridLayout*>(layout());

    // The file types take the place of Qt's, whose name filters would match
    // differently and, when saving, rewrite the typed name's extension.
    fileTypes = new QComboBox(this);
    fileTypes->setObjectName("fileTypes");
    fileTypes->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FillFileTypes();
    connect(fileTypes, &QComboBox::activated, this, &FileDialog::FileTypeChosen);
    auto* typeRow = new QWidget(this);
    auto* typeLayout = new QHBoxLayout(typeRow);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->addWidget(fileTypes, 1);
    if (req.ownFilters.empty()) {
        filterButton = new QPushButton(QString::fromUtf8("&Dateifilter ..."), typeRow);
        filterButton->setObjectName("fileFilters");
        filterButton->setAutoDefault(false);
        connect(filterButton, &QPushButton::clicked, this, &FileDialog::EditFilters);
        typeLayout->addWidget(filterButton);
    }
    if (auto* qtTypes = findChild<QComboBox*>("fileTypeCombo")) {
        if (grid) delete grid->replaceWidget(qtTypes, typeRow);
        qtTypes->hide();
    }
    if (auto* typeLabel = findChild<QLabel*>("fileTypeLabel")) typeLabel->setBuddy(fileTypes);

    // Names Qt's model leaves out, listed by the program.
    foreignLabel = new QLabel(QString::fromUtf8("Dateien mit fremder Kodie&rung:"), this);
    foreignNames = new QListWidget(this);
    foreignNames->setObjectName("foreignNames");
    foreignLabel->setBuddy(foreignNames);
    foreignNames->setFixedHeight(foreignNames->fontMetrics().lineSpacing() * ForeignRows +
                                 2 * foreignNames->frameWidth() + 8);
    connect(foreignNames, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!item) return;
        if (detailView) detailView->selectionModel()->clearSelection();
        nameField->setText(item->text());
    });
    connect(foreignNames, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    auto* options = new QHBoxLayout;
    hiddenFiles = new QCheckBox(QString::fromUtf8("&Versteckte Dateien"), this);
    hiddenFiles->setObjectName("hiddenFiles");
    hiddenFiles->setToolTip(QString::fromUtf8("Strg+H"));
    connect(hiddenFiles, &QCheckBox::toggled, this, &FileDialog::SetHiddenShown);
    options->addWidget(hiddenFiles);
    auto* hiddenKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    connect(hiddenKey, &QShortcut::activated, this, [this] { SetHiddenShown(!hiddenShown); });
    // Qt's own menu entry for it says the same as the check box.
    if (auto* action = findChild<QAction*>("qt_show_hidden_action")) {
        action->setShortcut({});
        connect(action, &QAction::triggered, this, &FileDialog::SetHiddenShown);
    }

    if (req.options.readOnly >= 0) {
        readOnly = new QCheckBox(QString::fromUtf8("Nur &lesen"), this);
        readOnly->setObjectName("readOnly");
        readOnly->setChecked(req.options.readOnly != 0);
        options->addWidget(readOnly);
    }
    if (req.options.openAsHex >= 0) {
        openAsHex = new QCheckBox(QString::fromUtf8("He&x-Editor"), this);
        openAsHex->setObjectName("openAsHex");
        openAsHex->setChecked(req.options.openAsHex != 0);
        options->addWidget(openAsHex);
    }
    if (req.options.lineEnd >= 0) {
        lineEnds = new QButtonGroup(this);
        options->addSpacing(12);
        options->addWidget(new QLabel(QString::fromUtf8("Zeilenende:"), this));
        const char* labels[] = {"Dos/&Win", "&Unix", "&Mac"};
        const char* names[] = {"lineEndDos", "lineEndUnix", "lineEndMac"};
        for (int i = 0; i < 3; ++i) {
            auto* radio = new QRadioButton(QString::fromUtf8(labels[i]), this);
            radio->setObjectName(names[i]);
            lineEnds->addButton(radio, i);
            options->addWidget(radio);
        }
        if (QAbstractButton* b = lineEnds->button(std::min(req.options.lineEnd, 2)))
            b->setChecked(true);
    }
    options->addStretch();

    if (!grid) return;
    const int row = grid->rowCount();
    grid->addWidget(foreignLabel, row, 0, 1, grid->columnCount());
    grid->addWidget(foreignNames, row + 1, 0, 1, grid->columnCount());
    grid->addLayout(options, row + 2, 0, 1, grid->columnCount());
    foreignLabel->hide();
    foreignNames->hide();
}

void FileDialog::AddHelpButton() {
    const int topic = chooser.Request().helpTopic;
    if (topic == 0) return;
    AddHelpKey(this, HelpSource::FileDialog, topic);
    auto* box = findChild<QDialogButtonBox*>("buttonBox");
    if (!box) return;
    QPushButton* help = box->addButton(QString::fromUtf8("&Hilfe"), QDialogButtonBox::HelpRole);
    help->setObjectName("help");
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this,
            [topic] { RequestHelp(HelpSource::FileDialog, topic); });
}

void FileDialog::FillPlaces() {
    // The places: home, the user's documents and desktop folders (as the
    // desktop names them), the recent folders of the program, then the
    // file systems on devices (no proc, tmpfs or other kernel views).
    QList<QUrl> places;
    QStringList seen;
    auto add = [&](const QString& path) {
        if (path.isEmpty() || seen.contains(path) || !QFileInfo(path).isDir()) return;
        seen << path;
        places << QUrl::fromLocalFile(path);
    };
    add(QDir::homePath());
    add(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    add(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    QStringList recent;
    for (const std::string& dir : state.recentDirs.Entries()) {
        add(Q(dir));
        recent << Q(dir);
    }
    add(QStringLiteral("/"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && volume.device().startsWith("/dev/"))
            add(volume.rootPath());
    }
    setSidebarUrls(places);
    // "Suchen in" offers the recent folders too.
    setHistory(recent);
}

void FileDialog::WidenPlaces() {
    // The places show their names whole ("Dokumente", "Schreibtisch"): the
    // splitter gives the list beside them what they need.
    auto* splitter = findChild<QSplitter*>("splitter");
    auto* places = findChild<QAbstractItemView*>("sidebar");
    if (!splitter || !places || splitter->count() < 2) return;
    const int wanted = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                       places->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(places);
    if (index < 0 || sizes.size() < 2 || sizes[index] >= wanted) return;
    const int other = index == 0 ? 1 : 0;
    const int moved = std::min(wanted - sizes[index], sizes[other] / 2);
    sizes[index] += moved;
    sizes[other] -= moved;
    splitter->setSizes(sizes);
}

void FileDialog::FillFileTypes() {
    fileTypes->clear();
    for (const FileFilter& f : chooser.Filters())
        fileTypes->addItem(QString::fromUtf8(f.description.c_str()) + QStringLiteral(" (") +
                           QString::fromUtf8(f.pattern.c_str()) + QStringLiteral(")"));
    fileTypes->setCurrentIndex(chooser.SelectedFilter());
    fileTypes->setEnabled(fileTypes->count() > 0);
}

FileDialogOptions FileDialog::OptionStates() const {
    FileDialogOptions o;
    if (readOnly) o.readOnly = readOnly->isChecked() ? 1 : 0;
    if (openAsHex) o.openAsHex = openAsHex->isChecked() ? 1 : 0;
    if (lineEnds) o.lineEnd = std::max(lineEnds->checkedId(), 0);
    return o;
}

void FileDialog::accept() {
    if (chooser.Result()) return; // accepted already
    // Qt's view may have moved without telling (back, forward).
    if (files) FollowView(files->rootPath());
    // A foreign name taken from its list stands for that entry's bytes.
    const QString text = nameField->text();
    if (QListWidgetItem* item = foreignNames->currentItem(); item && item->text() == text) {
        Confirm(item->data(ForeignNameRole).toByteArray().toStdString());
        return;
    }
    Confirm(Bytes(text));
}

void FileDialog::Confirm(const std::string& name) {
    const std::string before = chooser.Directory();
    if (chooser.Confirm(name, OptionStates()) == FileChooser::Outcome::Accepted) {
        QFileDialog::done(Accepted);
        return;
    }
    if (chooser.Directory() != before) ShowChooserDirectory();
    ApplyPattern();
    nameField->setText(Q(chooser.NameField()));
    nameField->selectAll();
    nameField->setFocus();
}

void FileDialog::ShowChooserDirectory() {
    movingView = true;
    setDirectory(Q(chooser.Directory()));
    movingView = false;
    RefreshForeignNames();
}

void FileDialog::FollowView(const QString& shown) {
    if (movingView || shown.isEmpty()) return;
    const std::string path = Bytes(shown);
    if (path == chooser.Directory()) return;
    // A folder the chooser cannot list beeps (in the chooser) and the view
    // goes back to the folder before it, once Qt has finished its move.
    if (!chooser.EnterDirectory(path)) {
        QTimer::singleShot(0, this, &FileDialog::ShowChooserDirectory);
        return;
    }
    RefreshForeignNames();
}

void FileDialog::ApplyPattern() {
    proxy->SetPattern(chooser.ActivePattern());
    SetHiddenShown(hiddenShown);
}

void FileDialog::FileTypeChosen(int index) {
    // A pattern in the name field gives way to the chosen type's pattern; a
    // file name stays.
    const std::string typed = Bytes(nameField->text());
    const bool pattern = typed.empty() || HasWildcard(typed);
    chooser.ChooseFilter(index);
    ApplyPattern();
    if (pattern) nameField->setText(Q(chooser.ActivePattern()));
}

void FileDialog::EditFilters() {
    if (!EditFileFilters(this, state)) return;
    const bool pattern = nameField->text().isEmpty() || HasWildcard(Bytes(nameField->text()));
    chooser.UseFilterList();
    FillFileTypes();
    ApplyPattern();
    if (pattern) nameField->setText(Q(chooser.ActivePattern()));
}

void FileDialog::SetHiddenShown(bool shown) {
    hiddenShown = shown;
    // Qt's model lists dot entries when either the user or the pattern
    // (".*") asks for them; the proxy then shows the ones that are meant.
    QDir::Filters f = filter();
    f.setFlag(QDir::Hidden, shown || proxy->PatternNamesHidden());
    if (f != filter()) setFilter(f);
    proxy->SetHiddenShown(shown);
    const QSignalBlocker block(hiddenFiles);
    hiddenFiles->setChecked(shown);
    if (auto* action = findChild<QAction*>("qt_show_hidden_action")) {
        const QSignalBlocker blockAction(action);
        action->setChecked(shown);
    }
    RefreshForeignNames();
}

void FileDialog::RefreshForeignNames() {
    // Read from the folder itself, through the program's file-system layer,
    // once for each folder, pattern and hidden state: the names Qt cannot
    // show (known without a system call) that the pattern matches; only
    // those are looked at further.
    const bool hidden = hiddenShown || proxy->PatternNamesHidden();
    const std::string key =
        chooser.Directory() + '\0' + chooser.ActivePattern() + '\0' + (hidden ? "1" : "0");
    if (key == foreignKey) return;
    foreignKey = key;
    std::vector<DirectoryName> names;
    std::vector<std::string> shown;
    if (Files().ReadDirectory(chooser.Directory(), names)) {
        for (const DirectoryName& entry : names) {
            const std::string& name = entry.name;
            if (name == "." || name == ".." || QtCanShow(name)) continue;
            if ((name.front() == '.' && !hidden) ||
                !MatchesFilePattern(name, chooser.ActivePattern()))
                continue;
            FileStat st;
            const bool file =
                entry.kind == EntryKind::File ||
                (entry.kind != EntryKind::Directory &&
                 Files().Stat(JoinPath(chooser.Directory(), name), st) && !st.isDirectory);
            if (file) shown.push_back(name);
        }
    }
    std::sort(shown.begin(), shown.end());
    foreignNames->clear();
    for (const std::string& name : shown) {
        auto* item =
            new QListWidgetItem(QString::fromStdString(EscapedFileName(name)), foreignNames);
        item->setData(ForeignNameRole, QByteArray::fromStdString(name));
    }
    const bool any = !shown.empty();
    foreignLabel->setVisible(any);
    foreignNames->setVisible(any);
}

void FileDialog::FitNameColumn() {
    // Long names are shown whole: the columns grow to the longest text among
    // the rows the view measures (the first thousand; longer names further
    // down are cut in the middle), and the list scrolls sideways.
    if (!detailView) return;
    for (int column = 0; column < detailView->header()->count(); ++column) {
        const int before = detailView->columnWidth(column);
        detailView->resizeColumnToContents(column);
        if (detailView->columnWidth(column) < before) detailView->setColumnWidth(column, before);
    }
}

void FileDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    if (!centred) {
        centred = true;
        CentreOverOwner(this);
    }
    // After the first layout, which applies the splitter state Qt kept.
    QTimer::singleShot(0, this, &FileDialog::WidenPlaces);
    // Qt may have shown its own type box again.
    if (auto* qtTypes = findChild<QComboBox*>("fileTypeCombo")) qtTypes->hide();
    nameField->selectAll();
    nameField->setFocus();
}

void FileDialog::hideEvent(QHideEvent* event) {
    QFileDialog::hideEvent(event);
    ReturnActivation(parentWidget());
}

void FileDialog::done(int result) {
    // Every way out but an accepted name (Escape, "&Abbrechen", closing the
    // window) is a cancel.
    if (result != Accepted || !chooser.Result()) {
        chooser.Cancel();
        QFileDialog::done(Rejected);
        return;
    }
    QFileDialog::done(result);
}

} // namespace tarquel
