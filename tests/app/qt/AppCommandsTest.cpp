// File groups, external programs, help and information driven through the
// frame as a user would: commands, dialogs, the help viewer, and what lands
// in the settings file.
#include "text/LineStore.h"

#include "app/qt/FrameUnderTest.h"
#include "app/qt/FrameWindow.h"
#include "app/qt/GroupDialog.h"
#include "app/qt/HelpService.h"
#include "app/qt/ProgramSetupDialog.h"
#include "base/CommandIds.h"
#include "dialogs/HelpRequest.h"
#include "fakes/RecordingStarter.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/TempFiles.h"
#include "fakes/WhenDialogOpens.h"
#include "frame/qt/DocumentWindow.h"
#include "help/qt/HelpViewer.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "text/qt/EditorWidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tarquel {
namespace {

// Looks w's descendants up by object name and type. A miss records a failure naming the child but
// does not stop the test, and null goes back to a caller that then dereferences it.
template <class T> T* Child(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Types text into edit as keys; letters the test keyboard lacks (umlauts)
// are pasted in.
void Type(QLineEdit* edit, const QString& text) {
    // Clearing first makes the text replace what the field held; key clicks alone would add to it.
    edit->clear();
    // One character of 128 or above sends the whole string through insert(): "Zählen" is inserted
    // because of its "ä", "Neu" goes in key by key. An empty text counts as ASCII and leaves the
    // field cleared.
    bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

// Returns the row texts from top to bottom, so one comparison checks content and order together.
QStringList Items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Fixture for the tests below. Each test gets its own directory, messages and starter; program
// starts are checked in starter.starts, so no real program has to run. The starter belongs to the
// fixture rather than to the frame, so it outlives RestartFrame().
class AppCommandsTest : public FrameUnderTest {
protected:
    RecordingStarter starter;

    void SetUp() override {
        // The variable is set before the base class sets up, so that it is in place for everything
        // started there. TearDown() goes the other way round and clears it last.
        qputenv("TARQUL_HELP_FILE", TQ_SOURCE_DIR "/resources/help/tarqul.tqh");
        FrameUnderTest::SetUp();
    }
    void TearDown() override {
        FrameUnderTest::TearDown();
        qunsetenv("TARQUL_HELP_FILE");
    }
    // Ends the session and begins another on the same directory, which shows what survives through
    // the settings file. Window and action pointers and references from All() taken before the
    // call are dangling afterwards. A failed close leaves this helper but not the calling test,
    // which then goes on with the old frame.
    void RestartFrame() {
        ASSERT_TRUE(frame->close());
        frame.reset();
        StartFrame();
    }
    // Writes the bytes under the test's directory and returns the full path, the form in which
    // titles, messages and program arguments are compared.
    std::string File(const std::string& name, const std::string& bytes) {
        std::string path = dir.path().toStdString() + "/" + name;
        test::WriteAll(path, bytes);
        return path;
    }
    // Reads the file from disk on every call. The tests call it after RestartFrame(), when the
    // closed frame has written its settings.
    std::string SettingsFile() const {
        return test::ReadAll(dir.path().toStdString() + "/config/tarqul/TARQUL.INI");
    }
    // Gives the live settings of the present frame. A test may change them directly, but menus
    // built from them need RefreshMenus() afterwards.
    tarquel::Settings& All() { return frame->CurrentSettings().All(); }
    // Lets pending events run before searching, and searches anew on each call, so callers need
    // not hold a pointer between commands. The result is null while the frame has no viewer.
    HelpViewer* Viewer() {
        QCoreApplication::processEvents();
        return frame->findChild<HelpViewer*>();
    }
};

TEST_F(AppCommandsTest, GroupDialogDeletesChoosesAndOpens) {
    GroupDialog define(nullptr, {"Projekt", "Briefe"}, GroupDialog::Mode::Define);
    define.show();
    EXPECT_EQ(define.windowTitle(), "Tarquel: Dateigruppe festlegen");
    auto* list = Child<QListWidget>(&define, "groups");
    auto* name = Child<QLineEdit>(&define, "name");
    auto* remove = Child<QPushButton>(&define, "delete");
    // In Define mode no group is chosen at first, so there is nothing to delete. Choosing a row
    // copies its name into the field and enables the button; deleting undoes both.
    EXPECT_FALSE(remove->isEnabled());
    list->setCurrentRow(1);
    EXPECT_EQ(name->text(), "Briefe");
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(Items(list), QStringList{"Projekt"});
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_FALSE(remove->isEnabled());
    Type(name, "Neu");
    QTest::mouseClick(Child<QPushButton>(&define, "ok"), Qt::LeftButton);
    EXPECT_EQ(define.result(), QDialog::Accepted);
    // The new name goes behind the remaining one, and Index() points at it: "Briefe" is gone, so
    // "Neu" has index 1.
    EXPECT_EQ(define.Names(), (std::vector<std::string>{"Projekt", "Neu"}));
    EXPECT_EQ(define.Index(), 1);

    // Refusing the replacement keeps the dialog open.
    GroupDialog again(nullptr, {"Projekt"}, GroupDialog::Mode::Define);
    again.show();
    // The answer is queued before the click because the question comes up while the click is being
    // handled. "PROJEKT" raises it although the group is called "Projekt": names are compared
    // without regard to case.
    messages.Answer({MessageAnswer::No});
    Type(Child<QLineEdit>(&again, "name"), "PROJEKT");
    QTest::mouseClick(Child<QPushButton>(&again, "ok"), Qt::LeftButton);
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(messages.Last().caption, "Tarquel: Dateigruppen");

    GroupDialog open(nullptr, {"Projekt", "Briefe"}, GroupDialog::Mode::Open);
    open.show();
    EXPECT_EQ(open.windowTitle(), "Tarquel: Dateigruppe öffnen");
    // Open mode has no name field. Child() would record a failure for the expected null, so
    // findChild is called directly.
    EXPECT_EQ(open.findChild<QLineEdit*>("name"), nullptr);
    EXPECT_EQ(Child<QLabel>(&open, "chosen")->text(), "Projekt"); // the first is chosen
    auto* openList = Child<QListWidget>(&open, "groups");
    openList->setCurrentRow(1);
    EXPECT_EQ(Child<QLabel>(&open, "chosen")->text(), "Briefe");
    // The signal is emitted by hand, which avoids depending on where the row is drawn. A double
    // click must both choose and accept.
    Q_EMIT openList->itemDoubleClicked(openList->item(1));
    EXPECT_EQ(open.result(), QDialog::Accepted);
    EXPECT_EQ(open.Index(), 1);
}

TEST_F(AppCommandsTest, AGroupIsDefinedSavedAndOpenedAgain) {
    std::string a = File("a.txt", "eins\n");
    std::string b = File("b b.txt", "zwei\n");
    // OpenDocument() returns 0 when no document was opened, so both files are known to be open
    // before the group is defined.
    ASSERT_NE(frame->Opener().OpenDocument(a, false, nullptr), 0);
    ASSERT_NE(frame->Opener().OpenDocument(b, false, nullptr), 0);
    frame->RunCommand(CmdNew); // untitled documents do not belong to groups
    // The handler is set up before the command runs, since the dialog has to be filled in and
    // closed by the time RunCommand() returns and the group is checked.
    WhenDialogOpens([](QDialog* d) {
        Type(d->findChild<QLineEdit*>("name"), "Beide");
        QTest::keyClick(d->findChild<QLineEdit*>("name"), Qt::Key_Return);
    });
    frame->RunCommand(CmdDefineFileGroup);
    ASSERT_EQ(All().fileGroups.size(), 1u);
    EXPECT_EQ(All().fileGroups[0], (FileGroup{"Beide", {a, b}}));

    RestartFrame();
    // The files get the keys FILEA and FILEB in the order they were opened, and the blank in "b
    // b.txt" is stored without quotes.
    EXPECT_NE(SettingsFile().find("[FileGroupA]\nNAME=Beide\nFILEA=" + a + "\nFILEB=" + b + "\n"),
              std::string::npos);
    ASSERT_EQ(All().fileGroups.size(), 1u);

    // A file that went is reported; the others still open.
    std::filesystem::remove(a);
    // Single-window mode is switched on beforehand to show that opening a group switches it off
    // again, as a group may need several windows.
    frame->RunCommand(CmdSingleWindow);
    messages.Answer({MessageAnswer::Ok});
    // Accepting at once is enough, because Open mode starts with the first group chosen.
    WhenDialogOpens([](QDialog* d) { d->accept(); });
    frame->RunCommand(CmdOpenFileGroup);
    ASSERT_EQ(frame->Windows().size(), 1u);
    EXPECT_EQ(frame->Windows()[0]->Title(), b);
    EXPECT_FALSE(frame->Opener().SingleWindow());
    // A position of 0 means the message begins with the missing file's path; what follows the
    // sentence is left open.
    EXPECT_EQ(messages.Last().text.find(a + "\nkann nicht geöffnet werden!"), 0u)
        << messages.Last().text;
}

TEST_F(AppCommandsTest, InstallDialogAddsOrdersAndLimitsThePrograms) {
    ProgramSetupDialog dialog(nullptr, {});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Tarquel: Anwendungen installieren");
    auto* list = Child<QListWidget>(&dialog, "programs");
    auto* menu = Child<QLineEdit>(&dialog, "menuText");
    auto* program = Child<QLineEdit>(&dialog, "program");
    auto* args = Child<QLineEdit>(&dialog, "arguments");
    auto* add = Child<QPushButton>(&dialog, "add");
    auto* replace = Child<QPushButton>(&dialog, "replace");
    // The list ends with a row holding just a tab, the place for a new entry. Its count is
    // therefore the number of programs plus one: nine programs give ten rows.
    EXPECT_EQ(Items(list), QStringList{"\t"});
    EXPECT_FALSE(replace->isEnabled());
    for (int n = 1; n <= 9; ++n) {
        Type(menu, QString("Prog %1").arg(n));
        Type(program, "/bin/true");
        QTest::mouseClick(add, Qt::LeftButton);
    }
    EXPECT_EQ(list->count(), 10);
    // The letters reach the fields and the buttons.
    QApplication::setActiveWindow(&dialog);
    QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(dialog.focusWidget(), args);
    // Rows count from 0, so row 8 is the ninth program, "Prog 9", and not the empty row below it.
    list->setCurrentRow(8);
    QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier); // "&Löschen"
    // A button reached by its letter clicks a moment later, so the count is waited for instead of
    // being read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->count() == 9; }));
    EXPECT_TRUE(add->isEnabled());
    Type(menu, "Prog 9");
    Type(program, "/bin/true");
    QTest::keyClick(&dialog, Qt::Key_Z, Qt::AltModifier); // "Hin&zufügen"
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->count() == 10; }));
    // Nine programs are the limit: with "Prog 9" back in the list the button is disabled again.
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(add->isEnabled());

    // A duplicate in another case beeps and adds nothing.
    list->setCurrentRow(0);
    EXPECT_EQ(menu->text(), "Prog 1");
    // Deleting "Prog 1" leaves eight programs and nine rows. This makes room, so that the refusal
    // below comes from the duplicate and not from the limit.
    QTest::mouseClick(Child<QPushButton>(&dialog, "delete"), Qt::LeftButton);
    EXPECT_TRUE(add->isEnabled());
    Type(menu, "PROG 2");
    QTest::mouseClick(add, Qt::LeftButton);
    // The counter runs from the start of the test, so 1 also shows that none of the earlier steps
    // beeped.
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(list->count(), 9);

    // Replacing keeps the entry's place; moving changes it.
    list->setCurrentRow(1);
    Type(menu, "Drei");
    Type(args, "-n %1");
    Child<QCheckBox>(&dialog, "ask")->setChecked(true);
    QTest::mouseClick(replace, Qt::LeftButton);
    EXPECT_EQ(list->item(1)->text(), "Drei");
    QTest::mouseClick(Child<QPushButton>(&dialog, "up"), Qt::LeftButton);
    EXPECT_EQ(list->item(0)->text(), "Drei");
    EXPECT_EQ(dialog.Editor().Programs()[0],
              (ExternalProgram{"Drei", "/bin/true", "-n %1", "", true}));
    EXPECT_TRUE(dialog.Editor().Changed());
}

