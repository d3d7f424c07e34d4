/*
 * Drives the file dialog with real key presses and mouse clicks inside a temporary folder, then
 * checks the lists, the result and the picker state that outlives the dialog. The fixture supplies
 * the folder, a fresh state with two filters and scripted answers for message boxes. Most tests
 * show the dialog without a modal loop, so each key takes effect before the next check. The last
 * test goes through the picker functions, which block, and therefore works the dialog from a
 * timer.
 */
#include "dialogs/qt/FileDialog.h"
#include "dialogs/SampleFolder.h"
#include "dialogs/qt/FilePickers.h"
#include "fakes/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace tarquel {
namespace {

// Keeps the row order, so comparing with a literal list checks the sorting as well as the
// contents.
QStringList Items(QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

class FileDialogTest : public ::testing::Test {
protected:
    // The first filter is the one in force when no pattern is remembered, so a new dialog starts
    // with "*.txt".
    FileDialogTest() { state.filters = {{"Texte", "*.txt"}, {"Alle Dateien", "*.*"}}; }

    // Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
    // returns a pointer.
    template <class T> T* Find(QWidget* dialog, const char* name) {
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Replaces the name field's text and presses Enter in it.
    void TypeName(QWidget* dialog, const QString& text) {
        auto* name = Find<QLineEdit>(dialog, "fileName");
        name->clear();
        QTest::keyClicks(name, text);
        QTest::keyClick(name, Qt::Key_Return);
    }

    // The order matters: the folder becomes the current directory before a dialog is built, and
    // scope needs boxes to exist. Destruction runs backwards, so scope ends while boxes is still
    // alive and the folder goes last.
    SampleFolder folder;
    FilePickerState state;
    ScriptedMessages boxes;
    ScopedMessages scope{boxes};
};

TEST_F(FileDialogTest, TypedPatternsFilterAndDirectoriesAreEnteredByKeyboard) {
    FileChooserRequest request;
    request.titleId = 17;
    // Giving the option a value makes the dialog offer the check box, here unchecked. Options left
    // unset get no control, as the two null checks below show.
    request.options.openAsHex = 0;
    FileDialog dialog(nullptr, state, request);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Tarquel: Datei öffnen"));
    auto* files = Find<QListWidget>(&dialog, "files");
    auto* dirs = Find<QListWidget>(&dialog, "directories");
    // "*.txt" matches without regard to case, so b.TXT is listed, while .hidden.txt is left out
    // although its ending fits.
    EXPECT_EQ(Items(files), (QStringList{"a.txt", "b.TXT"}));
    EXPECT_EQ(Items(dirs), (QStringList{"..", "sub"}));
    EXPECT_EQ(dialog.findChild<QCheckBox*>("readOnly"), nullptr); // not offered
    EXPECT_EQ(dialog.findChild<QRadioButton*>("lineEndDos"), nullptr);

    // A name with wildcards is taken as a new filter, not as a file: the dialog stays open and the
    // pattern remains in the name field.
    TypeName(&dialog, "*.ini;*.c");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Items(files), (QStringList{"c.ini", "d.c"}));
    EXPECT_EQ(Find<QLineEdit>(&dialog, "fileName")->text(), "*.ini;*.c");

    // Enter on "sub" in the directory list enters it; the pattern still holds.
    dirs->setFocus();
    // Row 0 is "..", so row 1 is "sub".
    dirs->setCurrentRow(1);
    QTest::keyClick(dirs, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // The folder sub holds just e.txt, which "*.ini;*.c" does not match, so an empty list shows
    // that the typed pattern outlived the change of directory.
    EXPECT_EQ(Items(files), QStringList{});
    EXPECT_EQ(Find<QComboBox>(&dialog, "recentDirs")->currentText(),
              QString::fromStdString(folder.root + "/sub"));
    // A typed directory name is entered like one picked from the list, and the pattern again
    // survives.
    TypeName(&dialog, "..");
    EXPECT_EQ(Items(files), (QStringList{"c.ini", "d.c"}));

    // Choosing a file in the list and pressing Enter there accepts it.
    files->setFocus();
    // Selecting row 1 alone copies "d.c" into the name field, replacing the pattern there; the
    // pattern itself is kept in the state, as checked below.
    files->setCurrentRow(1);
    EXPECT_EQ(Find<QLineEdit>(&dialog, "fileName")->text(), "d.c");
    QTest::mouseClick(Find<QCheckBox>(&dialog, "openAsHex"), Qt::LeftButton);
    QTest::keyClick(files, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.Result());
    EXPECT_EQ(dialog.Result()->path, folder.root + "/d.c");
    EXPECT_EQ(dialog.Result()->options.openAsHex, 1);
    EXPECT_EQ(state.rememberedPattern, "*.ini;*.c");
    // The front entry is the directory of the accepted file, not sub, which was only visited on
    // the way.
    EXPECT_EQ(state.recentDirs.Entries().front(), folder.root);
    EXPECT_EQ(boxes.shown.size(), 0u);
}

TEST_F(FileDialogTest, ChoosingAFileTypeReplacesThePatternAndIsKept) {
    // A remembered pattern wins over the selected filter: the name field opens with "*.c" instead
    // of "*.txt".
    state.rememberedPattern = "*.c";
    FileDialog dialog(nullptr, state, FileChooserRequest{});
    dialog.show();
    auto* name = Find<QLineEdit>(&dialog, "fileName");
    EXPECT_EQ(name->text(), "*.c");
    auto* types = Find<QComboBox>(&dialog, "fileTypes");
    EXPECT_EQ(types->count(), 2);
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down); // activates "Alle Dateien"
    EXPECT_EQ(types->currentIndex(), 1);
    EXPECT_EQ(name->text(), "*.*");
    // Picking a file type drops the remembered pattern, which would otherwise override the new
    // filter the next time.
    EXPECT_EQ(state.rememberedPattern, "");
    // "*.*" also matches noext, which has no dot, but still not the hidden file.
    EXPECT_EQ(Items(Find<QListWidget>(&dialog, "files")),
              (QStringList{"a.txt", "b.TXT", "c.ini", "d.c", "noext"}));
    TypeName(&dialog, "noext");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The stored index counts from 1, so combo box row 1 is kept as 2.
    EXPECT_EQ(state.filterIndex, 2);
}

TEST_F(FileDialogTest, HelpKeepsTheDialogOpenAndEscapeCancelsChangingNothing) {
    std::vector<std::pair<HelpSource, int>> requests;
    SetHelpHandler([&](HelpSource source, int topic) { requests.push_back({source, topic}); });
    // Seeds one entry so that the check at the end can tell an untouched list from an empty one.
    state.recentDirs.Remember("/usr");
    FileChooserRequest request;
    request.helpTopic = 24332;
    FileDialog dialog(nullptr, state, request);
    dialog.show();
    // Enters sub before cancelling, so that there is a change of directory which must leave no
    // trace in the current directory or the recent list.
    TypeName(&dialog, "sub");
    QTest::mouseClick(Find<QPushButton>(&dialog, "help"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(requests, (std::vector<std::pair<HelpSource, int>>{{HelpSource::FileDialog, 24332}}));
    // Removes the handler because it refers to the local vector.
    SetHelpHandler({});
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.Result());
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder.root));
    EXPECT_EQ(state.recentDirs.Entries(), (std::vector<std::string>{"/usr"}));
}

TEST_F(FileDialogTest, RecentDirectoryCanBePickedAndAMissingOneIsRefused) {
    // The latest directory remembered comes first, so the combo box lists sub and then gone.
    state.recentDirs.Remember(folder.root + "/gone");
    state.recentDirs.Remember(folder.root + "/sub");
    // The directory exists while the dialog is built and is removed before it is shown, so its
    // entry is in the combo box but can no longer be entered.
    std::filesystem::create_directory(folder.root + "/gone");
    FileDialog dialog(nullptr, state, FileChooserRequest{});
    std::filesystem::remove(folder.root + "/gone");
    dialog.show();
    auto* recent = Find<QComboBox>(&dialog, "recentDirs");
    ASSERT_EQ(recent->count(), 2);
    recent->setFocus();
    QTest::keyClick(recent, Qt::Key_Down); // first entry: sub
    EXPECT_EQ(Items(Find<QListWidget>(&dialog, "files")), QStringList{"e.txt"});
    EXPECT_EQ(recent->currentText(), QString::fromStdString(folder.root + "/sub"));
    QTest::keyClick(recent, Qt::Key_Down); // second: gone
    // A refused directory gives one beep, and the combo box text goes back to the directory that
    // is still open.
    EXPECT_EQ(boxes.beeps, 1);
    EXPECT_EQ(recent->currentText(), QString::fromStdString(folder.root + "/sub"));
    EXPECT_EQ(dialog.Chooser().Directory(), folder.root + "/sub");

    // A directory typed into the combo box is entered with Enter.
    QLineEdit* typed = recent->lineEdit();
    typed->clear();
    QTest::keyClicks(typed, QString::fromStdString(folder.root));
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(dialog.Chooser().Directory(), folder.root);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FileDialogTest, SaveAsksBeforeOverwritingAndReturnsTheLineEnd) {
    FileChooserRequest request;
    request.mode = ChooserMode::Save;
    request.titleId = 19;
    request.initialName = "brief.txt";
    // A line end of 0 offers the radio buttons with DOS checked; choosing Unix returns 1.
    request.options.lineEnd = 0;
    FileDialog dialog(nullptr, state, request);
    dialog.show();
    EXPECT_EQ(Find<QLineEdit>(&dialog, "fileName")->text(), "brief.txt");
    EXPECT_TRUE(Find<QRadioButton>(&dialog, "lineEndDos")->isChecked());
    EXPECT_EQ(dialog.findChild<QCheckBox*>("openAsHex"), nullptr);
    QTest::mouseClick(Find<QRadioButton>(&dialog, "lineEndUnix"), Qt::LeftButton);

    // The No leaves the dialog open with a.txt still in the name field, so clicking "ok" asks a
    // second time and receives the Yes. That makes two boxes in all.
    boxes.Answer({MessageAnswer::No, MessageAnswer::Yes});
    TypeName(&dialog, "a.txt");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(boxes.Last().text, "a.txt ist bereits vorhanden.\nSoll die Datei ersetzt werden?");
    QTest::mouseClick(Find<QPushButton>(&dialog, "ok"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(dialog.Result());
    EXPECT_EQ(dialog.Result()->path, folder.root + "/a.txt");
    EXPECT_EQ(dialog.Result()->options.lineEnd, 1);
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(FileDialogTest, NamesThatAreNoUtf8CanBeChosenFromTheList) {
    // The byte E4 followed by "r" is not valid UTF-8, so the name cannot be recovered from the
    // text shown in the list. The result must carry the original byte, or the path would name no
    // existing file.
    const std::string ansiName = "\xE4rger.txt"; // "ärger.txt" in the ANSI set
    std::ofstream(folder.root + "/" + ansiName) << "x";
    FileDialog dialog(nullptr, state, FileChooserRequest{});
    dialog.show();
    auto* files = Find<QListWidget>(&dialog, "files");
    ASSERT_EQ(files->count(), 3);
    files->setCurrentRow(2); // sorted after "a.txt" and "b.TXT"
    QTest::mouseClick(Find<QPushButton>(&dialog, "ok"), Qt::LeftButton);
    ASSERT_TRUE(dialog.Result());
    EXPECT_EQ(dialog.Result()->path, folder.root + "/" + ansiName);
}

TEST_F(FileDialogTest, PickersRunModallyAndReturnTheChoice) {
    // The pickers use the program's picker state.
    Pickers().filters = state.filters;
    // ChooseOpenFile does not return until the dialog closes, so the input is queued first and
    // runs inside the dialog's own event loop.
    QTimer::singleShot(0, [this] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(Find<QCheckBox>(dialog, "readOnly"), Qt::LeftButton);
        // A relative path with a directory in it is accepted in one step, without entering sub
        // first.
        TypeName(dialog, "sub/e.txt");
    });
    OpenFileOptions open;
    open.offerReadOnly = true;
    open.openAsHex = 0;
    std::optional<OpenFileResult> opened = ChooseOpenFile(nullptr, open);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->path, folder.root + "/sub/e.txt");
    EXPECT_TRUE(opened->readOnly);
    EXPECT_FALSE(opened->openAsHex);

    QTimer::singleShot(0,
                       [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    SaveFileOptions save;
    // A pattern can serve as the initial name; after Escape the returned optional is empty.
    save.initialName = "*.*";
    EXPECT_FALSE(ChooseSaveFile(nullptr, save));
}

} // namespace
} // namespace tarquel
