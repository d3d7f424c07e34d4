/*
 * Runs two dialogs over groups of search and replacement pairs: one picks a group and the options
 * of a run, the other edits the groups. The run dialog gives the set-up dialog a copy of the list
 * and takes the groups over only if that dialog was accepted and something changed. Both address
 * their controls by number, which array offsets or a switch turn into slots. In the set-up dialog
 * the indices group and entry are the shared state: handlers change them or the list, then refill
 * the widgets from the outside in, groups before entries before the edit fields.
 */
#include "search/qt/MultiReplaceDialogs.h"

#include "base/MessageService.h"
#include "base/RegexEngine.h"
#include "base/StringTable.h"
#include "search/qt/SearchDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace tarquel {
namespace {

constexpr int RunHelp = 1047;
constexpr int SetUpHelp = 1048;
// Number of the first check box in the run dialog; a box's slot is its number less this, so 245 is
// slot 0 and 253 is slot 8.
constexpr int FirstBox = 245;

QString Title(const char* name) {
    return QString::fromStdString(Caption(name));
}

// Serves both dialogs, so a box reads the same in each. The default branch supplies the text of
// 253.
const char* BoxText(int id) {
    switch (id) {
    case 245:
        return "ab &Cursor";
    case 246:
        return "rüc&kwärts";
    case 247:
        return "&markierter Text";
    case 248:
        return "&reguläre Ausdrücke";
    case 249:
        return "gr&oß/klein unterscheiden";
    case 250:
        return "nur ganze &Wörter";
    case 251:
        return "DOS-&ASCII-Zeichen";
    default:
        return "Ersetzen &bestätigen";
    }
}

// Reads one of the four options stored with a group. Any number outside the three cases yields the
// DOS character set flag, so callers pass only 248 to 251.
bool GroupFlag(const SearchOptions& o, int id) {
    switch (id) {
    case BoxRegularExpressions:
        return o.regularExpressions;
    case BoxMatchCase:
        return o.matchCase;
    case BoxWholeWords:
        return o.wholeWords;
    default:
        return o.dosCharset;
    }
}

// Draws an entry line "term<TAB>replacement" in two columns: the term cut
// from its end until it is narrower than 84 dialog units, the replacement
// from the tab stop at 86 (a dialog unit being a quarter of the font's
// average letter width). The item keeps the whole text.
class EntryLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A quarter of the average letter width of font, in pixels.
    static double DialogUnit(const QFontMetrics& metrics) {
        // The alphabet in both cases has 52 letters, so dividing by 52 gives the average width and
        // by 4 the unit. If the string measures 416 pixels, the average is 8 and the unit 2, which
        // puts the tab stop at 172 and the limit of the term at 168.
        return metrics.horizontalAdvance(
                   QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
               52.0 / 4.0;
    }

    // Takes the height from the base class and replaces the width: tab stop, whole replacement and
    // two average letters of margin. The term does not count, because paint cuts it to fit before
    // the stop.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QString line = index.data().toString();
        const qsizetype tab = line.indexOf('\t');
        const QFontMetrics metrics(option.font);
        const int stop = static_cast<int>(86 * DialogUnit(metrics));
        size.setWidth(stop + metrics.horizontalAdvance(tab < 0 ? QString() : line.mid(tab + 1)) +
                      2 * metrics.averageCharWidth());
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString line = o.text;
        // With the text gone the style draws just the background, selection and focus of the item;
        // the two columns are drawn by hand afterwards. The text was saved in line first.
        o.text.clear();
        QWidget* view = const_cast<QWidget*>(o.widget);
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, view);
        const qsizetype tab = line.indexOf('\t');
        const QString term = tab < 0 ? line : line.left(tab);
        const QString replacement = tab < 0 ? QString() : line.mid(tab + 1);
        QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &o, view);
        const QFontMetrics metrics(o.font);
        const double unit = DialogUnit(metrics);
        const int termWidth = static_cast<int>(84 * unit);
        const int stop = static_cast<int>(86 * unit);
        painter->save();
        painter->setFont(o.font);
        painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                         : QPalette::Text));
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        QString shown = term;
        // The ellipsis is measured along with the rest, so the shortened term still ends before
        // the limit. If even one letter is too wide, the loop stops at the empty string and the
        // ellipsis alone remains.
        if (metrics.horizontalAdvance(shown) >= termWidth) {
            while (!shown.isEmpty() &&
                   metrics.horizontalAdvance(shown + QChar(0x2026)) >= termWidth)
                shown.chop(1);
            shown += QChar(0x2026);
        }
        painter->drawText(QRect(text.left(), text.top(), termWidth, text.height()), flags, shown);
        // Only the left edge moves, so the replacement starts at the same place in each row,
        // however short its term is.
        painter->drawText(text.adjusted(stop, 0, 0, 0), flags, replacement);
        painter->restore();
    }
};

