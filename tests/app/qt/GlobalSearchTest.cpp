// The global search driven as a user would: the dialog by its keys, the
// progress window's "Abbruch", the result window and opening its hits.
#include "text/LineStore.h"

#include "app/MenuBarBuilder.h"
#include "app/qt/FrameUnderTest.h"
#include "app/qt/FrameWindow.h"
#include "base/CommandIds.h"
#include "base/WindowKind.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/WhenDialogOpens.h"
#include "frame/qt/DocumentWindow.h"
#include "grep/GrepMonitor.h"
#include "grep/GrepWindow.h"
#include "grep/qt/GrepDialog.h"
#include "grep/qt/GrepProgressDialog.h"
#include "grep/qt/PercentBarWidget.h"
#include "settings/SettingsStore.h"
#include "text/TextView.h"
#include "text/qt/EditorWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace tarquel {
namespace {

void WriteFile(const QString& path, const std::string& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// Types text into widget a character at a time, as a keyboard with those
// letters (or an input method) would.
void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Runs fill on the global search dialog as soon as it is open, within the
// running test.
void WhenGrepDialogOpens(std::function<void(GrepDialog*)> fill) {
    WhenDialogOpensThat(
        [](const QDialog* dialog) { return qobject_cast<const GrepDialog*>(dialog) != nullptr; },
        [fill](QDialog* dialog) {
            QApplication::setActiveWindow(dialog); // the letters reach the active window
            fill(qobject_cast<GrepDialog*>(dialog));
        });
}

class GlobalSearchTest : public FrameUnderTest {
protected:
    void SetUp() override {
        QDir(dir.path()).mkpath("tree/sub");
        WriteFile(dir.path() + "/tree/a.txt", "Hallo\r\nder Kuckuck ruft\r\n");
        WriteFile(dir.path() + "/tree/sub/b.txt", "noch ein Kuckuck\r\n");
        FrameUnderTest::SetUp();
    }
    // Types the text, adds the tree folder, ticks subdirectories by their
    // letters and starts.
    void FillAndStart(GrepDialog* dialog, const char* text) {
        dialog->TextField()->setFocus();
        TypeText(dialog->TextField()->lineEdit(), QString::fromUtf8(text));
        dialog->SelectFolder(dir.path() + "/tree");
        QTest::keyClick(dialog, Qt::Key_Z, Qt::AltModifier); // "Hin&zufügen"
        QTest::keyClick(dialog, Qt::Key_U, Qt::AltModifier); // "&Unterverzeichnisse"
        QTest::qWait(300);                                   // the buttons' press animation
        QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier); // "Textsuche &starten !"
    }
    // Moves the active result window's caret down to the line that reads
    // text and presses Enter: the window that opens (null: no such line).
    DocumentWindow* OpenResultLine(const GrepWindow& result, const std::string& text) {
        int32_t hitLine = -1;
        for (int32_t n = 0; n < result.LineCount(); ++n)
            if (result.LineText(n) == text) hitLine = n;
        if (hitLine < 0) return nullptr;
        auto* widget = frame->ActiveWindow()->Editor();
        for (int32_t n = 0; n < hitLine; ++n) QTest::keyClick(widget, Qt::Key_Down);
        QTest::keyClick(widget, Qt::Key_Return);
        return frame->ActiveWindow();
    }
    GrepWindow* ResultWindow() const {
        for (DocumentWindow* w : frame->Windows()) {
            if (auto* grep = dynamic_cast<GrepWindow*>(w->Core())) return grep;
        }
        return nullptr;
    }
};

TEST_F(GlobalSearchTest, SearchByKeysAndOpenAHitWithEnter) {
    WhenGrepDialogOpens([this](GrepDialog* d) { FillAndStart(d, "Kuckuck"); });
    frame->RunCommand(CmdGrep);
    GrepWindow* result = ResultWindow();
    ASSERT_NE(result, nullptr) << messages.Last().text;
    EXPECT_EQ(result->FileCount(), 2);
    EXPECT_EQ(result->HitCount(), 2);
    EXPECT_EQ(result->GetTitle(), "Grep: \"Kuckuck\"");
    ASSERT_EQ(result->LineCount(), 4);
    EXPECT_TRUE(result->ListMode());

    // The hit line of a.txt, then Enter: the file opens at that line.
    DocumentWindow* opened = OpenResultLine(*result, "     2: der Kuckuck ruft");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Kind(), KindText);
    EXPECT_EQ(opened->View()->CaretLine(), 1);
    EXPECT_NE(opened->View()->GetTitle().find("a.txt"), std::string::npos);