TEST_F(AppCommandsTest, InstallDialogEmptiesTheFieldsForANewEntryAndSaysWhyASemicolonIsRefused) {
    ProgramSetupDialog dialog(nullptr, {});
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* menu = Child<QLineEdit>(&dialog, "menuText");
    auto* program = Child<QLineEdit>(&dialog, "program");
    auto* directory = Child<QLineEdit>(&dialog, "directory");
    auto* ask = Child<QCheckBox>(&dialog, "ask");
    auto* list = Child<QListWidget>(&dialog, "programs");
    // "Hin&zufügen" by its letter; the button clicks after its press animation.
    auto add = [&] {
        const int before = list->count();
        QTest::keyClick(&dialog, Qt::Key_Z, Qt::AltModifier);
        // Reports whether a row was added. A refused entry takes the full 500 ms, since the
        // absence of a new row can be told only by waiting.
        return QTest::qWaitFor([&] { return list->count() > before; }, 500);
    };
    Type(menu, "Fragen");
    Type(program, "/bin/frage");
    Type(Child<QLineEdit>(&dialog, "arguments"), "%1");
    ask->setChecked(true);
    ASSERT_TRUE(add());
    // The next entry starts from empty fields, the box unticked.
    EXPECT_EQ(menu->text(), "");
    EXPECT_EQ(program->text(), "");
    EXPECT_FALSE(ask->isChecked());
    Type(menu, "Zeigen");
    Type(program, "/bin/zeige");
    ASSERT_TRUE(add());
    ASSERT_EQ(dialog.Editor().Programs().size(), 2u);
    EXPECT_TRUE(dialog.Editor().Programs()[0].askArguments);
    // The empty arguments and the false at the end show that "%1" and the ticked box of "Fragen"
    // did not carry over into the second entry.
    EXPECT_EQ(dialog.Editor().Programs()[1],
              (ExternalProgram{"Zeigen", "/bin/zeige", "", "", false}));

    // A ";" where the settings file separates the fields: a message says
    // why, nothing is added, and the field holding it has the focus.
    Type(menu, "Neu");
    Type(program, "/bin/neu");
    Type(directory, "/tmp/a;b");
    EXPECT_FALSE(add());
    EXPECT_EQ(dialog.Editor().Programs().size(), 2u);
    EXPECT_EQ(messages.Last().caption, "Tarquel: Anwendungen installieren");
    EXPECT_NE(messages.Last().text.find("kein \";\" enthalten"), std::string::npos);
    EXPECT_EQ(dialog.focusWidget(), directory);
    EXPECT_EQ(directory->text(), "/tmp/a;b");
}