QListWidget* EntryListWidget(QWidget* parent) {
    auto* list = new QListWidget(parent);
    // The list does not take ownership of a delegate, so the delegate gets the list as its parent
    // and dies with it.
    list->setItemDelegate(new EntryLineDelegate(list));
    list->setMinimumWidth(320);
    list->setUniformItemSizes(true);
    return list;
}

} // namespace

// The tab is what EntryLineDelegate splits at, so both sides must keep to the same separator.
QString EntryLine(const ReplaceEntry& entry) {
    return AnsiToQString(entry.entrySearch) + "\t" + AnsiToQString(entry.entryReplacement);
}

// ----------------------------------------------------------------- run dialog

MultiReplaceDialog::MultiReplaceDialog(QWidget* owner, ReplaceGroupList& l, int& c,
                                       SearchOptions& o)
    : HelpDialog(owner, 0, RunHelp), list(l), chosen(c), options(o) {
    setObjectName("multiReplaceDialog");
    setWindowTitle(Title("Mehrfaches Ersetzen"));
    groups = new QComboBox(this);
    groups->setObjectName("groups");
    auto* groupLabel = new QLabel(QString::fromUtf8("&Gruppe:"), this);
    groupLabel->setBuddy(groups);
    entries = EntryListWidget(this);
    entries->setObjectName("entries");
    auto* entryLabel = new QLabel(QString::fromUtf8("&Paare (Suchbegriff, Ersetzung):"), this);
    entryLabel->setBuddy(entries);
    setUp = new QPushButton(QString::fromUtf8("&Einrichten ..."), this);
    setUp->setObjectName("setUp");
    // Keeps Enter with the default button when the focus is on this one.
    setUp->setAutoDefault(false);

    auto* boxFrame = new QGroupBox(QString::fromUtf8("Optionen"), this);
    auto* grid = new QGridLayout(boxFrame);
    for (int id = FirstBox; id <= 253; ++id) {
        // There is no box 252, so slot 7 gets none and the loops over the boxes list their numbers
        // one by one.
        if (id == 252) continue;
        auto* box = new QCheckBox(QString::fromUtf8(BoxText(id)), boxFrame);
        box->setObjectName(QString("box%1").arg(id));
        boxes[id - FirstBox] = box;
    }
    int row = 0;
    for (int id : {245, 246, 247, 253}) grid->addWidget(Box(id), row++, 0);
    row = 0;
    for (int id : {249, 250, 251, 248}) grid->addWidget(Box(id), row++, 1);
    // These four options belong to the run and come from the caller; the other four belong to the
    // group and are set by GroupChosen.
    Box(245)->setChecked(options.fromCursor);
    Box(246)->setChecked(options.backwards);
    Box(247)->setChecked(options.markedTextOnly);
    Box(253)->setChecked(options.confirmReplace);
    // The box is hidden but still exists, because GroupChosen goes on setting it from the group's
    // stored option.
    if (!InstalledRegexEngine()) Box(248)->hide();

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(groupLabel);
    top->addWidget(groups, 1);
    top->addWidget(setUp);
    layout->addLayout(top);
    layout->addWidget(entryLabel);
    layout->addWidget(entries, 1);
    layout->addWidget(boxFrame);
    auto* buttonBox = MakeButtonBox(QString::fromUtf8("Ok"), QString::fromUtf8("Abbrechen"));
    for (QAbstractButton* b : buttonBox->buttons()) {
        // The accept button is remembered so that GroupChosen can disable it while no usable group
        // is chosen.
        if (buttonBox->buttonRole(b) == QDialogButtonBox::AcceptRole)
            ok = qobject_cast<QPushButton*>(b);
    }
    layout->addWidget(buttonBox);

    connect(groups, &QComboBox::currentIndexChanged, this, [this](int i) { GroupChosen(i); });
    connect(setUp, &QPushButton::clicked, this, [this] { OpenSetUp(); });
    connect(entries, &QListWidget::itemDoubleClicked, this, [this] { OpenSetUp(); });
    FillGroups(chosen);
}

