#include "help/qt/HelpViewer.h"

#include "platform/WindowActivation.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace tarquel {
namespace {

// The item data slot that holds a topic id, in the contents tree as well as in the keyword list;
// the open handlers in the constructor read it back.
constexpr int TopicRole = Qt::UserRole + 1;

// The length is passed along, so a string with a zero byte inside is not cut short there.
QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A text browser that loads nothing: no file, no image, no other document.
class TopicPage final : public QTextBrowser {
public:
    explicit TopicPage(QWidget* parent) : QTextBrowser(parent) {
        // With link opening off, a click arrives as anchorClicked, which the viewer hands to
        // Follow; otherwise the browser would try to load the target itself.
        setOpenLinks(false);
        setOpenExternalLinks(false);
    }
    // The browser asks here for images and style sheets named in the HTML; an empty variant
    // answers that there is nothing to load.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("helpViewer");
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(860, 620);

    auto* contentsButton = new QPushButton(QString::fromUtf8("&Inhalt"), this);
    contentsButton->setObjectName("contents");
    backButton = new QPushButton(QString::fromUtf8("&Zurück"), this);
    backButton->setObjectName("back");
    forwardButton = new QPushButton(QString::fromUtf8("&Vorwärts"), this);
    forwardButton->setObjectName("forward");
    auto* searchButton = new QPushButton(QString::fromUtf8("&Suchen"), this);
    searchButton->setObjectName("search");
    auto* closeButton = new QPushButton(QString::fromUtf8("S&chließen"), this);
    closeButton->setObjectName("close");
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {contentsButton, backButton, forwardButton, searchButton, closeButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);

    tabs = new QTabWidget(this);
    contents = new QTreeWidget(tabs);
    contents->setObjectName("topics");
    contents->setHeaderHidden(true);
    contents->setUniformRowHeights(true);
    auto* search = new QWidget(tabs);
    auto* searchLayout = new QVBoxLayout(search);
    auto* fieldLabel = new QLabel(QString::fromUtf8("Stich&wort:"), search);
    keywordField = new QLineEdit(search);
    keywordField->setObjectName("keyword");
    fieldLabel->setBuddy(keywordField);
    keywordList = new QListWidget(search);
    keywordList->setObjectName("keywords");
    keywordList->setUniformItemSizes(true);
    searchLayout->addWidget(fieldLabel);
    searchLayout->addWidget(keywordField);
    searchLayout->addWidget(keywordList, 1);
    tabs->addTab(contents, QString::fromUtf8("I&nhaltsverzeichnis"));
    tabs->addTab(search, QString::fromUtf8("S&tichwörter"));

    page = new TopicPage(this);
    page->setObjectName("page");
    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs);
    splitter->addWidget(page);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({240, 620});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    connect(contentsButton, &QPushButton::clicked, this, [this] { ShowContents(); });
    connect(backButton, &QPushButton::clicked, this, [this] { Back(); });
    connect(forwardButton, &QPushButton::clicked, this, [this] { Forward(); });
    connect(searchButton, &QPushButton::clicked, this, [this] {
        tabs->setCurrentIndex(1);
        keywordField->setFocus();
        keywordField->selectAll();
    });
    connect(page, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { Follow(url); });
    auto open = [this](QListWidgetItem* item) {
        int row = item ? keywordList->row(item) : -1;
        if (row >= 0 && static_cast<size_t>(row) < keywordTopics.size())
            ShowTopic(keywordTopics[static_cast<size_t>(row)]);
    };
    auto openEntry = [this](QTreeWidgetItem* item) {
        if (item) ShowTopic(item->data(0, TopicRole).toString().toStdString());
    };
    connect(contents, &QTreeWidget::itemActivated, this, openEntry);
    connect(contents, &QTreeWidget::itemClicked, this, openEntry);
    connect(keywordList, &QListWidget::itemActivated, this, open);
    connect(keywordList, &QListWidget::itemDoubleClicked, this, open);
    connect(keywordField, &QLineEdit::textChanged, this,
            [this](const QString& text) { FillKeywords(text); });
    connect(keywordField, &QLineEdit::returnPressed, this, [this, open] {
        if (keywordList->count() > 0)
            open(keywordList->currentItem() ? keywordList->currentItem() : keywordList->item(0));
    });
    UpdateButtons();
}

void HelpViewer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    ReturnActivation(parentWidget());
}

void HelpViewer::SetCollection(std::shared_ptr<const HelpCollection> c, const QString& name) {
    // Setting the same collection again keeps the history and the page being read.
    if (collection == c) return;
    collection = std::move(c);
    // The ids in history belong to the former collection. history and position are reset together,
    // as position has to be a valid index, or 0 while history is empty.
    history.clear();
    position = 0;
    current.clear();
    QString title = collection && !collection->Title().empty() ? Q(collection->Title()) : name;
    setWindowTitle(QString::fromUtf8("Tarquel-Hilfe: ") + title);
    FillContents();
    // The typed word stays in the field, so no textChanged arrives and the list has to be refilled
    // here for the new collection.
    FillKeywords(keywordField->text());
    page->clear();
    UpdateButtons();
}