TEST_F(AppCommandsTest, InstalledProgramsAppearInTheMenuAndAreSaved) {
    WhenDialogOpens([](QDialog* d) {
        Type(d->findChild<QLineEdit*>("menuText"), "Zählen");
        Type(d->findChild<QLineEdit*>("program"), "/usr/bin/wc");
        // The arguments hold both characters that are special in the settings file, the separator
        // ";" and the escape "|", to test the way out and back.
        Type(d->findChild<QLineEdit*>("arguments"), "-l \"%1\";x|y");
        QTest::mouseClick(d->findChild<QPushButton*>("add"), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton*>("ok"), Qt::LeftButton);
    });
    frame->RunCommand(CmdInstallProgram);
    QAction* item = frame->MenuAction(CmdProgramFirst);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&1 Zählen");
    RestartFrame();
    // Within a field ";" is written as "|;" and "|" as "||", so ";x|y" becomes "|;x||y". The plain
    // ";;0" at the end is the empty directory followed by the unticked box.
    EXPECT_NE(SettingsFile().find("[Progs]\nPRG1=Zählen;/usr/bin/wc;-l \"%1\"|;x||y;;0\n"),
              std::string::npos)
        << SettingsFile();
    ASSERT_EQ(All().externalPrograms.size(), 1u);
    EXPECT_EQ(All().externalPrograms[0].arguments, "-l \"%1\";x|y");
    ASSERT_NE(frame->MenuAction(CmdProgramFirst), nullptr);
}

