/*
 * Builds the installer's dialog and turns its fields into calls on the shared Installation. The
 * target field and the folder list follow each other: typing lists the nearest existing folder,
 * and entering a folder rewrites the field. Install passes the choices to Prepare, hides the
 * dialog while a separate progress window accompanies the copy, then writes the link, icons,
 * program item, association and record, in an order in which the record comes last. Accepting the
 * dialog is the signal for its caller to start the program.
 */
#include "install/qt/InstallDialog.h"

#include "base/MessageService.h"
#include "frame/qt/ProgramIcon.h"
#include "fs/FileSystem.h"
#include "install/InstallStrings.h"
#include "install/qt/CopyProgressDialog.h"
#include "install/qt/InstallHelpWindow.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tarquel {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

std::string S(const QString& s) {
    return s.toStdString();
}

constexpr const char* UpEntry = "[..]";

// The program's icon at the icon-theme sizes, drawn here: a copy of the
// installer in any folder has its pictures with it.
std::vector<IconImage> IconImages() {
    std::vector<IconImage> images;
    const QIcon icon = ProgramIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A size that cannot be encoded is left out, so the list may be shorter than the row of
        // sizes.
        if (icon.pixmap(size, size).save(&buffer, "PNG"))
            images.push_back({size, png.toStdString()});
    }
    return images;
}

} // namespace