    // The settings keep the search for the next time.
    const GrepSettings& kept = frame->CurrentSettings().All().grepSettings;
    EXPECT_EQ(kept.textHistory.front(), "Kuckuck");
    EXPECT_TRUE(kept.subdirectories);
    EXPECT_EQ(kept.searchDirectories,
              std::vector<std::string>{(dir.path() + "/tree").toStdString()});
}

// The menus follow the result window's mode: in list mode a hit can be
// opened and its program started, in edit mode text can be marked.
TEST_F(GlobalSearchTest, MenusFollowTheResultWindowsMode) {
    WhenGrepDialogOpens([this](GrepDialog* d) { FillAndStart(d, "Kuckuck"); });
    frame->RunCommand(CmdGrep);
    ASSERT_NE(ResultWindow(), nullptr) << messages.Last().text;
    for (bool listMode : {true, false}) {
        SCOPED_TRACE(listMode);
        MenuContext context = frame->CurrentMenuContext();
        EXPECT_EQ(context.active.listMode, listMode);
        MenuItem bar = BuildMenuBar(context);
        ApplyMenuStates(bar, context);
        MenuItem popup = BuildContextMenu(context);
        for (const MenuItem* menu : std::vector<const MenuItem*>{&bar, &popup}) {
            ASSERT_NE(menu->Find(CmdOpenHit), nullptr);
            EXPECT_EQ(menu->Find(CmdOpenHit)->enabled, listMode);
            EXPECT_EQ(menu->Find(CmdStartAssociated)->enabled, listMode);
            EXPECT_EQ(menu->Find(CmdEditMode)->checked, !listMode);
        }
        EXPECT_EQ(bar.Find(CmdSelectAll)->enabled, !listMode);
        frame->RunCommand(CmdEditMode); // "&Editier-Modus", Einfg
    }
    EXPECT_TRUE(ResultWindow()->ListMode());
}

