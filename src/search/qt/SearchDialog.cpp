/*
 * Builds the find and replace dialogs from one class and moves the user's choices between the
 * widgets and a SearchOptions record owned by the caller. The constructor fills the fields and
 * boxes from that record, and accept() is the one place that writes back, so a cancelled dialog
 * leaves options and histories as they were. Box numbers tie it together: the same number selects
 * a box's caption, its flag in the options and its slot in the array. Texts travel in two forms,
 * ANSI bytes and UTF-8, so that characters outside the ANSI set can be shown again within the
 * session.
 */
#include "search/qt/SearchDialog.h"

#include "base/CodePage.h"
#include "base/RegexEngine.h"
#include "base/StringTable.h"
#include "dialogs/qt/HistoryField.h"
#include "search/SearchOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tarquel {
namespace {

// FirstBox shares 245 with the first real box and serves as the base for array slots: box 253
// lands in slot 253 - 245 = 8, the last of nine. The numbers must stay consecutive, because the
// loops run from FirstBox to ConfirmBox.
constexpr int FirstBox = 245;
constexpr int FromCursorBox = 245;
constexpr int BackwardsBox = 246;
constexpr int MarkedBox = 247;
constexpr int RegexBox = 248;
constexpr int MatchCaseBox = 249;
constexpr int WholeWordsBox = 250;
constexpr int DosBox = 251;
constexpr int HexBox = 252;
constexpr int ConfirmBox = 253;
constexpr int SearchHelp = 1038;
constexpr int ReplaceHelp = 1039;

const char* BoxText(int id) {
    switch (id) {
    case FromCursorBox:
        return "ab &Cursor";
    case BackwardsBox:
        return "rüc&kwärts";
    case MarkedBox:
        return "&markierter Text";
    case RegexBox:
        return "&reguläre Ausdrücke";
    case MatchCaseBox:
        return "gr&oß/klein unterscheiden";
    case WholeWordsBox:
        return "nur ganze &Wörter";
    case DosBox:
        return "DOS-&ASCII-Zeichen";
    case HexBox:
        return "Eingabe ist He&x-String";
    default:
        return "Ersetzen &bestätigen";
    }
}

// Returns a reference, so the constructor reads a flag and accept() assigns it through the same
// mapping. The default branch stands for ConfirmBox; a new box needs its own case here and in
// BoxText, or it would share that flag.
bool& Flag(SearchOptions& o, int id) {
    switch (id) {
    case FromCursorBox:
        return o.fromCursor;
    case BackwardsBox:
        return o.backwards;
    case MarkedBox:
        return o.markedTextOnly;
    case RegexBox:
        return o.regularExpressions;
    case MatchCaseBox:
        return o.matchCase;
    case WholeWordsBox:
        return o.wholeWords;
    case DosBox:
        return o.dosCharset;
    case HexBox:
        return o.hexInput;
    default:
        return o.confirmReplace;
    }
}

// A typed text with characters the ANSI set lacks (UTF-8) goes into the
// session's list, any other into the stored history.
void RememberTyped(const SearchOptions::TypedText& typed, std::vector<std::string>* history,
                   std::vector<std::string>* session) {
    if (!typed.lacking) {
        if (history) RememberInHistory(*history, typed.ansi, 30);
        return;
    }
    if (!session) return;
    // Erasing before inserting moves a repeated text to the front instead of listing it twice: A,
    // B, C with B typed again becomes B, A, C. A new text on a full list makes 31 entries, and the
    // resize drops the oldest.
    std::erase(*session, typed.utf8);
    session->insert(session->begin(), typed.utf8);
    if (session->size() > 30) session->resize(30);
}

// Lists the session's texts ahead of the stored ones; either list may be null and is then left
// out.
HistoryField* HistoryCombo(QWidget* parent, const std::string& text,
                           const SearchOptions::TypedText& typed,
                           const std::vector<std::string>* history,
                           const std::vector<std::string>* session) {
    auto* combo = new HistoryField(parent, static_cast<int>(SearchOptions::MaxText));
    combo->setMinimumContentsLength(40);
    QStringList entries;
    if (session) {
        for (const std::string& entry : *session) entries.append(QString::fromStdString(entry));
    }
    if (history) {
        for (const std::string& entry : *history) entries.append(AnsiToQString(entry));
    }
    combo->SetHistory(entries);
    // The UTF-8 form is shown only while its ANSI form still equals the option's text. If the text
    // was set by other means since, the typed form no longer belongs to it and the ANSI bytes are
    // shown.
    QString shown = !typed.utf8.empty() && typed.ansi == text ? QString::fromStdString(typed.utf8)
                                                              : AnsiToQString(text);
    // With no text in the options, the first list entry is proposed, which is a session text if
    // there is one.
    if (text.empty() && !entries.isEmpty()) shown = entries.front();
    combo->Propose(shown);
    return combo;
}

// The text of a combo as typed (caret notation expanded unless asked not
// to), its ANSI form at most the options' limit in bytes.
SearchOptions::TypedText Typed(const HistoryField* combo, bool expand) {
    std::string utf8 = combo->Text().toStdString();
    if (expand) ExpandCaretNotation(utf8);
    SearchOptions::TypedText typed = TypedFromUtf8(utf8);
    // The limit is checked after caret expansion, on the ANSI bytes. Rebuilding the UTF-8 from the
    // shortened bytes keeps both forms in step, and clearing the lacking mark sends such a text to
    // the stored history.
    if (typed.ansi.size() > SearchOptions::MaxText) {
        typed.ansi.resize(SearchOptions::MaxText);
        typed.utf8 = AnsiToUtf8(typed.ansi);
        typed.lacking = false;
    }
    return typed;
}

} // namespace

