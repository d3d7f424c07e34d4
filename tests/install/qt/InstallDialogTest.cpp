/*
 * Works the install dialog with key events against a sample distribution in a home folder of its
 * own, then checks the files on disk, the recorded messages and the dialog's result. The fixture
 * gives each test a fresh sample. The dialog tests first put the scripted messages in scope, then
 * build an Installation from the sample's environment and the dialog on top of it. Real message
 * boxes bypass the script and are closed by a timer set beforehand. The last test stands apart and
 * checks the percent bar's label.
 */
#include "install/qt/InstallDialog.h"
#include "install/InstallStrings.h"
#include "install/Installation.h"
#include "install/qt/CopyProgressDialog.h"

#include "fakes/ScriptedMessages.h"
#include "fakes/TempFiles.h"
#include "grep/qt/PercentBarWidget.h"
#include "install/SampleDistribution.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace tarquel {
namespace {

namespace fsys = std::filesystem;

// home is a reference into sample, so sample must be declared first: members are set up in the
// order of their declaration.
struct InstallDialogTest : ::testing::Test {
    test::SampleDistribution sample{"Development"};
    std::string& home = sample.home;
    // This subfolder is what the folder list later offers as "[alt]" below "[..]".
    void SetUp() override { fsys::create_directories(home + "/projekte/alt"); }
    InstallEnvironment Env() const { return sample.Env(); }
};

// Presses the first button of the next modal box as soon as it is open.
void AnswerNextBox() {
    // The timer fires when events are next processed, which may be before the box is open; then it
    // sets itself again. The retry has no limit, so call this only before a step that does open a
    // box.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->buttons().front()->click();
        } else {
            AnswerNextBox();
        }
    });
}

TEST_F(InstallDialogTest, UserInstallsIntoAnExistingGroupByKeys) {
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    Installation installation(Env());
    InstallDialog dialog(installation, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Without an active window focusWidget() is null, and the keys sent to it below would have no
    // receiver.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.TargetField()->text().toStdString(), home + "/.local/opt/tarqul");

    // The folder list shows the nearest existing folder; Enter goes into one.
    std::string target = home + "/projekte/neu";
    dialog.TargetField()->setText(QString::fromStdString(home + "/projekte"));
    dialog.ListFolders();
    QListWidget* list = dialog.FolderList();
    ASSERT_EQ(list->count(), 2); // "[..]" and "[alt]"
    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(dialog.TargetField()->text().toStdString(), home + "/projekte/alt");
    EXPECT_TRUE(dialog.isVisible()); // Enter never leaves the dialog

    dialog.TargetField()->setText(QString::fromStdString(target));
    // A button's letter clicks it after its short press animation.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V,
                    Qt::AltModifier); // "in &vorhandene Gruppe einfügen"
    auto* existing = dialog.findChild<QRadioButton*>("existingGroup");
    EXPECT_TRUE(QTest::qWaitFor([&] { return existing->isChecked(); }, 2000));
    bool sawProgress = false;
    // The progress dialog is looked at from inside the signal, while the copy is under way. If the
    // signal never comes, sawProgress stays false and the check below fails.
    QObject::connect(&dialog, &InstallDialog::CopyStarted, [&] {
        sawProgress = dialog.RunningCopy() && dialog.RunningCopy()->isVisible();
    });
    // Set before the key is sent, so that the box meets its answer while qWaitFor is still
    // processing events.
    AnswerNextBox();                                                          // the ready box
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier); // "&Installieren !"
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; }, 5000));

    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The ready box was a real QMessageBox, so the scripted messages saw nothing.
    EXPECT_EQ(messages.shown.size(), 0u);
    EXPECT_EQ(test::ReadAll(target + "/tarqul"), sample.contents[sample.dist + "/tarqul"]);
    std::string entry = test::ReadAll(home + "/.local/share/applications/tarqul.desktop");
    EXPECT_NE(entry.find("Categories=Development;TextEditor;"), std::string::npos) << entry;
    // read_symlink gives the path stored in the link, so the link itself must hold the full target
    // path.
    EXPECT_EQ(fsys::read_symlink(home + "/.local/bin/tarqul"), target + "/tarqul");
    EXPECT_GT(fsys::file_size(home + "/.local/share/icons/hicolor/256x256/apps/tarqul.png"), 100u);
    EXPECT_TRUE(fsys::exists(target + "/tarqul-install.list"));

    // "&Deinstallieren" for the folder in the field, after "Ja".
    InstallDialog again(installation, nullptr);
    again.show();
    QApplication::setActiveWindow(&again);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    again.TargetField()->setText(QString::fromStdString(target));
    // Yes answers the question and Ok the message after it, so the wait below counts two messages.
    messages.Answer({MessageAnswer::Yes, MessageAnswer::Ok});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return messages.shown.size() == 2; }, 2000));
    EXPECT_FALSE(fsys::exists(target));
    EXPECT_FALSE(fsys::exists(home + "/.local/share/applications/tarqul.desktop"));
    // symlink_status does not follow the link. A plain exists() would also be false for a link
    // left behind, because its target is already gone.
    EXPECT_FALSE(fsys::exists(fsys::symlink_status(home + "/.local/bin/tarqul")));
}

TEST_F(InstallDialogTest, WithoutMenuFileTheEntryStillGoesIntoAGroup) {
    fsys::remove_all(sample.root / "xdg/menus");
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    Installation installation(Env());
    InstallDialog dialog(installation, nullptr);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("existingGroup")->isChecked());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("existingGroup")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QRadioButton*>("newGroup")->isEnabled());
    auto* groups = dialog.findChild<QComboBox*>("groups");
    ASSERT_NE(groups, nullptr);
    // findText gives -1 for a missing entry: the list must show the German group name and not the
    // raw category "Utility".
    EXPECT_NE(groups->findText(QString::fromUtf8("Zubehör")), -1);
    EXPECT_EQ(groups->findText("Utility"), -1);
    EXPECT_EQ(groups->currentText(), QString::fromUtf8("Zubehör"));
    // Pending events must run before the messages are counted; the dialog itself is never shown
    // here.
    QApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("keine Menüdatei"), std::string::npos);
}

TEST_F(InstallDialogTest, AbortInTheProgressDialogReturnsToTheDialog) {
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    Installation installation(Env());
    InstallDialog dialog(installation, nullptr);
    dialog.show();
    // Escape is sent from within Install(), as soon as the copy starts. Install() is called
    // directly, so the checks after it need no waiting.
    QObject::connect(&dialog, &InstallDialog::CopyStarted,
                     [&] { QTest::keyClick(dialog.RunningCopy(), Qt::Key_Escape); });
    dialog.Install();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Die Installation wurde abgebrochen !");
    EXPECT_FALSE(fsys::exists(home + "/.local/opt/tarqul/tarqul"));
}

TEST(PercentBarWidget, ShowsTheClampedNumber) {
    PercentBarWidget bar(nullptr, Qt::red, true);
    // 150 lies above the range and is shown as 100.
    bar.SetPercent(150);
    EXPECT_EQ(bar.LabelText(), "100 %");
    bar.ResetPercent();
    EXPECT_EQ(bar.LabelText(), "0 %");
}

} // namespace
} // namespace tarquel