QCheckBox* MultiReplaceDialog::Box(int id) const {
    return id >= FirstBox && id <= 253 ? boxes[id - FirstBox] : nullptr;
}

// Refills the combo box and selects a group, falling back to the first when the index is out of
// range: 5 with three groups becomes 0, and an empty list gives -1.
void MultiReplaceDialog::FillGroups(int select) {
    // Clearing and adding would report index changes midway and run GroupChosen for each. Signals
    // stay blocked until the final index is set, and GroupChosen is then called once by hand, even
    // if the index is the same as before.
    groups->blockSignals(true);
    groups->clear();
    for (const ReplaceGroup& g : list.groups) groups->addItem(AnsiToQString(g.groupName));
    groups->setEnabled(list.Count() > 0);
    if (select < 0 || select >= static_cast<int>(list.Count())) select = list.Count() > 0 ? 0 : -1;
    groups->setCurrentIndex(select);
    groups->blockSignals(false);
    GroupChosen(select);
}

// Shows the pairs and options of a group. A group with an empty name is treated like no group: the
// pairs stay empty, and the boxes and the accept button are disabled.
void MultiReplaceDialog::GroupChosen(int index) {
    entries->clear();
    bool have = index >= 0 && index < static_cast<int>(list.Count()) &&
                !list.groups[static_cast<size_t>(index)].groupName.empty();
    if (have) {
        const ReplaceGroup& g = list.groups[static_cast<size_t>(index)];
        for (const ReplaceEntry& e : g.entries) entries->addItem(EntryLine(e));
        for (int id : {248, 249, 250, 251}) Box(id)->setChecked(GroupFlag(g.groupOptions, id));
    }
    for (int id : {245, 246, 247, 248, 249, 250, 251, 253}) Box(id)->setEnabled(have);
    if (ok) ok->setEnabled(have);
}

// Edits a copy, so that cancelling the set-up leaves the list alone. The copy is declared before
// the dialog, which goes on using it until it is destroyed.
void MultiReplaceDialog::OpenSetUp() {
    ReplaceGroupList copy = list.Copy();
    GroupSetupDialog dialog(this, copy, groups->currentIndex());
    // Points to the set-up dialog only while exec runs, and is cleared before the dialog leaves
    // the scope.
    setupDialog = &dialog;
    int result = dialog.exec();
    setupDialog = nullptr;
    if (result != QDialog::Accepted) return;
    // The flag is only ever raised here, never reset, so an earlier change recorded in the list is
    // not lost by a set-up without changes.
    if (copy.groupsChanged) {
        list.groups = std::move(copy.groups);
        list.groupsChanged = true;
    }
    // Needed even when nothing was edited, since another group may have been picked in the set-up.
    FillGroups(dialog.ChosenGroup());
}