TEST_F(GlobalSearchTest, NothingFoundAndNoDirectory) {
    WhenGrepDialogOpens([this](GrepDialog* d) { FillAndStart(d, "fehlt"); });
    frame->RunCommand(CmdGrep);
    EXPECT_EQ(ResultWindow(), nullptr);
    EXPECT_EQ(messages.Last().text, "Textelement in den spezifizierten\nDateien nicht gefunden!");

    WhenGrepDialogOpens([](GrepDialog* d) {
        // The last search's folder is listed again; without it the start
        // is refused and the dialog stays.
        EXPECT_EQ(d->DirectoryList()->count(), 1);
        QTest::keyClick(d, Qt::Key_A, Qt::AltModifier); // "&Alle entfernen"
        QTest::qWait(300);
        EXPECT_EQ(d->DirectoryList()->count(), 0);
        d->Start();
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    frame->RunCommand(CmdGrep);
    EXPECT_EQ(messages.Last().text, "Keine Such-Verzeichnisse\nausgewählt!");
}

// The tree opens at the folder used last, opened down to it; "Hinzufügen"
// needs a selected folder; the folder shown is kept also on "Abbrechen".
TEST_F(GlobalSearchTest, TheTreeOpensAtTheLastFolder) {
    GrepSettings& settings = frame->CurrentSettings().All().grepSettings;
    const QString sub = dir.path() + "/tree/sub";
    settings.lastDirectory = sub.toStdString();
    std::vector<std::string> sessionTexts;
    GrepDialog dialog(frame.get(), settings, sessionTexts);
    dialog.show();
    QTreeView* tree = dialog.Tree();
    auto* model = static_cast<QFileSystemModel*>(tree->model());
    EXPECT_EQ(model->filePath(tree->currentIndex()), sub);
    EXPECT_TRUE(tree->isExpanded(model->index(dir.path() + "/tree")));
    auto* add = dialog.findChild<QPushButton*>("add");
    EXPECT_TRUE(add->isEnabled());
    tree->clearSelection();
    EXPECT_FALSE(add->isEnabled());
    dialog.SelectFolder(dir.path() + "/tree");
    EXPECT_TRUE(add->isEnabled());
    dialog.reject();
    EXPECT_EQ(settings.lastDirectory, (dir.path() + "/tree").toStdString());
}

// A UTF-8 file is searched by the UTF-8 form of the typed text, also one
// with characters the ANSI set lacks, and its hit opens in a UTF-8 window.
TEST_F(GlobalSearchTest, Utf8FilesByUmlautsAndJapanese) {
    WriteFile(dir.path() + "/tree/u.txt", "Die Gr\xC3\x96\xC3\x9F"
                                          "E\r\n\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n");
    WhenGrepDialogOpens([this](GrepDialog* d) { FillAndStart(d, "größe"); });
    frame->RunCommand(CmdGrep);
    GrepWindow* result = ResultWindow();
    ASSERT_NE(result, nullptr) << messages.Last().text;
    EXPECT_EQ(result->HitCount(), 1);
    EXPECT_EQ(result->GetTitle(), "Grep: \"größe\"");
    DocumentWindow* opened = OpenResultLine(*result, "     1: Die Gr\xD6\xDF"
                                                     "E");
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened->View()->GetTitle().find("u.txt"), std::string::npos);
    EXPECT_TRUE(opened->Core()->Utf8Mode());
    EXPECT_EQ(opened->View()->CaretLine(), 0);

    WhenGrepDialogOpens([this](GrepDialog* d) {
        d->TextField()->lineEdit()->clear();
        TypeText(d->TextField()->lineEdit(), QString::fromUtf8("日本"));
        QTest::qWait(100);
        QTest::keyClick(d, Qt::Key_S, Qt::AltModifier);
    });
    frame->RunCommand(CmdGrep);
    ASSERT_NE(frame->ActiveWindow(), nullptr);
    result = dynamic_cast<GrepWindow*>(frame->ActiveWindow()->Core());
    ASSERT_NE(result, nullptr) << messages.Last().text;
    EXPECT_EQ(result->HitCount(), 1);
    EXPECT_EQ(result->GetTitle(), "Grep: \"日本\"");
    bool shown = false;
    for (int32_t n = 0; n < result->LineCount(); ++n)
        shown = shown || result->LineText(n) == "     2: \xA4\xA4\xA4";
    EXPECT_TRUE(shown);
    // The settings file keeps ANSI texts: the Japanese one stays in the
    // session and is offered first the next time.
    const GrepSettings& kept = frame->CurrentSettings().All().grepSettings;
    EXPECT_EQ(kept.textHistory.front(), "gr\xF6\xDF"
                                        "e");
    WhenGrepDialogOpens([](GrepDialog* d) {
        EXPECT_EQ(d->TextField()->currentText(), QString::fromUtf8("日本"));
        EXPECT_EQ(d->TextField()->itemText(1), QString::fromUtf8("größe"));
        d->reject();
    });
    frame->RunCommand(CmdGrep);
}

// The progress window shows the search's counters and bar; Escape and
// Space press "Abbruch", which stops the search (the engine's stop is tested
// in the core).
TEST(GrepProgressDialog, ShowsTheCountersAndEscapeOrSpaceAborts) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Space}) {
        GrepCounters counters;
        GrepProgressDialog progress(nullptr, "Kuckuck", true, counters);
        progress.show();
        QApplication::setActiveWindow(&progress);
        for (int i = 0; i < 3; ++i) counters.FileListed();
        counters.HitFound();
        counters.FilesSearched(1, 2);
        progress.Refresh();
        EXPECT_EQ(progress.Bar()->GetPercent(), 50);
        EXPECT_EQ(progress.ListedCount(), 3);
        EXPECT_EQ(progress.HitCount(), 1);
        EXPECT_TRUE(counters.KeepGoing());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : static_cast<QWidget*>(&progress),
                        key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 1000));
        EXPECT_FALSE(counters.KeepGoing()) << key;
        EXPECT_FALSE(progress.isVisible());
        counters.FileListed(); // nothing is shown after "Abbruch"
        progress.Refresh();
        EXPECT_EQ(progress.ListedCount(), 3);
    }
}

} // namespace
} // namespace tarquel