InstallDialog::InstallDialog(Installation& inst, QWidget* owner)
    : QDialog(owner), installation(inst) {
    setWindowTitle(Q(InstallCaption(InstallDialogCaption)));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* place = new QGroupBox(QString::fromUtf8("&Ziel-Verzeichnis für die Installation:"), this);
    auto* placeLayout = new QVBoxLayout(place);
    target = new QLineEdit(place);
    target->setObjectName("target");
    target->setMaxLength(255);
    target->setMinimumWidth(380);
    folders = new QListWidget(place);
    folders->setObjectName("folders");
    folders->setMinimumHeight(140);
    placeLayout->addWidget(target);
    placeLayout->addWidget(folders);
    // The group box's letter puts the focus on its first field.
    top->addWidget(place, 1);
    outer->addLayout(top);

    auto* item = new QGroupBox(QString::fromUtf8("Programmsymbol:"), this);
    auto* grid = new QGridLayout(item);
    newGroup = new QRadioButton(QString::fromUtf8("in &neue Programmgruppe eintragen"), item);
    existingGroup = new QRadioButton(QString::fromUtf8("in &vorhandene Gruppe einfügen"), item);
    noItem = new QRadioButton(
        QString::fromUtf8("&kein Programmsymbol einrichten  (nur Dateien übertragen)"), item);
    newGroup->setObjectName("newGroup");
    existingGroup->setObjectName("existingGroup");
    noItem->setObjectName("noItem");
    auto* nameLabel = new QLabel(QString::fromUtf8("Name der neuen &Gruppe:"), item);
    groupName = new QLineEdit(item);
    groupName->setObjectName("groupName");
    groupName->setMaxLength(30);
    nameLabel->setBuddy(groupName);
    auto* groupsLabel = new QLabel(QString::fromUtf8("Programmgruppe &auswählen:"), item);
    groups = new QComboBox(item);
    groups->setObjectName("groups");
    groupsLabel->setBuddy(groups);
    grid->addWidget(newGroup, 0, 0);
    grid->addWidget(nameLabel, 0, 1);
    grid->addWidget(groupName, 0, 2);
    grid->addWidget(existingGroup, 1, 0);
    grid->addWidget(groupsLabel, 1, 1);
    grid->addWidget(groups, 1, 2);
    grid->addWidget(noItem, 2, 0, 1, 3);
    outer->addWidget(item);

    auto* buttons = new QHBoxLayout;
    auto* install = new QPushButton(QString::fromUtf8("&Installieren !"), this);
    auto* cancel = new QPushButton(QString::fromUtf8("Abbruch"), this);
    auto* remove = new QPushButton(QString::fromUtf8("&Deinstallieren"), this);
    auto* help = new QPushButton(QString::fromUtf8("&Hilfe"), this);
    install->setObjectName("install");
    remove->setObjectName("uninstall");
    remove->setToolTip(QString::fromUtf8("Entfernt die Installation im Ziel-Verzeichnis: alle "
                                         "Dateien, die sie geschrieben hat."));
    for (QPushButton* b : {install, remove, cancel, help}) {
        // Qt makes buttons in a dialog react to Enter by default; this is switched off to match
        // keyPressEvent, which keeps Enter from leaving the dialog.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    connect(install, &QPushButton::clicked, this, &InstallDialog::Install);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, &InstallDialog::Uninstall);
    connect(help, &QPushButton::clicked, this, [] {
        if (!InstallHelpWindow::Open()) Messages().Beep();
    });
    connect(folders, &QListWidget::itemActivated, this, &InstallDialog::EnterFolder);
    // Fires when the field loses the focus or Enter is pressed in it, not at every letter, so the
    // disk is not searched while the user types.
    connect(target, &QLineEdit::editingFinished, this, &InstallDialog::ListFolders);
    for (QRadioButton* r : {newGroup, existingGroup, noItem})
        connect(r, &QRadioButton::toggled, this, &InstallDialog::UpdateChoices);

    target->setText(Q(installation.ProposedTarget()));
    // Called by hand because setText does not emit editingFinished.
    ListFolders();
    groupName->setText(Q(InstallString(InstallProposedGroup)));
    // The names the menu shows; the entry gets the category behind them.
    for (const MenuGroup& g : installation.ExistingGroups())
        groups->addItem(Q(g.name), Q(g.category));
    if (groups->count() > 0) groups->setCurrentIndex(0);
    if (installation.HasDesktopMenu()) {
        newGroup->setChecked(true);
    } else {
        // Launchers read the desktop entries themselves; only a submenu of
        // its own needs a menu file. Of all the main categories offered
        // then, an editor belongs to the accessories.
        existingGroup->setChecked(true);
        // Searches the category stored behind each entry, not the name on show. It gives -1 when
        // the category is not offered, and the first group then stays selected.
        int accessories = groups->findData(QStringLiteral("Utility"));
        if (accessories >= 0) groups->setCurrentIndex(accessories);
        newGroup->setEnabled(false);
        // Said once the dialog is up, over it.
        QTimer::singleShot(0, this, [] {
            Messages().Show(std::string(InstallString(InstallErrorCaption)),
                            std::string(InstallString(InstallNoMenu)), MessageIcon::Exclamation,
                            MessageButtons::Ok);
        });
    }
    // With nothing to choose from, the existing-group choice is closed, and if it was the one
    // selected the selection moves to "no program item", so ChosenMode cannot report a group that
    // does not exist.
    if (groups->count() == 0) {
        existingGroup->setEnabled(false);
        if (existingGroup->isChecked()) noItem->setChecked(true);
    }
    UpdateChoices();
}

// The child widgets are destroyed by the base class, after this class's own part is gone. A field
// losing the focus at that point could still emit editingFinished and call ListFolders on a
// half-destroyed dialog, so the connection is cut first.
InstallDialog::~InstallDialog() {
    target->disconnect(this);
}

void InstallDialog::ListFolders() {
    folders->clear();
    // The nearest existing folder of the typed path is listed; the field
    // keeps what was typed (a folder that does not exist yet is made).
    std::string path = NormaliseTarget(S(target->text()), S(QDir::homePath()));
    FileStat st;
    // Climbs one folder at a time: for "/opt/tarqul/new" with only "/opt" present it tries three
    // paths and lists "/opt". A text without any slash becomes empty, which ends the loop and
    // falls back to "/".
    while (!path.empty() && !(Files().Stat(path, st) && st.isDirectory)) {
        size_t slash = path.rfind('/');
        path = slash == 0 ? "/" : (slash == std::string::npos ? "" : path.substr(0, slash));
    }
    if (path.empty()) path = "/";
    std::vector<DirectoryName> names;
    Files().ReadDirectory(path, names);
    std::vector<std::string> subfolders;
    for (const DirectoryName& n : names) {
        // Leaves out hidden folders, and "." and ".." with them, so no listed folder can look like
        // the "[..]" entry.
        if (n.name.empty() || n.name[0] == '.') continue;
        // Stat is asked for every name because the listing should hold folders only. The root gets
        // no extra slash, which avoids paths such as "//usr".
        if (Files().Stat(path + (path == "/" ? "" : "/") + n.name, st) && st.isDirectory)
            subfolders.push_back(n.name);
    }
    std::sort(subfolders.begin(), subfolders.end());
    // Added after sorting so that it stays on top; the root has no parent and goes without it.
    if (path != "/") folders->addItem(UpEntry);
    for (const std::string& f : subfolders) folders->addItem(Q("[" + f + "]"));
    // Remembers which folder the list shows. The text field may name a deeper folder that does not
    // exist yet, so EnterFolder cannot build its path from the field.
    folders->setProperty("listed", Q(path));
}

void InstallDialog::EnterFolder(QListWidgetItem* item) {
    // The list has no current item when nothing is selected, and keyPressEvent passes that on as
    // null.
    if (!item) return;
    std::string listed = S(folders->property("listed").toString());
    // Copied now, because ListFolders clears the list at the end and deletes the item with it.
    std::string text = S(item->text());
    std::string path;
    if (text == UpEntry) {
        // Going up from "/usr/share" gives "/usr", and from "/usr" gives "/", where cutting at the
        // slash would leave an empty path.
        size_t slash = listed.rfind('/');
        path = slash == 0 ? "/" : listed.substr(0, slash);
    } else {
        // Strips the brackets that ListFolders put around the name: "[bin]" listed in "/usr"
        // becomes "/usr/bin".
        path = (listed == "/" ? "" : listed) + "/" + text.substr(1, text.size() - 2);
    }
    target->setText(Q(path));
    ListFolders();
}

void InstallDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter in the folder list enters the folder; elsewhere it does
        // nothing: the dialog is never left by Enter.
        if (folders->hasFocus()) EnterFolder(folders->currentItem());
        event->accept();
        return;
    }
    // Other keys keep their usual meaning in a dialog; Escape still rejects it.
    QDialog::keyPressEvent(event);
}