void MultiReplaceDialog::accept() {
    // The widget holds the pairs of the chosen group, so a count of 0 covers both an empty group
    // and no group. The dialog then stays open and the caller's options are untouched.
    if (entries->count() == 0) {
        Messages().Show(Caption(GrepCaptionText),
                        "Es muß mindestens ein Eintrag,\nbestehend aus Suchbegriff und\n"
                        "Ersetzung, spezifiziert sein!",
                        MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    chosen = groups->currentIndex();
    options.fromCursor = Box(245)->isChecked();
    options.backwards = Box(246)->isChecked();
    options.markedTextOnly = Box(247)->isChecked();
    options.confirmReplace = Box(253)->isChecked();
    options.wholeWords = Box(250)->isChecked();
    options.matchCase = Box(249)->isChecked();
    options.dosCharset = Box(251)->isChecked();
    // A group may have the option stored although no engine is installed; the hidden box is then
    // checked, and the first test keeps the option off.
    options.regularExpressions = InstalledRegexEngine() && Box(248)->isChecked();
    HelpDialog::accept();
}

// -------------------------------------------------------------- set-up dialog

GroupSetupDialog::GroupSetupDialog(QWidget* owner, ReplaceGroupList& list, int chosenGroup)
    : HelpDialog(owner, 0, SetUpHelp), copy(list), group(chosenGroup) {
    setObjectName("groupSetupDialog");
    setWindowTitle(Title("Mehrfach-Ersetzen einrichten"));
    groupList = new QListWidget(this);
    groupList->setObjectName("groupList");
    auto* groupsLabel = new QLabel(QString::fromUtf8("&Gruppen:"), this);
    groupsLabel->setBuddy(groupList);
    name = new QLineEdit(this);
    name->setObjectName("groupName");
    name->setMaxLength(static_cast<int>(ReplaceGroup::MaxName));
    auto* nameLabel = new QLabel(QString::fromUtf8("&Name:"), this);
    nameLabel->setBuddy(name);
    entryList = EntryListWidget(this);
    entryList->setObjectName("entryList");
    auto* entriesLabel = new QLabel(QString::fromUtf8("Ein&träge:"), this);
    entriesLabel->setBuddy(entryList);
    search = new QLineEdit(this);
    search->setObjectName("entrySearch");
    search->setMaxLength(static_cast<int>(SearchOptions::MaxText));
    auto* searchLabel = new QLabel(QString::fromUtf8("Such&begriff:"), this);
    searchLabel->setBuddy(search);
    replacement = new QLineEdit(this);
    replacement->setObjectName("entryReplacement");
    replacement->setMaxLength(static_cast<int>(SearchOptions::MaxText));
    auto* replacementLabel = new QLabel(QString::fromUtf8("Erset&zung:"), this);
    replacementLabel->setBuddy(replacement);

    const std::pair<int, const char*> buttonTexts[] = {{105, "Neue Gr&uppe"},
                                                       {106, "Gruppe &löschen"},
                                                       {107, "Neuer &Eintrag"},
                                                       {108, "Eintrag lö&schen"}};
    for (const auto& [id, text] : buttonTexts) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString("button%1").arg(id));
        b->setAutoDefault(false);
        buttons[id - 105] = b;
    }
    // The order gives the slots 0 to 3 and must agree with the switch in Box, where 248 comes
    // last.
    const int boxIds[] = {249, 250, 251, 248};
    for (int i = 0; i < 4; ++i) {
        boxes[i] = new QCheckBox(QString::fromUtf8(BoxText(boxIds[i])), this);
        boxes[i]->setObjectName(QString("box%1").arg(boxIds[i]));
    }
    if (!InstalledRegexEngine()) Box(248)->hide();

    auto* grid = new QGridLayout;
    grid->addWidget(groupsLabel, 0, 0);
    grid->addWidget(groupList, 1, 0, 3, 1);
    grid->addWidget(nameLabel, 4, 0);
    grid->addWidget(name, 5, 0);
    auto* groupButtons = new QHBoxLayout;
    groupButtons->addWidget(Button(105));
    groupButtons->addWidget(Button(106));
    grid->addLayout(groupButtons, 6, 0);
    grid->addWidget(entriesLabel, 0, 1);
    grid->addWidget(entryList, 1, 1, 3, 1);
    auto* entryForm = new QGridLayout;
    entryForm->addWidget(searchLabel, 0, 0);
    entryForm->addWidget(search, 0, 1);
    entryForm->addWidget(replacementLabel, 1, 0);
    entryForm->addWidget(replacement, 1, 1);
    grid->addLayout(entryForm, 4, 1, 2, 1);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addWidget(Button(107));
    entryButtons->addWidget(Button(108));
    grid->addLayout(entryButtons, 6, 1);
    auto* optionsBox = new QGroupBox(QString::fromUtf8("Optionen der Gruppe"), this);
    auto* optionGrid = new QGridLayout(optionsBox);
    // Two boxes to a row: slot 3 goes to row 1, column 1.
    for (int i = 0; i < 4; ++i) optionGrid->addWidget(boxes[i], i / 2, i % 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(optionsBox);
    layout->addWidget(MakeButtonBox(QString::fromUtf8("Ok"), QString::fromUtf8("Abbruch")));

    connect(groupList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Rows change while the list is being refilled as well; without this test those signals
        // would overwrite the index that the refill is about to select.
        if (filling) return;
        group = row;
        // A newly chosen group starts at its first entry; FillEntries copes with a group that has
        // none.
        entry = 0;
        ShowGroup();
    });
    connect(entryList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling) return;
        entry = row;
        ShowEntry();
    });
    // textEdited reports only what the user types, so the setText calls of ShowGroup do not come
    // back here as a rename. The row in the list follows only if the rename was accepted.
    connect(name, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (HaveGroup() && copy.RenameGroup(static_cast<size_t>(group), QStringToAnsi(text)))
            groupList->item(group)->setText(text);
    });
    connect(search, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The row is rebuilt from the stored entry instead of the typed text, so it shows what the
        // list really holds.
        if (HaveEntry() && copy.SetEntrySearch(static_cast<size_t>(group),
                                               static_cast<size_t>(entry), QStringToAnsi(text)))
            entryList->item(entry)->setText(EntryLine(
                copy.groups[static_cast<size_t>(group)].entries[static_cast<size_t>(entry)]));
    });
    connect(replacement, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (HaveEntry() &&
            copy.SetEntryReplacement(static_cast<size_t>(group), static_cast<size_t>(entry),
                                     QStringToAnsi(text)))
            entryList->item(entry)->setText(EntryLine(
                copy.groups[static_cast<size_t>(group)].entries[static_cast<size_t>(entry)]));
    });
    for (int i = 0; i < 4; ++i) {
        int id = boxIds[i];
        // clicked is not emitted by setChecked, so showing another group does not write its
        // options back.
        connect(boxes[i], &QCheckBox::clicked, this, [this, id](bool on) {
            if (HaveGroup()) copy.SetGroupOption(static_cast<size_t>(group), id, on);
        });
    }
    connect(Button(105), &QPushButton::clicked, this, [this] {
        // A new group goes in before the selected one, or at the end when the blank last row is
        // selected. With row 1 of three selected it becomes group 1 and the old one moves to 2.
        size_t at = HaveGroup() ? static_cast<size_t>(group) : copy.Count();
        if (!copy.InsertGroup(at, "(neue Gruppe)")) return;
        group = static_cast<int>(at);
        entry = 0;
        // Rebuilds the rows and enables the name field, which must happen before it can take the
        // focus.
        FillGroups();
        name->setFocus();
        name->selectAll();
    });
    connect(Button(106), &QPushButton::clicked, this, [this] {
        if (!HaveGroup() || !copy.DeleteGroup(static_cast<size_t>(group))) return;
        // The index stays, so the group that followed is now selected. After the last of three is
        // deleted, 2 equals the new count and the blank row is selected.
        FillGroups();
    });
    connect(Button(107), &QPushButton::clicked, this, [this] {
        if (!HaveGroup()) return;
        size_t count = copy.groups[static_cast<size_t>(group)].entries.size();
        // As with groups: before the selected entry, or behind the last one from the blank row.
        size_t at = HaveEntry() ? static_cast<size_t>(entry) : count;
        if (!copy.InsertEntry(static_cast<size_t>(group), at, "(Suchbegriff)", "(Ersetzung)"))
            return;
        entry = static_cast<int>(at);
        FillEntries();
        search->setFocus();
        search->selectAll();
    });
    connect(Button(108), &QPushButton::clicked, this, [this] {
        if (!HaveEntry() ||
            !copy.DeleteEntry(static_cast<size_t>(group), static_cast<size_t>(entry)))
            return;
        // The entry index stays and now names the next entry, or the blank row after the last.
        FillEntries();
    });
    // An index that names no group is replaced by row 0, which in an empty list is the blank row.
    if (!HaveGroup()) group = copy.Count() > 0 ? 0 : static_cast<int>(copy.Count());
    entry = 0;
    FillGroups();
}

