/*
 * Opens a small dialog with the shared button row and clicks its buttons: help must report the
 * dialog's number to the installed handler and leave the dialog open, cancel must close it as
 * rejected. A dialog made with help number 0 must have no help button.
 */
#include "dialogs/qt/HelpDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tarquel {
namespace {

class ButtonBoxDialog : public HelpDialog {
public:
    ButtonBoxDialog(int captionId, int helpNumber) : HelpDialog(nullptr, captionId, helpNumber) {
        MakeButtonBox("OK", "Abbrechen");
    }
};

TEST(DialogBase, HelpButtonAsksForTheDialogsHelpAndLeavesItOpen) {
    std::vector<std::pair<HelpSource, int>> requests;
    // The handler writes to the local vector by reference, so the test puts an empty handler in
    // its place before the vector goes away.
    SetHelpHandler([&](HelpSource s, int n) { requests.push_back({s, n}); });
    ButtonBoxDialog dialog(29, 1038);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Tarquel: Programm starten"));
    dialog.show();
    QPushButton* help = dialog.findChild<QPushButton*>("help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), QString::fromUtf8("&Hilfe"));
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, HelpSource::Dialog);
    EXPECT_EQ(requests[0].second, 1038);
    // The handler gets the dialog's own number, 1038; turning it into topic 144 is a separate
    // lookup, which gives 0 for 1036.
    EXPECT_EQ(HelpTopicOfDialog(1038), 144);
    EXPECT_EQ(HelpTopicOfDialog(1036), 0);

    QTest::mouseClick(dialog.findChild<QPushButton*>("cancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    SetHelpHandler({});
}

TEST(DialogBase, NoHelpNumberMeansNoHelpButton) {
    ButtonBoxDialog dialog(17, 0);
    EXPECT_EQ(dialog.findChild<QPushButton*>("help"), nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Tarquel: Datei öffnen"));
}

} // namespace
} // namespace tarquel
