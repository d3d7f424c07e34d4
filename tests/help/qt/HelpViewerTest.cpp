// The help viewer driven as a reader would: contents, links, back and
// forward, keyword search.
#include "help/qt/HelpViewer.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

namespace tarquel {
namespace {

std::shared_ptr<const HelpCollection> Sample() {
    return std::make_shared<const HelpCollection>(
        *HelpCollection::Parse("@titel Probe\n"
                               "@inhalt 192\n"
                               "= 192 Inhalt\n"
                               "Siehe [[118]].\n"
                               "= 118 Dateigruppe festlegen\n"
                               "@stichwort Gruppe; Dateigruppe\n"
                               "Text eins, siehe [[177]].\n"
                               "= 119 Dateigruppe öffnen\n"
                               "@stichwort Dateigruppe\n"
                               "Text zwei.\n"
                               "= 177 Installieren\n"
                               "@stichwort Programme\n"
                               "Text drei.\n"));
}

QPushButton* Button(HelpViewer& v, const char* name) {
    return v.findChild<QPushButton*>(name);
}

TEST(HelpViewer, ContentsLinksAndHistory) {
    HelpViewer viewer;
    viewer.SetCollection(Sample(), "probe.tqh");
    viewer.show();
    EXPECT_EQ(viewer.windowTitle(), "Tarquel-Hilfe: Probe");
    // The contents: the start topic, then what it links to, each with what
    // that links to; the rest at the end.
    QTreeWidget* tree = viewer.ContentsTree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Dateigruppe festlegen");
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), "Installieren");
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "Dateigruppe öffnen");
    QPushButton* back = Button(viewer, "back");
    QPushButton* forward = Button(viewer, "forward");
    ASSERT_TRUE(back && forward);

    QTest::mouseClick(Button(viewer, "contents"), Qt::LeftButton);
    EXPECT_EQ(viewer.CurrentTopic(), "192");
    EXPECT_TRUE(viewer.Page()->toPlainText().contains("Siehe Dateigruppe festlegen"));
    EXPECT_FALSE(back->isEnabled());

    // A link of the collection leads to its topic; anything else nowhere.
    Q_EMIT viewer.Page()->anchorClicked(QUrl("topic:118"));
    EXPECT_EQ(viewer.CurrentTopic(), "118");
    for (const char* url : {"file:///etc/passwd", "http://example.org/", "topic:999"}) {
        Q_EMIT viewer.Page()->anchorClicked(QUrl(url));
        EXPECT_EQ(viewer.CurrentTopic(), "118") << url;
    }
    Q_EMIT tree->itemActivated(tree->topLevelItem(1)->child(0), 0);
    EXPECT_EQ(viewer.CurrentTopic(), "177");

    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(viewer.CurrentTopic(), "118");
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(viewer.CurrentTopic(), "192");
    EXPECT_FALSE(back->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(viewer.CurrentTopic(), "118");
    // A new topic drops the forward history.
    EXPECT_TRUE(viewer.ShowTopic("119"));
    EXPECT_FALSE(forward->isEnabled());

    // A topic the collection lacks is reported on the page.
    EXPECT_FALSE(viewer.ShowTopic("4711"));
    EXPECT_TRUE(viewer.Page()->toPlainText().contains("nicht vorhanden"));

    QApplication::setActiveWindow(&viewer);
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_FALSE(viewer.isVisible());
}

TEST(HelpViewer, KeywordSearchOpensOneTopicOrListsSeveral) {
    HelpViewer viewer;
    viewer.SetCollection(Sample(), "probe.tqh");
    viewer.show();
    viewer.ShowKeyword("progr");
    EXPECT_EQ(viewer.CurrentTopic(), "177"); // one topic: shown at once

    viewer.ShowKeyword("DATEIGR");
    EXPECT_EQ(viewer.Tabs()->currentIndex(), 1);
    EXPECT_EQ(viewer.KeywordField()->text(), "DATEIGR");
    ASSERT_EQ(viewer.KeywordList()->count(), 4); // two keywords, two titles
    EXPECT_EQ(viewer.CurrentTopic(), "177");

    // Typing narrows the list; Return opens the selected entry.
    viewer.KeywordField()->clear();
    QTest::keyClicks(viewer.KeywordField(), "Grup");
    ASSERT_EQ(viewer.KeywordList()->count(), 1);
    QTest::keyClick(viewer.KeywordField(), Qt::Key_Return);
    EXPECT_EQ(viewer.CurrentTopic(), "118");

    viewer.ShowKeyword("nichts");
    EXPECT_EQ(viewer.KeywordList()->count(), 0);
}

} // namespace
} // namespace tarquel
