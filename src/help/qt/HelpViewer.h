// The help window: the contents of a collection, the topic shown as plain
// rich text, back and forward through the topics seen, and a keyword search.
// Links lead only to topics of the shown collection; the page never loads a
// file, an image or a program.
#pragma once

#include "help/HelpCollection.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarquel {

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // The collection to show; name is its file, for the title bar.
    void SetCollection(std::shared_ptr<const HelpCollection> collection, const QString& name);
    const HelpCollection* Collection() const { return collection.get(); }

    // The contents topic.
    void ShowContents();
    // The topic with id; a missing one shows a note instead. false then.
    bool ShowTopic(const std::string& id);
    // The topics whose keyword starts with word: one topic is shown at once;
    // otherwise the search page lists them (nothing found: an empty list
    // under the word).
    void ShowKeyword(const std::string& word);

    void Back();
    void Forward();

    // For tests and the program's checks.
    const std::string& CurrentTopic() const { return current; }
    QTextBrowser* Page() const { return page; }
    QTreeWidget* ContentsTree() const { return contents; }
    QListWidget* KeywordList() const { return keywordList; }
    QLineEdit* KeywordField() const { return keywordField; }
    QTabWidget* Tabs() const { return tabs; }

protected:
    // Closing the viewer gives the activation back to its owner (the frame or
    // the dialog it was opened for), so that the keys reach it again.
    void hideEvent(QHideEvent* event) override;

private:
    void Display(const std::string& id);
    void FillContents();
    void FillKeywords(const QString& prefix);
    void UpdateButtons();
    void Follow(const QUrl& url);

    std::shared_ptr<const HelpCollection> collection;
    std::vector<std::string> history;
    size_t position = 0; // index of the shown topic in history
    std::string current;
    QTabWidget* tabs;
    QTreeWidget* contents;
    QLineEdit* keywordField;
    QListWidget* keywordList;
    std::vector<std::string> keywordTopics; // the topic of each row of keywordList
    QTextBrowser* page;
    QPushButton* backButton;
    QPushButton* forwardButton;
};

} // namespace tarquel