TEST_F(AppCommandsTest, AProgramStartsOnTheActiveFileAfterTheSaveQuestion) {
    // The fields are menu text, program, arguments, directory and whether to ask for the
    // arguments. The list is set behind the frame's back, hence the RefreshMenus() below.
    All().externalPrograms = {{"Zeigen", "/usr/bin/prog", "/p %1", "/tmp", false},
                              {"Fragen", "/usr/bin/frage", "%1 -v", "", true}};
    frame->RefreshMenus();
    // The name contains a blank, a semicolon and shell syntax, so the checks below would notice if
    // the path were split or expanded.
    std::string doc = File("mit blank; und $(x).txt", "alt\n");
    ASSERT_NE(frame->Opener().OpenDocument(doc, false, nullptr), 0);
    DocumentWindow* w = frame->Windows()[0];
    w->Editor()->setFocus();
    // The caret is at the start of the new window, so the text becomes "neu alt" while the disk
    // still holds "alt".
    QTest::keyClicks(w->Editor(), "neu ");
    ASSERT_TRUE(w->IsModified());

    // "Abbrechen" stops; "Nein" starts on the file as it is on disk.
    messages.Answer({MessageAnswer::Cancel, MessageAnswer::No});
    frame->RunCommand(CmdProgramFirst);
    EXPECT_TRUE(starter.starts.empty());
    EXPECT_EQ(messages.Last().caption, "Tarquel: Programm starten");
    EXPECT_NE(messages.Last().text.find("mit blank; und $(x).txt"), std::string::npos);
    frame->RunCommand(CmdProgramFirst);
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, "/usr/bin/prog");
    // The argument line is split before the path is put in: "/p %1" gives two arguments, and the
    // blanks in the path do not make more.
    EXPECT_EQ(starter.starts[0].arguments, (std::vector<std::string>{"/p", doc}));
    EXPECT_EQ(starter.starts[0].directory, "/tmp");
    EXPECT_EQ(test::ReadAll(doc), "alt\n");

    // "Ja" saves first; the argument dialog edits this start only.
    messages.Answer({MessageAnswer::Yes});
    WhenDialogOpens([](QDialog* d) {
        EXPECT_EQ(d->findChild<QLabel*>("program")->text(), "/usr/bin/frage");
        auto* edit = d->findChild<QLineEdit*>("arguments");
        EXPECT_EQ(edit->text(), "%1 -v");
        Type(edit, "-q %1");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    frame->RunCommand(CmdProgramFirst + 1);
    ASSERT_EQ(starter.starts.size(), 2u);
    EXPECT_EQ(starter.starts[1].arguments, (std::vector<std::string>{"-q", doc}));
    // Checks the beginning of the file only, which leaves the line end of the saved text open.
    EXPECT_EQ(test::ReadAll(doc).rfind("neu alt", 0), 0u);
    EXPECT_EQ(All().externalPrograms[1].arguments, "%1 -v");

    // An untitled document leaves "%1" as it is; a failed start is reported.
    frame->RunCommand(CmdNew);
    starter.failReason = "Die Programmdatei ist nicht vorhanden.";
    messages.Answer({MessageAnswer::Ok});
    frame->RunCommand(CmdProgramFirst);
    // The starter records the attempt even when it is told to fail, so the count rises to 3.
    ASSERT_EQ(starter.starts.size(), 3u);
    EXPECT_EQ(starter.starts[2].arguments, (std::vector<std::string>{"/p", "%1"}));
    EXPECT_EQ(messages.Last().text, "/usr/bin/prog\nkann nicht gestartet werden!\n\nDie "
                                    "Programmdatei ist nicht vorhanden.");
    frame->RunCommand(CmdProgramFirst + 5); // no such entry: nothing
    EXPECT_EQ(starter.starts.size(), 3u);
}

TEST_F(AppCommandsTest, HelpCommandsHelpModeAndDialogHelpOpenTheirTopics) {
    frame->RunCommand(CmdHelpContents);
    HelpViewer* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->CurrentTopic(), "192");
    for (int command : {CmdHelpTips, CmdHelpUpdates, CmdHelpSpecial, CmdHelpUsing}) {
        frame->RunCommand(command);
        // For these commands the topic's name is the command number written as text.
        EXPECT_EQ(Viewer()->CurrentTopic(), std::to_string(command));
    }

    // Help mode: the command shows its topic and does not run.
    frame->EnterHelpMode();
    frame->RunCommand(CmdNew);
    EXPECT_TRUE(frame->Windows().empty());
    EXPECT_EQ(Viewer()->CurrentTopic(), "24331");
    // Help mode ends with the command it explained, so it is entered again before each one.
    EXPECT_FALSE(frame->HelpMode());
    frame->EnterHelpMode();
    frame->RunCommand(CmdArrangeIcons);
    EXPECT_EQ(Viewer()->CurrentTopic(), "24336");
    frame->EnterHelpMode();
    frame->RunCommand(CmdRecentFirst); // no topic: nothing
    EXPECT_EQ(Viewer()->CurrentTopic(), "24336");

    // F1 on a highlighted (even grayed) menu item.
    ASSERT_NE(frame->Opener().OpenDocument(File("h.txt", "x\n"), false, nullptr), 0);
    QAction* redo = frame->MenuAction(CmdRedo);
    ASSERT_NE(redo, nullptr);
    // The action's parent is the menu it sits in; that menu is opened here as a popup of its own.
    auto* edit = qobject_cast<QMenu*>(redo->parent());
    ASSERT_NE(edit, nullptr);
    edit->popup(frame->mapToGlobal(QPoint(20, 20)));
    // The menu must be on screen before the mouse is moved to the item, as F1 acts on the
    // highlighted one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    EXPECT_FALSE(redo->isEnabled());
    QTest::mouseMove(edit, edit->actionGeometry(redo).center());
    QTest::keyClick(edit, Qt::Key_F1);
    QTest::qWait(20);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(Viewer()->CurrentTopic(), "129");

    // The "&Hilfe" button of a dialog, also while that dialog is modal.
    RequestHelp(HelpSource::Dialog, 1046);
    EXPECT_EQ(Viewer()->CurrentTopic(), "2144");
    // The topic is copied out while the dialog is open, because its widgets may be gone once
    // RunCommand() returns. If no visible viewer is found, the string stays empty and the
    // comparison below fails.
    std::string dialogTopic;
    WhenDialogOpens([&dialogTopic](QDialog* d) {
        QTest::mouseClick(d->findChild<QPushButton*>("help"), Qt::LeftButton);
        // The search starts at the dialog, so a viewer that is not among the dialog's own children
        // does not count.
        auto* own = d->findChild<HelpViewer*>();
        if (own && own->isVisible()) dialogTopic = own->CurrentTopic();
        d->reject();
    });
    frame->RunCommand(CmdInstallProgram);
    EXPECT_EQ(dialogTopic, "177");
    EXPECT_EQ(messages.unexpected, 0);
}