QCheckBox* GroupSetupDialog::Box(int id) const {
    switch (id) {
    case 249:
        return boxes[0];
    case 250:
        return boxes[1];
    case 251:
        return boxes[2];
    case 248:
        return boxes[3];
    default:
        return nullptr;
    }
}

QPushButton* GroupSetupDialog::Button(int id) const {
    return id >= 105 && id <= 108 ? buttons[id - 105] : nullptr;
}

// The blank last row has an index equal to the number of entries and so counts as no entry.
// HaveGroup comes first because the group index is used to reach the entries.
bool GroupSetupDialog::HaveEntry() const {
    return HaveGroup() && entry >= 0 &&
           entry < static_cast<int>(copy.groups[static_cast<size_t>(group)].entries.size());
}

// Rebuilds the rows from the list and keeps the selection where possible. The handlers are held
// off by filling meanwhile, and ShowGroup is called afterwards to bring the rest into line.
void GroupSetupDialog::FillGroups() {
    filling = true;
    groupList->clear();
    for (const ReplaceGroup& g : copy.groups) groupList->addItem(AnsiToQString(g.groupName));
    groupList->addItem(QString()); // the place after the last group
    // An index equal to the count is allowed: it is the blank row, where a new group is appended.
    // Anything beyond that, or negative, is moved there.
    if (group < 0 || group > static_cast<int>(copy.Count())) group = static_cast<int>(copy.Count());
    groupList->setCurrentRow(group);
    filling = false;
    ShowGroup();
}