void HelpViewer::FillContents() {
    contents->clear();
    if (!collection) return;
    // The items are made first and handed to the tree in one step: a help
    // file of many thousand topics would otherwise take seconds.
    auto make = [this](const std::string& id) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, Q(collection->Find(id)->title));
        item->setData(0, TopicRole, Q(id));
        return item;
    };
    QList<QTreeWidgetItem*> chapters;
    for (const HelpCollection::ContentsEntry& e : collection->Contents()) {
        QTreeWidgetItem* chapter = make(e.id);
        QList<QTreeWidgetItem*> children;
        for (const std::string& child : e.children) children.append(make(child));
        chapter->addChildren(children);
        chapters.append(chapter);
    }
    contents->addTopLevelItems(chapters);
}

void HelpViewer::FillKeywords(const QString& prefix) {
    keywordList->clear();
    keywordTopics.clear();
    if (!collection) return;
    // One step for the whole list (a row's topic is kept beside it), so
    // that the index of a large help file is there without a wait.
    QStringList texts;
    for (HelpCollection::KeywordHit& k : collection->KeywordsStartingWith(prefix.toStdString())) {
        const HelpTopic* t = collection->Find(k.topicId);
        QString text = Q(k.keyword);
        if (t && t->title != k.keyword) text += QString::fromUtf8("  \u2013  ") + Q(t->title);
        texts.append(text);
        keywordTopics.push_back(std::move(k.topicId));
    }
    keywordList->addItems(texts);
    if (keywordList->count() > 0) keywordList->setCurrentRow(0);
}

void HelpViewer::ShowContents() {
    if (!collection) return;
    ShowTopic(collection->ContentsTopic().id);
}

bool HelpViewer::ShowTopic(const std::string& id) {
    if (!collection) return false;
    const HelpTopic* t = collection->Find(id);
    if (!t) {
        // The id is escaped, so markup characters in it appear as text. A missing topic does not
        // enter the history.
        page->setHtml(QString::fromUtf8("<h2>Thema nicht vorhanden</h2><p>Das Hilfethema "
                                        "„%1“ ist in dieser Hilfedatei nicht vorhanden.</p>")
                          .arg(Q(id).toHtmlEscaped()));
        current.clear();
        return false;
    }
    // A new topic cuts off what Forward could reach: with A, B, C in history and B shown, opening
    // D leaves A, B, D and position 2. Showing the topic at position again adds nothing.
    if (history.empty() || history[position] != id) {
        if (!history.empty()) history.resize(position + 1);
        history.push_back(id);
        position = history.size() - 1;
    }
    Display(id);
    return true;
}

// Leaves history and position alone, so Back and Forward can call it after moving position
// themselves.
void HelpViewer::Display(const std::string& id) {
    const HelpTopic* t = collection ? collection->Find(id) : nullptr;
    if (!t) return;
    current = id;
    page->setHtml(Q(collection->TopicHtml(*t)));
    // The topic's entry in the contents becomes current, its chapter open.
    QString wanted = Q(id);
    for (QTreeWidgetItemIterator it(contents); *it; ++it) {
        if ((*it)->data(0, TopicRole).toString() != wanted) continue;
        // The tree's own signals are held back while code, not the reader, moves the selection.
        QSignalBlocker block(contents);
        if ((*it)->parent()) (*it)->parent()->setExpanded(true);
        contents->setCurrentItem(*it);
        break;
    }
    UpdateButtons();
}

void HelpViewer::ShowKeyword(const std::string& word) {
    if (!collection) return;
    std::vector<HelpCollection::KeywordHit> hits = collection->KeywordsStartingWith(word);
    // Several keywords may lead to one topic, which then opens directly. The test for an empty
    // list comes first because all_of is true for an empty range.
    bool oneTopic = !hits.empty() && std::all_of(hits.begin(), hits.end(), [&](const auto& h) {
        return h.topicId == hits.front().topicId;
    });
    // A changed text refills the list through textChanged, so the list fits the word before the
    // focus moves to it.
    keywordField->setText(Q(word));
    if (oneTopic) {
        ShowTopic(hits.front().topicId);
        return;
    }
    tabs->setCurrentIndex(1);
    keywordList->setFocus();
}

void HelpViewer::Back() {
    if (position == 0 || history.empty()) return;
    --position;
    Display(history[position]);
}

void HelpViewer::Forward() {
    // Written as an addition, since size() - 1 would wrap round for an empty history.
    if (position + 1 >= history.size()) return;
    ++position;
    Display(history[position]);
}

void HelpViewer::UpdateButtons() {
    backButton->setEnabled(!history.empty() && position > 0);
    forwardButton->setEnabled(position + 1 < history.size());
}

void HelpViewer::Follow(const QUrl& url) {
    // Only links to topics of this collection lead anywhere.
    if (url.scheme() != "topic") {
        QApplication::beep();
        return;
    }
    std::string id = url.path().toStdString();
    // Looked up before ShowTopic, which would replace the page with its note; a dead link beeps
    // and leaves the page as it is.
    if (!collection || !collection->Find(id)) {
        QApplication::beep();
        return;
    }
    ShowTopic(id);
}

} // namespace tarquel
