/*
 * Checks the dialogs' shared help handling and two letter shortcuts, using real widgets and
 * simulated mouse and key events. A help request runs from the button or F1 to the handler set by
 * SetHelpHandler, which records its source and number here. That handler is global and refers to a
 * local list, so each test that sets one clears it at the end. Key tests wait until the window is
 * active, since the focus widget is known only then.
 */
#include "dialogs/qt/ColourChooser.h"
#include "dialogs/qt/FontChooser.h"
#include "dialogs/qt/FormatDialog.h"
#include "dialogs/qt/HelpDialog.h"
#include "dialogs/qt/ProgramSettingsDialog.h"

#include <QApplication>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tarquel {
namespace {

class ButtonBoxDialog : public HelpDialog {
public:
    // Passes caption and help number on and adds just the button row, so the tests see the base
    // class's behaviour alone.
    ButtonBoxDialog(int captionId, int helpNumber) : HelpDialog(nullptr, captionId, helpNumber) {
        MakeButtonBox("OK", "Abbrechen");
    }
};

TEST(DialogBase, HelpButtonAsksForTheDialogsHelpAndLeavesItOpen) {
    std::vector<std::pair<HelpSource, int>> requests;
    SetHelpHandler([&](HelpSource s, int n) { requests.push_back({s, n}); });
    ButtonBoxDialog dialog(29, 1038);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Tarquel: Programm starten"));
    dialog.show();
    // Buttons are found by object name, which does not depend on the German labels.
    QPushButton* help = dialog.findChild<QPushButton*>("help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), QString::fromUtf8("&Hilfe"));
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, HelpSource::Dialog);
    EXPECT_EQ(requests[0].second, 1038);
    // The handler received the dialog number 1038 itself; turning it into topic 144 is a separate
    // step.
    EXPECT_EQ(HelpTopicOfDialog(1038), 144);
    EXPECT_EQ(HelpTopicOfDialog(1036), 0);

    QTest::mouseClick(dialog.findChild<QPushButton*>("cancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    SetHelpHandler({});
}

// F1 anywhere in a dialog asks for its help: the program's dialogs by their
// help number, the font and colour dialogs by their topic.
TEST(DialogBase, F1AsksForTheDialogsHelp) {
    std::vector<std::pair<HelpSource, int>> requests;
    SetHelpHandler([&](HelpSource s, int n) { requests.push_back({s, n}); });
    ButtonBoxDialog search(29, 1038);
    LimitedFontDialog font(nullptr, QFont("DejaVu Sans Mono", 10), 4, 48, false, QString());
    ColourDialog colour(nullptr, 29, 0);
    // The list type is spelled out because the three pointers have different types and none could
    // be deduced from them.
    for (QDialog* d : std::initializer_list<QDialog*>{&search, &font, &colour}) {
        d->show();
        QApplication::setActiveWindow(d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        // Without a focus widget the key goes to the dialog itself.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : d;
        QTest::keyClick(focus, Qt::Key_F1);
        EXPECT_TRUE(d->isVisible());
        d->hide();
    }
    // The order follows the loop. The font and colour dialogs report as FileDialog, with a topic
    // in place of a dialog number.
    EXPECT_EQ(requests, (std::vector<std::pair<HelpSource, int>>{{HelpSource::Dialog, 1038},
                                                                 {HelpSource::FileDialog, 161},
                                                                 {HelpSource::FileDialog, 165}}));
    SetHelpHandler({});
}

TEST(DialogBase, NoHelpNumberMeansNoHelpButton) {
    ButtonBoxDialog dialog(17, 0);
    EXPECT_EQ(dialog.findChild<QPushButton*>("help"), nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Tarquel: Datei öffnen"));
}

// The column count of "Formatieren" has no letter of its own: the letter of
// "&Anzahl Spalten" takes the keys into it, so that the number is typed over
// and one Return formats with it.
TEST(FormatDialogKeys, TheColumnsLetterLeadsIntoTheNumber) {
    FormatOptions options;
    // Starts on another choice than the column count, so that the 1 expected below can only come
    // from using the field.
    options.wrapBy = 3;
    options.wrapColumns = 72;
    FormatDialog dialog(nullptr, options);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* columns = dialog.findChild<QLineEdit*>("columns");
    ASSERT_NE(columns, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    // The focus may arrive a moment after the key, hence the wait of up to two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == columns; }, 2000));
    // Arriving by the letter must select the old 72; otherwise the typed digits would join it
    // instead of giving 60.
    QTest::keyClicks(columns, "60");
    QTest::keyClick(columns, Qt::Key_Return);
    // The cast reaches QDialog's own result code; Result with a capital letter returns the chosen
    // options.
    EXPECT_EQ(static_cast<QDialog&>(dialog).result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result().wrapBy, 1);
    EXPECT_EQ(dialog.Result().wrapColumns, 60);

    // Likewise "n&ach Spalten:" of the program settings.
    ProgramSettingsForm form;
    form.wrapColumnText = "72";
    ProgramSettingsDialog settings(nullptr, form);
    settings.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
    auto* wrapColumn = settings.findChild<QLineEdit*>("wrapColumn");
    ASSERT_NE(wrapColumn, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == wrapColumn; }, 2000));
    QTest::keyClicks(wrapColumn, "60");
    // Only the field is checked here: no Return is sent, so the settings dialog stays open.
    EXPECT_EQ(wrapColumn->text(), "60");
}

} // namespace
} // namespace tarquel