TEST_F(AppCommandsTest, KeywordHelpLooksTheWordUpInTheAdditionalFile) {
    // Without an additional file: the contents of the program's help.
    frame->RunCommand(CmdHelpKeyword);
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->CurrentTopic(), "192");

    // The file has a single keyword, "Zeile", under its second topic. The word at the caret will
    // be the longer "Zeilenende", so the field is filled while the list stays empty.
    std::string extra = File("eigen.tqh", "@titel Eigene\n= 1 Anfang\n= 2 Zeilen\n"
                                          "@stichwort Zeile\nText.\n");
    All().extraHelpFile = extra;
    std::string text = File("k.txt", "Zeilenende hier\n");
    ASSERT_NE(frame->Opener().OpenDocument(text, false, nullptr), 0);
    frame->RunCommand(CmdHelpKeyword);
    EXPECT_EQ(Viewer()->Collection()->Title(), "Eigene");
    EXPECT_EQ(Viewer()->KeywordField()->text(), "Zeilenende");
    EXPECT_EQ(Viewer()->KeywordList()->count(), 0); // nothing starts with the whole word

    // A hex window beeps.
    ASSERT_NE(frame->Opener().OpenDocument(File("k.bin", "\x01\x02"), true, nullptr), 0);
    // Beeps add up over the test, so the check is made against the count taken just before the
    // command.
    int beeps = messages.beeps;
    frame->RunCommand(CmdHelpKeyword);
    EXPECT_EQ(messages.beeps, beeps + 1);
}

TEST_F(AppCommandsTest, InfoShowsTheCompiledInVersion) {
    QString version, caption;
    std::vector<QSize> pictures;
    WhenDialogOpens([&](QDialog* d) {
        caption = d->windowTitle();
        version = d->findChild<QLabel*>("version")->text();
        for (const char* name : {"picture600", "picture599"}) {
            auto* picture = d->findChild<QLabel*>(name);
            // Visibility can be tested only while the dialog is shown, so it is done in the
            // handler. A missing or hidden picture yields an invalid QSize, which cannot equal
            // either expected size.
            pictures.push_back(picture && picture->isVisible() ? picture->pixmap().size()
                                                               : QSize());
        }
        d->accept();
    });
    frame->RunCommand(CmdAbout);
    EXPECT_EQ(caption, "Tarquel: Info ...");
    EXPECT_EQ(version, "Version 1.0.0");
    EXPECT_EQ(pictures, (std::vector<QSize>{QSize(260, 44), QSize(96, 72)}));
}

} // namespace
} // namespace tarquel