// Fills the name, buttons and options for the current group, or empties and disables them on the
// blank row, then passes on to the entries.
void GroupSetupDialog::ShowGroup() {
    bool have = HaveGroup();
    name->setText(have ? AnsiToQString(copy.groups[static_cast<size_t>(group)].groupName)
                       : QString());
    name->setEnabled(have);
    Button(106)->setEnabled(have);
    Button(107)->setEnabled(have);
    for (int id : {248, 249, 250, 251}) {
        Box(id)->setEnabled(have);
        Box(id)->setChecked(have &&
                            GroupFlag(copy.groups[static_cast<size_t>(group)].groupOptions, id));
    }
    FillEntries();
}

// Works like FillGroups one level down. It resets filling itself, so it must run after FillGroups
// has finished its own refill, as it does by way of ShowGroup.
void GroupSetupDialog::FillEntries() {
    filling = true;
    entryList->clear();
    if (HaveGroup()) {
        const auto& list = copy.groups[static_cast<size_t>(group)].entries;
        for (const ReplaceEntry& e : list) entryList->addItem(EntryLine(e));
        entryList->addItem(QString());
        // An index left over from a longer group falls back to the blank row: 4 in a group of two
        // entries becomes 2.
        if (entry < 0 || entry > static_cast<int>(list.size()))
            entry = static_cast<int>(list.size());
        entryList->setCurrentRow(entry);
    } else {
        // Without a group there is not even a blank row, and -1 makes HaveEntry fail.
        entry = -1;
    }
    filling = false;
    ShowEntry();
}

void GroupSetupDialog::ShowEntry() {
    bool have = HaveEntry();
    // Points into the entries of the list, so it holds only until they are next inserted or
    // deleted; nothing below changes them, as setText does not trigger textEdited.
    const ReplaceEntry* e =
        have ? &copy.groups[static_cast<size_t>(group)].entries[static_cast<size_t>(entry)]
             : nullptr;
    search->setText(e ? AnsiToQString(e->entrySearch) : QString());
    replacement->setText(e ? AnsiToQString(e->entryReplacement) : QString());
    search->setEnabled(have);
    replacement->setEnabled(have);
    Button(108)->setEnabled(have);
}

} // namespace tarquel