QString AnsiToQString(const std::string& bytes) {
    return QString::fromStdString(AnsiToUtf8(bytes));
}

std::string QStringToAnsi(const QString& text) {
    return Utf8ToAnsi(text.toStdString());
}

// Keeps a reference to the options and copies only the history pointers, so the record and the
// lists must outlive the dialog.
SearchDialog::SearchDialog(QWidget* owner, SearchOptions& o, Histories h, bool isReplace, bool hex)
    : HelpDialog(owner, 0, isReplace ? ReplaceHelp : SearchHelp), options(o), histories(h),
      replace(isReplace), hexEditor(hex) {
    setObjectName(replace ? "replaceDialog" : "searchDialog");
    setWindowTitle(QString::fromStdString(Caption(replace ? "Ersetzen" : "Suchen")));
    auto* layout = new QVBoxLayout(this);
    auto* texts = new QGridLayout;
    searchCombo = HistoryCombo(this, options.searchText, options.typedSearch, histories.search,
                               histories.searchSession);
    searchCombo->setObjectName("searchText");
    auto* searchLabel = new QLabel(QString::fromUtf8("&Suchen nach:"), this);
    searchLabel->setBuddy(searchCombo);
    texts->addWidget(searchLabel, 0, 0);
    texts->addWidget(searchCombo, 0, 1);
    if (replace) {
        replaceCombo = HistoryCombo(this, options.replaceText, options.typedReplace,
                                    histories.replace, histories.replaceSession);
        replaceCombo->setObjectName("replaceText");
        auto* replaceLabel = new QLabel(QString::fromUtf8("&Ersetzen durch:"), this);
        replaceLabel->setBuddy(replaceCombo);
        texts->addWidget(replaceLabel, 1, 0);
        texts->addWidget(replaceCombo, 1, 1);
    }
    layout->addLayout(texts);

    auto* optionsBox = new QGroupBox(QString::fromUtf8("Optionen"), this);
    auto* grid = new QGridLayout(optionsBox);
    // Left column: where and how far; right column: how to compare.
    const int left[] = {FromCursorBox, BackwardsBox, MarkedBox, ConfirmBox};
    const int right[] = {MatchCaseBox, WholeWordsBox, DosBox, RegexBox, HexBox};
    // All nine boxes are created whatever the dialog's kind, so later code can use Box() without a
    // null check. Creation order also gives the tab order, which follows the numbers and not the
    // two columns.
    for (int id = FirstBox; id <= ConfirmBox; ++id) {
        auto* box = new QCheckBox(QString::fromUtf8(BoxText(id)), optionsBox);
        box->setObjectName(QString("box%1").arg(id));
        box->setChecked(Flag(options, id));
        boxes[id - FirstBox] = box;
    }
    int row = 0;
    for (int id : left) {
        if (id == ConfirmBox && !replace) continue;
        grid->addWidget(Box(id), row++, 0);
    }
    row = 0;
    for (int id : right) grid->addWidget(Box(id), row++, 1);
    // This box was not put into the grid, so without hiding it would appear loose at the corner of
    // the group.
    if (!replace) Box(ConfirmBox)->hide();
    if (!hexEditor) Box(HexBox)->hide();
    if (!InstalledRegexEngine() || (hexEditor && replace)) {
        // Unchecking as well as hiding keeps a flag from an earlier search from acting in a dialog
        // that does not offer it.
        Box(RegexBox)->setChecked(false);
        Box(RegexBox)->hide();
    }
    layout->addWidget(optionsBox);
    layout->addWidget(MakeButtonBox(QString::fromUtf8("Ok"), QString::fromUtf8("Abbrechen")));
    connect(Box(RegexBox), &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    connect(Box(HexBox), &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    // The boxes got their states before the signals were connected, so the dependent boxes must be
    // brought into line once by hand.
    UpdateEnabled();
    searchCombo->setFocus();
}

// Gives null for numbers outside 245 to 253.
QCheckBox* SearchDialog::Box(int id) const {
    return id >= FirstBox && id <= ConfirmBox ? boxes[id - FirstBox] : nullptr;
}

void SearchDialog::UpdateEnabled() {
    // isHidden() tells whether the box itself was hidden. isVisible() would not do, since it is
    // false for every box while the constructor runs and the dialog is not yet shown.
    bool regex = Box(RegexBox)->isChecked() && !Box(RegexBox)->isHidden();
    // A regular-expression search excludes searching backwards. The check is removed, not just
    // greyed, so accept() stores false; switching regular expressions off again does not bring it
    // back.
    if (regex) Box(BackwardsBox)->setChecked(false);
    Box(BackwardsBox)->setEnabled(!regex);
    if (hexEditor) {
        bool hexInput = Box(HexBox)->isChecked();
        // Case, whole words and character set concern typed text, so they are greyed while the
        // input is a hex string. Their checks stay and show again afterwards.
        for (int id : {MatchCaseBox, WholeWordsBox, DosBox}) Box(id)->setEnabled(!hexInput);
        if (!replace) Box(RegexBox)->setEnabled(!hexInput && InstalledRegexEngine());
    }
}

void SearchDialog::accept() {
    if (searchCombo->Text().isEmpty()) {
        // Nothing to search for: the dialog ends as cancelled.
        reject();
        return;
    }
    for (int id = FirstBox; id <= ConfirmBox; ++id) {
        QCheckBox* box = Box(id);
        // Flags of boxes this dialog does not offer keep their value: a plain search leaves the
        // replace dialog's confirm choice alone, and a text window leaves the hex choice alone.
        if (id == ConfirmBox && !replace) continue;
        if (id == HexBox && !hexEditor) continue;
        Flag(options, id) = !box->isHidden() && box->isChecked();
    }
    if (!InstalledRegexEngine()) options.regularExpressions = false;
    // The histories keep the texts as typed; the options get them with caret
    // notation expanded (not with regular expressions: the engine gets the
    // text as typed).
    const bool expand = !options.regularExpressions;
    // The flags must already be stored here, because expansion depends on the regular-expression
    // flag. The field is read twice, unexpanded for the history and then in the form for the
    // search.
    RememberTyped(Typed(searchCombo, false), histories.search, histories.searchSession);
    options.typedSearch = Typed(searchCombo, expand);
    options.searchText = options.typedSearch.ansi;
    // A plain search leaves the replacement text and its history untouched.
    if (replace) {
        RememberTyped(Typed(replaceCombo, false), histories.replace, histories.replaceSession);
        options.typedReplace = Typed(replaceCombo, expand);
        options.replaceText = options.typedReplace.ansi;
    }
    HelpDialog::accept();
}

} // namespace tarquel
