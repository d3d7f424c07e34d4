/*
 * Drives a real FileDialog with simulated keys, clicks and model selections over a sample folder,
 * then checks what it lists, what it returns and what it leaves in the shared picker state. The
 * dialogs are shown without blocking, so a test acts and checks in turn; the last test instead
 * runs the modal pickers and queues its input beforehand. Listings arrive asynchronously, so a
 * test waits with Lists before it picks an entry with SelectShown. Message boxes are answered by a
 * script, and the state outlives the dialogs, so it can be checked after they close.
 */
#include "dialogs/qt/FileDialog.h"
#include "dialogs/HelpRequest.h"
#include "dialogs/SampleFolder.h"
#include "dialogs/qt/FilePickers.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/WhenDialogOpens.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <fstream>
#include <gtest/gtest.h>

namespace tarquel {
namespace {

// What the detail view lists, in its order.
QStringList Shown(QWidget* dialog) {
    // "treeView" is the object name Qt itself gives the detail view inside its own file dialog.
    auto* view = dialog->findChild<QTreeView*>("treeView");
    QStringList names;
    if (!view) return names;
    const QAbstractItemModel* model = view->model();
    // Rows are counted below the root index, which is the folder being shown; the model's top
    // level would be the file system's root.
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        names << model->index(row, 0, view->rootIndex()).data().toString();
    return names;
}

// Waits until Qt's model, which reads folders on a thread of its own,
// lists what is expected.
::testing::AssertionResult Lists(QWidget* dialog, const QStringList& expected) {
    // qWaitFor keeps the event loop running, so the reader thread's results can arrive. Names and
    // order must both match within 3 seconds.
    if (QTest::qWaitFor([&] { return Shown(dialog) == expected; }, 3000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shown: " << Shown(dialog).join(", ").toStdString();
}

// Makes the entry named name the current one of the detail view, as the
// arrow keys would, with the focus in the view.
void SelectShown(QWidget* dialog, const QString& name) {
    // The entry must be listed already: a name that is not found leaves the current entry as it
    // was, without a failure.
    auto* view = dialog->findChild<QTreeView*>("treeView");
    view->setFocus();
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        QModelIndex index = model->index(row, 0, view->rootIndex());
        // Selecting whole rows and clearing the old selection leaves a single chosen entry, as a
        // plain arrow key does.
        if (index.data().toString() == name)
            view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
    }
}

// googletest builds a new fixture for each test, so patterns, recent folders and scripted answers
// do not carry over from one test to the next.
class FileDialogTest : public ::testing::Test {
protected:
    // The order matters: "*.txt" is the pattern a dialog starts with, and "*.*" is entry 1 of the
    // type list but number 2 in state.filterIndex.
    FileDialogTest() { state.filters = {{"Texte", "*.txt"}, {"Alle Dateien", "*.*"}}; }

    // A missing control is reported by name but does not end the test, because ASSERT macros work
    // only in functions returning void. The caller then gets null.
    template <class T> T* Find(QWidget* dialog, const char* name) {
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Replaces the name field's text as the user types and presses Return.
    void TypeName(QWidget* dialog, const QString& text) {
        // Goes through key events because setText would not emit textEdited, the signal that marks
        // a change as the user's. Return may filter, enter a folder or accept, depending on the
        // text, so callers check afterwards whether the dialog is still open.
        auto* name = Find<QLineEdit>(dialog, "fileName");
        name->setFocus();
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        QTest::keyClicks(name, text);
        QTest::keyClick(name, Qt::Key_Return);
    }

    // Shows the dialog as the active window, so that its letters work.
    void Show(QDialog& dialog) {
        // show() returns at once, where exec() would block the test until the dialog closes.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
    // Presses Alt and a letter; a button's letter clicks it after its
    // short press animation.
    void Letter(QWidget* dialog, Qt::Key key) {
        // Qt holds an animated click down for about 100 ms before the button fires; the wait of
        // 150 ms outlasts that and runs the event loop meanwhile.
        QTest::keyClick(dialog, key, Qt::AltModifier);
        QTest::qWait(150);
    }

    // The tests count on these entries: the folder sub with e.txt in it, and a.txt, b.TXT, c.ini,
    // d.c, noext and .hidden.txt beside it.
    SampleFolder folder;
    FilePickerState state;
    ScriptedMessages boxes;
    // Declared after boxes, which it refers to: members are destroyed in reverse order, so the
    // scope ends while boxes still exists.
    ScopedMessages scope{boxes};
};

TEST_F(FileDialogTest, TypedPatternsFilterAndFoldersAreEnteredByKeyboard) {
    FileChooserRequest request;
    request.titleId = 17;
    // 0 offers the option switched off. The read-only and line-end options keep their defaults
    // here, and their controls are then absent.
    request.options.openAsHex = 0;
    FileDialog dialog(nullptr, state, request);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Tarquel: Datei öffnen"));
    EXPECT_EQ(dialog.focusWidget(), Find<QLineEdit>(&dialog, "fileName"));
    // Folders first; "*.txt" without regard to case; no hidden files.
    EXPECT_TRUE(Lists(&dialog, {"sub", "a.txt", "b.TXT"}));
    EXPECT_EQ(dialog.findChild<QCheckBox*>("readOnly"), nullptr); // not offered
    EXPECT_EQ(dialog.findChild<QRadioButton*>("lineEndDos"), nullptr);

    // A name with wildcards filters instead of accepting. The semicolon separates two patterns, so
    // c.ini matches the first and d.c the second.
    TypeName(&dialog, "*.ini;*.c");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Lists(&dialog, {"sub", "c.ini", "d.c"}));
    EXPECT_EQ(Find<QLineEdit>(&dialog, "fileName")->text(), "*.ini;*.c");

    // A typed folder is entered; the pattern still holds there.
    TypeName(&dialog, "sub");
    EXPECT_TRUE(dialog.isVisible());
    // The chooser and Qt's dialog each hold a current folder; both must have moved.
    EXPECT_EQ(dialog.Chooser().Directory(), folder.root + "/sub");
    EXPECT_EQ(dialog.directory().absolutePath(), QString::fromStdString(folder.root + "/sub"));
    // sub holds just e.txt, which matches neither "*.ini" nor "*.c", so the list is empty.
    EXPECT_TRUE(Lists(&dialog, {}));
    TypeName(&dialog, "..");
    EXPECT_TRUE(Lists(&dialog, {"sub", "c.ini", "d.c"}));

    // A file chosen in the list goes into the name field; Return there
    // accepts it with the option states.
    SelectShown(&dialog, "d.c");
    EXPECT_EQ(Find<QLineEdit>(&dialog, "fileName")->text(), "d.c");
    // Turns the option from 0 to 1, the value expected in the result below.
    QTest::mouseClick(Find<QCheckBox>(&dialog, "openAsHex"), Qt::LeftButton);
    QTest::keyClick(dialog.findChild<QTreeView*>("treeView"), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.Result());
    EXPECT_EQ(dialog.Result()->path, folder.root + "/d.c");
    EXPECT_EQ(dialog.Result()->options.openAsHex, 1);
    // The typed pattern is remembered, not the name of the file that was accepted.
    EXPECT_EQ(state.rememberedPattern, "*.ini;*.c");
    // The folder of the accepted file comes first, although sub was visited on the way.
    EXPECT_EQ(state.recentDirs.Entries().front(), folder.root);
    EXPECT_EQ(boxes.shown.size(), 0u);
}

TEST_F(FileDialogTest, ChoosingAFileTypeReplacesThePatternAndIsKept) {
    // A remembered pattern takes precedence over the first filter, "*.txt", when the name field is
    // filled.
    state.rememberedPattern = "*.c";
    FileDialog dialog(nullptr, state, FileChooserRequest{});
    Show(dialog);
    auto* name = Find<QLineEdit>(&dialog, "fileName");
    EXPECT_EQ(name->text(), "*.c");
    auto* types = Find<QComboBox>(&dialog, "fileTypes");
    EXPECT_EQ(types->count(), 2);
    types->setFocus();
    // A key press makes the combo box emit activated, which a change of index from code does not.
    QTest::keyClick(types, Qt::Key_Down); // activates "Alle Dateien"
    EXPECT_EQ(types->currentIndex(), 1);
    EXPECT_EQ(name->text(), "*.*");
    // Choosing a type discards the remembered pattern, so the two cannot compete.
    EXPECT_EQ(state.rememberedPattern, "");
    // "*.*" also lists names without a dot, as the program's listing does.
    EXPECT_TRUE(Lists(&dialog, {"sub", "a.txt", "b.TXT", "c.ini", "d.c", "noext"}));
    TypeName(&dialog, "noext");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The state counts filters from 1: index 1 in the combo box is stored as 2.
    EXPECT_EQ(state.filterIndex, 2);
}

TEST_F(FileDialogTest, HiddenFilesAreShownWithCtrlHOrTheCheckBox) {
    state.filterIndex = 2; // "*.*"
    FileDialog dialog(nullptr, state, FileChooserRequest{});
    Show(dialog);
    const QStringList plain = {"sub", "a.txt", "b.TXT", "c.ini", "d.c", "noext"};
    EXPECT_TRUE(Lists(&dialog, plain));
    auto* box = Find<QCheckBox>(&dialog, "hiddenFiles");
    // The key is sent to the name field, so the shortcut has to work while the user is typing
    // there.
    QTest::keyClick(Find<QLineEdit>(&dialog, "fileName"), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(box->isChecked());
    // The hidden file sorts among the files, after the folder, and not at the very top.
    EXPECT_TRUE(Lists(&dialog, {"sub", ".hidden.txt", "a.txt", "b.TXT", "c.ini", "d.c", "noext"}));
    Letter(&dialog, Qt::Key_V); // the box's letter
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(Lists(&dialog, plain));
    // A pattern for dot files lists them without the box.
    TypeName(&dialog, ".*");
    // The box is off again at this point; the leading dot in the pattern is enough. Folders are
    // listed whatever the pattern.
    EXPECT_TRUE(Lists(&dialog, {"sub", ".hidden.txt"}));
}

TEST_F(FileDialogTest, ColumnsSortWithFoldersFirst) {
    // The sizes run against the names: by size b.TXT (20) comes before a.txt (300), so the two
    // orders can be told apart. Each temporary stream is closed at the end of its statement,
    // before the dialog reads the folder.
    std::ofstream(folder.root + "/a.txt") << std::string(300, 'x');
    std::ofstream(folder.root + "/b.TXT") << std::string(20, 'x');
    FileDialog dialog(nullptr, state, FileChooserRequest{});
    Show(dialog);
    EXPECT_TRUE(Lists(&dialog, {"sub", "a.txt", "b.TXT"}));
    auto* view = dialog.findChild<QTreeView*>("treeView");
    view->header()->setSortIndicator(1, Qt::AscendingOrder); // as a click on "Größe"
    EXPECT_TRUE(Lists(&dialog, {"sub", "b.TXT", "a.txt"}));
    view->header()->setSortIndicator(1, Qt::DescendingOrder);
    EXPECT_TRUE(Lists(&dialog, {"sub", "a.txt", "b.TXT"}));

    // Sizes and times in German, whatever the process's locale.
    const QAbstractItemModel* model = view->model();
    // These rows depend on the descending order just waited for: the folder is row 0 and a.txt row
    // 1.
    const QModelIndex sub = model->index(0, 0, view->rootIndex());
    const QModelIndex a = model->index(1, 0, view->rootIndex());
    EXPECT_EQ(a.siblingAtColumn(1).data().toString(), "300 Bytes");
    // Folders show no size.
    EXPECT_EQ(sub.siblingAtColumn(1).data().toString(), "");
    // The files' times are those of the test run, so the form alone is checked: day, month and
    // four-digit year with dots, then hours and minutes.
    const QRegularExpression germanTime(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d$)");
    for (const QModelIndex& entry : {sub, a}) {
        const QString shown = entry.siblingAtColumn(3).data().toString();
        EXPECT_TRUE(germanTime.match(shown).hasMatch()) << shown.toStdString();
    }
}

TEST_F(FileDialogTest, EveryControlHasALetterOfItsOwn) {
    // Both modes are needed because each offers controls the other lacks.
    for (ChooserMode mode : {ChooserMode::Open, ChooserMode::Save}) {
        FileChooserRequest request;
        request.mode = mode;
        request.helpTopic = 24332;
        // 0 offers an option and -1 leaves it out: Open gets the two check boxes, Save the
        // line-end buttons.
        request.options =
            mode == ChooserMode::Open ? FileDialogOptions{0, 0, -1} : FileDialogOptions{-1, -1, 0};
        FileDialog dialog(nullptr, state, request);
        Show(dialog);
        QStringList letters;
        // The search is recursive, so the controls Qt puts into the dialog are checked together
        // with the program's own.
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            // Hidden controls do not count, since their letters do not respond and cannot clash.
            if (!w->isVisibleTo(&dialog)) continue;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                text = label->text();
                // A label's letter works only through its buddy.
                if (text.contains('&')) {
                    EXPECT_NE(label->buddy(), nullptr) << text.toStdString();
                }
            }
            if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
            // "Nur &lesen" gives Alt+L. A text without a marked letter gives an empty key, as does
            // a widget that is neither label nor button.
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (key.isEmpty()) continue;
            // Qt treats a letter used twice as ambiguous and does not click either control, it
            // just moves the focus between them.
            EXPECT_FALSE(letters.contains(key.toString())) << text.toStdString();
            letters << key.toString();
        }
        for (const char* letter :
             {"Alt+N", "Alt+I", "Alt+F", "Alt+V", "Alt+D", "Alt+O", "Alt+A", "Alt+H"})
            EXPECT_TRUE(letters.contains(letter)) << letter;
        // Alt+L belongs to the read-only box, Alt+U to the Unix line end.
        EXPECT_TRUE(letters.contains(mode == ChooserMode::Open ? "Alt+L" : "Alt+U"));
    }
    // A letter moves the focus to its control.
    FileDialog dialog(nullptr, state, FileChooserRequest{});
    Show(dialog);
    // Focus through a label's buddy moves at once, so no wait for a click animation is needed.
    QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(dialog.focusWidget(), Find<QComboBox>(&dialog, "fileTypes"));
    QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(dialog.focusWidget(), Find<QLineEdit>(&dialog, "fileName"));
}

TEST_F(FileDialogTest, HelpKeepsTheDialogOpenAndEscapeCancelsChangingNothing) {
    std::vector<std::pair<HelpSource, int>> requests;
    // The handler refers to the local list of requests, so it is removed again below before the
    // test ends.
    SetHelpHandler([&](HelpSource source, int topic) { requests.push_back({source, topic}); });
    // A known entry in the list makes any addition by the cancelled dialog show up.
    state.recentDirs.Remember("/usr");
    FileChooserRequest request;
    request.helpTopic = 24332;
    FileDialog dialog(nullptr, state, request);
    Show(dialog);
    // Enters another folder first, so that cancelling has something it could have changed.
    TypeName(&dialog, "sub");
    QTest::mouseClick(Find<QPushButton>(&dialog, "help"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(requests, (std::vector<std::pair<HelpSource, int>>{{HelpSource::FileDialog, 24332}}));
    SetHelpHandler({});
    QTest::keyClick(Find<QLineEdit>(&dialog, "fileName"), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.Result());
    // Browsing to sub must not move the process's own working directory.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder.root));
    EXPECT_EQ(state.recentDirs.Entries(), (std::vector<std::string>{"/usr"}));
}

TEST_F(FileDialogTest, PlacesHoldTheRecentFoldersAndTheChooserFollowsTheView) {
    // No such folder exists, so it must be left out of the places although it is remembered.
    state.recentDirs.Remember(folder.root + "/gone");
    state.recentDirs.Remember(folder.root + "/sub");
    FileDialog dialog(nullptr, state, FileChooserRequest{});
    Show(dialog);
    const QList<QUrl> places = dialog.sidebarUrls();
    EXPECT_TRUE(places.contains(QUrl::fromLocalFile(QDir::homePath())));
    EXPECT_TRUE(places.contains(QUrl::fromLocalFile(QString::fromStdString(folder.root + "/sub"))));
    EXPECT_FALSE(
        places.contains(QUrl::fromLocalFile(QString::fromStdString(folder.root + "/gone"))));

    // A folder entered in Qt's list is the chooser's folder too: a typed
    // name is taken from there.
    EXPECT_TRUE(Lists(&dialog, {"sub", "a.txt", "b.TXT"}));
    SelectShown(&dialog, "sub");
    QTest::keyClick(dialog.findChild<QTreeView*>("treeView"), Qt::Key_Return);
    EXPECT_EQ(dialog.Chooser().Directory(), folder.root + "/sub");
    EXPECT_TRUE(Lists(&dialog, {"e.txt"}));
    // The bare name resolves against the folder entered in the view, giving sub/e.txt below the
    // root.
    TypeName(&dialog, "e.txt");
    ASSERT_TRUE(dialog.Result());
    EXPECT_EQ(dialog.Result()->path, folder.root + "/sub/e.txt");
}

TEST_F(FileDialogTest, AFullPathPutIntoTheFieldIsTakenWhole) {
    // Put there while the focus is elsewhere (a drop, a helper): the file
    // it names in another folder is not swapped for a bare name.
    FileDialog dialog(nullptr, state, FileChooserRequest{});
    Show(dialog);
    dialog.findChild<QTreeView*>("treeView")->setFocus();
    auto* name = Find<QLineEdit>(&dialog, "fileName");
    name->setText(QString::fromStdString(folder.root + "/sub/e.txt"));
    // Lets pending events run, so that a late update of the field by the dialog would show in the
    // next check.
    QTest::qWait(50);
    EXPECT_EQ(name->text(), QString::fromStdString(folder.root + "/sub/e.txt"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(dialog.Result());
    EXPECT_EQ(dialog.Result()->path, folder.root + "/sub/e.txt");
}

TEST_F(FileDialogTest, SaveAsksOnceBeforeOverwritingAndReturnsTheLineEnd) {
    FileChooserRequest request;
    request.mode = ChooserMode::Save;
    request.titleId = 19;
    request.initialName = "brief.txt";
    // 0 stands for the DOS line end and 1 for Unix, as the buttons checked below and the returned
    // value show.
    request.options.lineEnd = 0;
    FileDialog dialog(nullptr, state, request);
    Show(dialog);
    EXPECT_EQ(Find<QLineEdit>(&dialog, "fileName")->text(), "brief.txt");
    EXPECT_TRUE(Find<QRadioButton>(&dialog, "lineEndDos")->isChecked());
    EXPECT_EQ(dialog.findChild<QCheckBox*>("openAsHex"), nullptr);
    Letter(&dialog, Qt::Key_U); // "&Unix"
    EXPECT_TRUE(Find<QRadioButton>(&dialog, "lineEndUnix")->isChecked());

    // The answers are used in order: No for the Return in TypeName, Yes for the click on "ok".
    boxes.Answer({MessageAnswer::No, MessageAnswer::Yes});
    TypeName(&dialog, "a.txt");
    EXPECT_TRUE(dialog.isVisible());
    // Return could reach both the field and the default button; a second question would use up the
    // Yes meant for the click.
    EXPECT_EQ(boxes.shown.size(), 1u); // one Return, one question
    EXPECT_EQ(boxes.Last().text, "a.txt ist bereits vorhanden.\nSoll die Datei ersetzt werden?");
    // After No the name is still in the field, so the click asks about a.txt again.
    QTest::mouseClick(Find<QPushButton>(&dialog, "ok"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(dialog.Result());
    EXPECT_EQ(dialog.Result()->path, folder.root + "/a.txt");
    EXPECT_EQ(dialog.Result()->options.lineEnd, 1);
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(FileDialogTest, NamesThatAreNoUtf8CanBeChosenFromTheList) {
    // "ärger.txt" in the ANSI and in the OEM set: Qt's model cannot list
    // them, and both would decode alike.
    const std::string ansiName = "\xE4rger.txt";
    // Neither name is valid UTF-8: E4 announces following bytes that "r" cannot be, and 84 may not
    // begin a character.
    const std::string oemName = "\x84rger.txt";
    std::ofstream(folder.root + "/" + ansiName) << "x";
    std::ofstream(folder.root + "/" + oemName) << "y";
    // Accepting closes the dialog, so each name gets a dialog of its own.
    for (const std::string& wanted : {oemName, ansiName}) {
        FileDialog dialog(nullptr, state, FileChooserRequest{});
        Show(dialog);
        EXPECT_TRUE(Lists(&dialog, {"sub", "a.txt", "b.TXT"}));
        auto* foreign = Find<QListWidget>(&dialog, "foreignNames");
        ASSERT_EQ(foreign->count(), 2);
        EXPECT_TRUE(foreign->isVisible());
        // The undecodable byte is written out as an escape, which keeps the two names distinct; 84
        // sorts before E4.
        EXPECT_EQ(foreign->item(0)->text(), "\\x84rger.txt");
        EXPECT_EQ(foreign->item(1)->text(), "\\xE4rger.txt");
        // Chosen by keyboard: the list's letter, an arrow, Return.
        QTest::keyClick(&dialog, Qt::Key_R, Qt::AltModifier);
        ASSERT_EQ(dialog.focusWidget(), foreign);
        foreign->setCurrentRow(wanted == oemName ? 0 : 1);
        EXPECT_EQ(Find<QLineEdit>(&dialog, "fileName")->text(), foreign->currentItem()->text());
        QTest::keyClick(foreign, Qt::Key_Return);
        ASSERT_TRUE(dialog.Result());
        // The field shows the escaped text, but the path must carry the raw byte, or the file
        // could not be opened.
        EXPECT_EQ(dialog.Result()->path, folder.root + "/" + wanted);
    }
    // A typed name is taken as typed.
    FileDialog dialog(nullptr, state, FileChooserRequest{});
    Show(dialog);
    std::ofstream(folder.root + "/\xC3\xA4rger.txt") << "z"; // "ärger.txt" in UTF-8
    auto* name = Find<QLineEdit>(&dialog, "fileName");
    name->setText(QString::fromUtf8("ärger.txt"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(dialog.Result());
    // Compared byte by byte: the typed "ä" must come back as C3 A4 and not be mistaken for one of
    // the two listed names.
    EXPECT_EQ(dialog.Result()->path, folder.root + "/\xC3\xA4rger.txt");
}

TEST_F(FileDialogTest, EditedFiltersFeedTheTypeList) {
    FileDialog dialog(nullptr, state, FileChooserRequest{});
    Show(dialog);
    // Registered before the key is pressed, because the filter dialog opens while Letter is still
    // waiting.
    WhenDialogOpens("filterDialog", [](QDialog* filters) {
        filters->findChild<QLineEdit*>("description")->setText("Quellen");
        filters->findChild<QLineEdit*>("pattern")->setText("*.c");
        QTest::mouseClick(filters->findChild<QPushButton*>("add"), Qt::LeftButton);
        QTest::mouseClick(filters->findChild<QPushButton*>("ok"), Qt::LeftButton);
    });
    Letter(&dialog, Qt::Key_D);
    auto* types = Find<QComboBox>(&dialog, "fileTypes");
    // The two filters of the fixture and the one just added.
    ASSERT_EQ(types->count(), 3);
    EXPECT_TRUE(state.filtersChanged);
    types->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal that stands for the user's choice is
    // sent by hand.
    Q_EMIT types->activated(0);
    // Compared with the state's first filter, so the test does not depend on where the new one was
    // inserted.
    EXPECT_EQ(Find<QLineEdit>(&dialog, "fileName")->text(),
              QString::fromStdString(state.filters[0].pattern));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FileDialogTest, PickersRunModallyAndReturnTheChoice) {
    // The pickers use the program's picker state.
    Pickers().filters = state.filters;
    // Queued before the picker is called, since that call blocks; the timer fires once the
    // picker's own event loop runs.
    QTimer::singleShot(0, [this] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QApplication::setActiveWindow(dialog);
        Letter(dialog, Qt::Key_L); // "Nur &lesen"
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

    // Started after the first picker has returned; any earlier, Escape would have gone to that
    // one.
    QTimer::singleShot(0,
                       [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    SaveFileOptions save;
    save.initialName = "*.*";
    // A cancelled picker returns an empty optional.
    EXPECT_FALSE(ChooseSaveFile(nullptr, save));
}

} // namespace
} // namespace tarquel