// Keeps the name field and the group list usable only while their own choice is selected. It runs
// on every toggle of the three buttons.
void InstallDialog::UpdateChoices() {
    groupName->setEnabled(newGroup->isChecked());
    groups->setEnabled(existingGroup->isChecked());
}

InstallMode InstallDialog::ChosenMode() const {
    if (newGroup->isChecked()) return InstallMode::NewGroup;
    if (existingGroup->isChecked()) return InstallMode::ExistingGroup;
    return InstallMode::NoProgramItem;
}

// Leads the user back to the field that has to change. A missing source file needs nothing here,
// since Prepare has already shown its message.
void InstallDialog::Refused(InstallRefusal refusal) {
    switch (refusal) {
    case InstallRefusal::EmptyGroupName:
        Messages().Beep();
        newGroup->setFocus();
        break;
    case InstallRefusal::NoTarget:
        Messages().Beep();
        target->setFocus();
        break;
    case InstallRefusal::MissingSource:
    case InstallRefusal::None:
        break;
    }
}

void InstallDialog::Install() {
    InstallMode mode = ChosenMode();
    // For an existing group the category behind the entry is passed, not the translated name on
    // show, because it goes into the desktop entry as it is.
    std::string group = mode == InstallMode::ExistingGroup ? S(groups->currentData().toString())
                                                           : S(groupName->text());
    InstallRefusal refusal = installation.Prepare(S(target->text()), mode, group);
    if (refusal != InstallRefusal::None) {
        Refused(refusal);
        return;
    }
    // Prepare may have cut leading blanks, so the field is brought in line with the name that will
    // be written.
    if (mode == InstallMode::NewGroup) groupName->setText(Q(installation.GroupName()));

    // Belongs to the owner window rather than to this dialog, which is hidden during the copy.
    progress = new CopyProgressDialog(parentWidget());
    progress->show();
    hide();
    // The progress window is modeless and events are processed while copying, so the owner is
    // disabled to keep clicks from reaching it. It is enabled again once the copy has returned.
    if (QWidget* owner = parentWidget()) owner->setEnabled(false);
    // Sent with the progress window already up and before the first file, so a directly connected
    // slot can still act on the whole copy.
    Q_EMIT CopyStarted();
    // Copy returns only when the work is over. Its callback reads progress, so the pointer must
    // stay valid until then and is cleared afterwards.
    CopyResult result =
        installation.Copy(*progress, [this](const std::string& from, const std::string& to) {
            progress->ShowFiles(from, to);
        });
    // Both are asked because "Abbruch" may be pressed too late for the copy to notice: the result
    // is then Done, yet the user wanted to stop, and the steps below are skipped.
    bool aborted = result == CopyResult::Aborted || progress->Aborted();
    progress->close();
    // Deleted from the event loop later, since events for the window may still be waiting.
    progress->deleteLater();
    progress = nullptr;
    if (QWidget* owner = parentWidget()) owner->setEnabled(true);
    if (!aborted && result == CopyResult::Done) {
        // Runs only after a complete copy, because the link and the desktop entry point to the
        // copied program. The icons go first, so the picture named in the entry is already there.
        // The return values are not used: a failure here does not stop the rest of the
        // installation.
        installation.WriteLinkAndIcons(IconImages());
        installation.WriteProgramItem();
    }
    show();
    if (result != CopyResult::Done && !aborted) return; // the failure was reported
    if (aborted) {
        installation.ShowAborted();
        return;
    }
    ShowReady();
    installation.WriteAssociation();
    // Has to follow WriteAssociation, whose file would otherwise be missing from the saved list.
    installation.SaveRecord();
    accept();
}

void InstallDialog::Uninstall() {
    // Only a removal changes the folders on disk. If the target itself is gone, ListFolders shows
    // the nearest folder that remains.
    if (installation.Uninstall(S(target->text())) == RemovalResult::Removed) ListFolders();
}

// Blocks until the box is closed. It has no way to refuse, so Install goes on to the association
// and the record whichever way the user closes it.
void InstallDialog::ShowReady() {
    QMessageBox ready(this);
    ready.setWindowTitle(QString::fromUtf8("Installation"));
    ready.setIconPixmap(ProgramIcon().pixmap(48, 48));
    ready.setText(QString::fromUtf8("Die Installation ist beendet !"));
    ready.setInformativeText(QString::fromUtf8("Der Tarquel wird jetzt gestartet und lädt die "
                                               "Datei LIESMICH.TXT mit aktuellen Hinweisen zum "
                                               "Programm."));
    QPushButton* ok = ready.addButton(QString::fromUtf8("&Ok"), QMessageBox::AcceptRole);
    ready.setDefaultButton(ok);
    ready.setObjectName("ready");
    ready.exec();
}

} // namespace tarquel
