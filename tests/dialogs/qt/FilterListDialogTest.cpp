/*
 * Checks the dialog that edits the list of file filters, first on its own and then through
 * EditFileFilters, which works on the shared picker state. The list shows one empty line after the
 * filters, which stands for a new entry. Edits stay inside the dialog until "Ok"; Escape drops
 * them. The second test queues its clicks on a timer because EditFileFilters blocks while the
 * dialog is open.
 */
#include "dialogs/qt/FilterListDialog.h"
#include "dialogs/FilePickerState.h"
#include "dialogs/qt/FilePickers.h"
#include "fakes/ScriptedMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tarquel {
namespace {

// Finds the controls by object name. A missing one becomes null, so the first test asserts all
// seven before using them.
struct FilterDialogControls {
    explicit FilterDialogControls(QWidget* dialog)
        : list(dialog->findChild<QTreeWidget*>("filters")),
          description(dialog->findChild<QLineEdit*>("description")),
          pattern(dialog->findChild<QLineEdit*>("pattern")),
          add(dialog->findChild<QPushButton*>("add")),
          replace(dialog->findChild<QPushButton*>("replace")),
          remove(dialog->findChild<QPushButton*>("delete")),
          ok(dialog->findChild<QPushButton*>("ok")) {}

    // Clears each field first because keyClicks adds to what is there; an empty argument therefore
    // just empties the field.
    void Fill(const QString& d, const QString& p) {
        description->clear();
        QTest::keyClicks(description, d);
        pattern->clear();
        QTest::keyClicks(pattern, p);
    }
    // Reads column 1, the pattern, and includes the empty last line, so expected lists end in ""
    // while that line is shown.
    QStringList Patterns() const {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(1);
        return out;
    }

    QTreeWidget* list;
    QLineEdit* description;
    QLineEdit* pattern;
    QPushButton *add, *replace, *remove, *ok;
};

TEST(FilterListDialog, AddsReplacesAndDeletesWithTheButtons) {
    ScriptedMessages boxes;
    ScopedMessages scope(boxes);
    FilterListDialog dialog(nullptr, {{"Texte", "*.txt"}});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Tarquel: Dateifilter");
    FilterDialogControls c(&dialog);
    ASSERT_TRUE(c.list && c.description && c.pattern && c.add && c.replace && c.remove && c.ok);
    EXPECT_EQ(c.Patterns(), (QStringList{"*.txt", ""}));
    EXPECT_FALSE(c.replace->isEnabled()); // the empty line is selected

    // A refused pattern shows the message, moves the focus to the pattern field and leaves the
    // list as it was.
    c.Fill("Web", "*.htm,*.html");
    QTest::mouseClick(c.add, Qt::LeftButton);
    EXPECT_EQ(boxes.Last().text, "Der Dateifilter ist nicht korrekt!");
    EXPECT_EQ(dialog.focusWidget(), c.pattern);
    EXPECT_EQ(c.Patterns(), (QStringList{"*.txt", ""}));

    // An accepted pattern is stored in one form: lower case, with ";" between the parts.
    c.Fill("Web", "*.HTM,*.SHT");
    QTest::mouseClick(c.add, Qt::LeftButton);
    EXPECT_EQ(c.Patterns(), (QStringList{"*.txt", "*.htm;*.sht", ""}));
    // The new filter goes in before the empty line and becomes the selected one, which enables the
    // replace button.
    EXPECT_EQ(c.list->currentIndex().row(), 1);
    EXPECT_TRUE(c.replace->isEnabled());

    c.list->setCurrentItem(c.list->topLevelItem(0));
    EXPECT_EQ(c.description->text(), "Texte");
    c.Fill("", "*.asc");
    QTest::mouseClick(c.replace, Qt::LeftButton);
    EXPECT_EQ(c.list->topLevelItem(0)->text(0), "*.asc"); // pattern as description

    // The replaced line is still selected, so this deletes "*.asc" and leaves the Web filter.
    QTest::mouseClick(c.remove, Qt::LeftButton);
    EXPECT_EQ(c.Patterns(), (QStringList{"*.htm;*.sht", ""}));
    QTest::mouseClick(c.ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(dialog.Result(), (FileFilterList{{"Web", "*.htm;*.sht"}}));
}

TEST(FilterListDialog, NineFiltersDisableAddAndOkReplacesTheSharedList) {
    FileFilterList nine;
    // Makes T1 with "*.t1" up to T9 with "*.t9". At nine the add button is disabled, and deleting
    // one enables it again.
    for (int i = 1; i <= 9; ++i)
        nine.push_back({"T" + std::to_string(i), "*.t" + std::to_string(i)});
    Pickers().filters = nine;
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        FilterDialogControls c(dialog);
        EXPECT_FALSE(c.add->isEnabled());
        c.list->setCurrentItem(c.list->topLevelItem(0));
        QTest::mouseClick(c.remove, Qt::LeftButton);
        EXPECT_TRUE(c.add->isEnabled());
        QTest::keyClick(dialog, Qt::Key_Return); // "Ok" is the default button
    });
    EXPECT_TRUE(EditFileFilters(nullptr));
    ASSERT_EQ(Pickers().filters.size(), 8u);
    // T1 was deleted, so "*.t2" has moved to the front.
    EXPECT_EQ(Pickers().filters.front().pattern, "*.t2");

    // Cancel leaves the list alone.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        FilterDialogControls c(dialog);
        c.list->setCurrentItem(c.list->topLevelItem(0));
        QTest::mouseClick(c.remove, Qt::LeftButton);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(EditFileFilters(nullptr));
    EXPECT_EQ(Pickers().filters.size(), 8u);
    // The picker state is shared by the whole program, so it is reset to keep these filters out of
    // later tests.
    Pickers() = FilePickerState{};
}

} // namespace
} // namespace tarquel
