// The frame driven as a user would: commands, keys, drops, the hand-over of
// a second copy and the end of the program, checked on the documents, the
// files on disk and the settings file written at exit.
#include "app/qt/FrameFixture.h"

#include "base/WindowKind.h"
#include "fakes/ForwardingFileSystem.h"
#include "fakes/ScopedEnvironment.h"
#include "fs/FaultInjectingFileSystem.h"

#include <QKeyEvent>
#include <unistd.h>

#include <thread>

namespace tarquel {
namespace {

TEST_F(FrameTest, MenuBarsFollowTheDocuments) {
    EXPECT_EQ(frame->windowTitle(), "Tarquel");
    EXPECT_EQ(MenuTitles(frame->menuBar()),
              (std::vector<std::string>{"&Datei", "&Suchen", "&Optionen", "&Anwendung", "&Hilfe"}));

    std::string a = File("a.txt", "eins\r\nzwei\r\n");
    ASSERT_NE(Open(a), 0);
    EXPECT_EQ(MenuTitles(frame->menuBar()),
              (std::vector<std::string>{"&Datei", "&Bearbeiten", "&Suchen", "&Optionen",
                                        "&Anwendung", "&Fenster", "&Hilfe"}));
    ASSERT_NE(frame->MenuAction(CmdGotoLine), nullptr);

    // "&Fenster" keeps its arrangement commands when it lists the windows.
    QMenu* windowMenu = frame->menuBar()->actions()[5]->menu();
    ASSERT_NE(windowMenu, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        Q_EMIT windowMenu->aboutToShow();
        std::vector<int> ids;
        for (QAction* action : windowMenu->actions())
            if (!action->isSeparator()) ids.push_back(action->data().toInt());
        EXPECT_EQ(ids, (std::vector<int>{CmdTileSideBySide, CmdTileAbove, CmdCascade,
                                         CmdArrangeIcons, CmdCloseAll, CmdSingleWindow,
                                         CmdTabbedWindows, CmdWindowFirst}));
    }

    // Closing the last window brings back the bar without documents, with
    // the file just closed as recent entry 1.
    frame->RunCommand(CmdClose);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->Windows().empty());
    EXPECT_EQ(MenuTitles(frame->menuBar()).size(), 5u);
    QAction* recent = frame->MenuAction(CmdRecentFirst);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->text().toStdString(), "&1 " + a);

    // The recent entry opens the file again.
    recent->trigger();
    ASSERT_EQ(frame->Windows().size(), 1u);
    EXPECT_EQ(frame->Windows()[0]->Title(), a);
}

TEST_F(FrameTest, TheFrameAndItsDocumentsShowTheProgramIcon) {
    QIcon icon = frame->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
    ASSERT_NE(Open(File("i.txt", "1\n")), 0);
    // Equal cache keys mean that both icons share the same data. An icon built a second time from
    // the same pictures would have a key of its own.
    EXPECT_EQ(frame->Windows()[0]->windowIcon().cacheKey(), icon.cacheKey());
}

TEST_F(FrameTest, TheToolbarMovesWithItsOrientation) {
    ToolBar* bar = frame->Tools();
    ASSERT_NE(bar, nullptr); // option 3 is 2 by default: across the top
    QCoreApplication::processEvents();
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. A bar at y 0 with
    // height 30 has its bottom at 29, which passes for an area that starts at 30.
    EXPECT_LT(bar->geometry().bottom(), frame->Area()->geometry().top() + 1);
    bar->SetVertical(true);
    QCoreApplication::processEvents();
    // Activating the layout places its widgets at once, so the geometries read next belong to the
    // vertical bar and not to the old arrangement.
    frame->centralWidget()->layout()->activate();
    EXPECT_LE(bar->geometry().right(), frame->Area()->geometry().left());
    EXPECT_GT(bar->height(), bar->width());
}

TEST_F(FrameTest, KeysOpenANewDocumentAndTheSameFileOnlyOnce) {
    QTest::keyClick(frame.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(frame->Windows().size(), 1u);
    EXPECT_EQ(frame->Windows()[0]->Title(), "unbenannt");

    std::string a = File("b.txt", "x\n");
    int first = Open(a);
    // The path is spelled differently but names the same file, so the open returns the id of the
    // existing window. The count of 2 below is "unbenannt" plus b.txt.
    EXPECT_EQ(Open(dir.path().toStdString() + "/./b.txt"), first);
    EXPECT_EQ(frame->Windows().size(), 2u);
    EXPECT_EQ(frame->ActiveDocument(), first);
}

TEST_F(FrameTest, SaveKeepsLineEndsAndAsksBeforeOverwritingAChangedFile) {
    // A Unix file stays one; mixed line ends become CR LF.
    std::string mixed = File("mixed.txt", "eins\nzwei\r\n");
    ASSERT_NE(Open(mixed), 0);
    QTest::keyClick(frame.get(), Qt::Key_S, Qt::ControlModifier);
    // The save converts although nothing was typed: of the two line ends only the first is a bare
    // LF, and it is the one that grows to CR LF.
    EXPECT_EQ(ReadFile(mixed), "eins\r\nzwei\r\n");
    std::string a = File("unix.txt", "eins\nzwei\n");
    ASSERT_NE(Open(a), 0);
    QTest::keyClick(frame.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadFile(a), "eins\nzwei\n");
    EXPECT_TRUE(messages.shown.empty());

    // Another program rewrites the file: the save asks, and "Nein" keeps
    // the other program's bytes.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // After the pause of 20 ms this write can carry a later time than the save above. It also
    // changes the length, from 10 bytes to 18, so the file differs from the saved one in more than
    // its content.
    WriteFile(a, "fremd geschrieben\n");
    // The answer is set before the command, because RunCommand asks and finishes within the one
    // call. The same order holds wherever a test expects a question.
    messages.Answer({MessageAnswer::No});
    frame->RunCommand(CmdSave);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().text.find("unix.txt"), std::string::npos);
    EXPECT_EQ(ReadFile(a), "fremd geschrieben\n");
}

TEST_F(FrameTest, ClosingAChangedDocumentAsksToSave) {
    std::string a = File("q.txt", "alt\r\n");
    ASSERT_NE(Open(a), 0);
    DocumentWindow* window = frame->Windows()[0];
    ASSERT_NE(window->Editor(), nullptr);
    window->Editor()->setFocus();
    // The caret of a newly opened file stands at its start, so the typed text goes in front: "neu
    // " and "alt" give the "neu alt" checked after the save.
    QTest::keyClicks(window->Editor(), "neu ");
    ASSERT_TRUE(window->IsModified());

    // "Abbrechen": the window stays.
    messages.Answer({MessageAnswer::Cancel});
    frame->RunCommand(CmdClose);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->Windows().size(), 1u);
    EXPECT_EQ(messages.Last().caption, "Tarquel: Datei verlassen");
    EXPECT_NE(messages.Last().text.find("\"q.txt\"\nwurde geändert!"), std::string::npos);
    EXPECT_EQ(messages.Last().buttons, MessageButtons::YesNoCancel);

    // "Ja": saved, then closed.
    messages.Answer({MessageAnswer::Yes});
    frame->RunCommand(CmdClose);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->Windows().empty());
    EXPECT_EQ(ReadFile(a), "neu alt\r\n");

    // "Nein" closes without saving; the frame's own close asks too.
    ASSERT_NE(Open(a), 0);
    // The first window is closed by now, so the pointer has to be fetched again from the list
    // before it is used.
    window = frame->Windows()[0];
    window->Editor()->setFocus();
    QTest::keyClicks(window->Editor(), "x");
    messages.Answer({MessageAnswer::Cancel});
    EXPECT_FALSE(CloseFrame());
    // A cancelled close must leave the settings unwritten; otherwise the program would go on
    // running after its final state had been stored.
    EXPECT_FALSE(frame->SettingsWritten());
    messages.Answer({MessageAnswer::No});
    EXPECT_TRUE(CloseFrame());
    EXPECT_EQ(ReadFile(a), "neu alt\r\n");
    EXPECT_EQ(messages.unexpected, 0);
}

TEST_F(FrameTest, ShiftDropInsertsIntoTheTextEditorAndUndoTakesItBack) {
    std::string a = File("base.txt", "eins\r\n");
    std::string part = File("part.txt", "zwei\r\n");
    ASSERT_NE(Open(a), 0);
    frame->DropFiles({part}, Qt::ShiftModifier);
    DocumentWindow* window = frame->Windows()[0];
    ASSERT_EQ(frame->Windows().size(), 1u);
    ASSERT_TRUE(window->IsModified());
    EXPECT_EQ(window->View()->LineText(0), "zwei");
    QTest::keyClick(window->Editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->View()->LineText(0), "eins");
}

TEST_F(FrameTest, InsertingAFileReplacesAMarkedColumnBlockAndNothingElse) {
    std::string a = File("grid.txt", "abcdef\r\nghijkl\r\nmnopqr\r\n");
    std::string part = File("x.txt", "X1\r\nX2\r\n");
    ASSERT_NE(Open(a), 0);
    frame->RunCommand(CmdColumnBlock);
    DocumentWindow* window = frame->Windows()[0];
    auto* editor = dynamic_cast<TextEditor*>(window->View());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsColumnMode());
    editor->MoveCaretTo(1, 0, false); // the rectangle "bc / hi / no"
    editor->MoveCaretTo(3, 2, true);
    frame->DropFiles({part}, Qt::ShiftModifier); // as "Datei einfügen" does
    std::vector<std::string> text;
    for (int32_t n = 0; n < editor->LineCount(); ++n) text.emplace_back(editor->LineText(n));
    EXPECT_EQ(text, (std::vector<std::string>{"aX1", "X2", "def", "gjkl", "mpqr", ""}));
    EXPECT_TRUE(editor->IsColumnMode());
    // Removing the block and inserting the text are two undo steps, so it takes both calls to
    // bring the old lines back.
    ASSERT_TRUE(editor->Undo());
    ASSERT_TRUE(editor->Undo());
    text.clear();
    for (int32_t n = 0; n < editor->LineCount(); ++n) text.emplace_back(editor->LineText(n));
    EXPECT_EQ(text, (std::vector<std::string>{"abcdef", "ghijkl", "mnopqr", ""}));
    frame->RunCommand(CmdColumnBlock);
}

TEST_F(FrameTest, OpenReadOnlyThenSaveUnderWithUnixLineEnds) {
    std::string a = File("ro.txt", "eins\r\nzwei\r\n");
    WhenDialogOpens([&](QDialog* d) { ChooseInFileDialog(d, a, {"Nur &lesen"}); });
    QTest::keyClick(frame.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(frame->Windows().size(), 1u);
    DocumentWindow* window = frame->Windows()[0];
    EXPECT_TRUE(window->ReadOnly());

    // "Speichern" of a read-only document: the refusal, then "Speichern
    // unter" - here with Unix line ends under a new name.
    std::string copy = Path("kopie.txt");
    WhenDialogOpens([&](QDialog* d) { ChooseInFileDialog(d, copy, {"&Unix"}); });
    frame->RunCommand(CmdSave);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().text.find("ist schreibgeschützt"), std::string::npos);
    EXPECT_EQ(messages.Last().caption, "Tarquel: Datei speichern");
    EXPECT_EQ(ReadFile(copy), "eins\nzwei\n");
    EXPECT_EQ(ReadFile(a), "eins\r\nzwei\r\n");
    EXPECT_EQ(window->Title(), copy);

    // The copy is an ordinary writable file: "Nur lesen" belonged to the
    // file opened, so a later "Speichern" writes the copy without a refusal,
    // with the line ends it was last saved with.
    ASSERT_FALSE(window->ReadOnly());
    window->Editor()->setFocus();
    QTest::keyClicks(window->Editor(), "X");
    frame->RunCommand(CmdSave);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(ReadFile(copy), "Xeins\nzwei\n");
}

TEST_F(FrameTest, BackupOptionKeepsTheOldBytes) {
    // The option is changed in the running frame's settings and applies to the next save without a
    // restart.
    frame->CurrentSettings().Options()[OptionBackup] = 1;
    std::string a = File("readme", "alt\n");
    ASSERT_NE(Open(a), 0);
    frame->RunCommand(CmdSave);
    // A name without an extension gets ".BAK" appended. Nothing was typed, so old and new bytes
    // are equal, and it is the existence of the second file that shows the backup was made.
    EXPECT_EQ(ReadFile(Path("readme.BAK")), "alt\n");
    EXPECT_EQ(ReadFile(a), "alt\n"); // the file's own line ends
}

TEST_F(FrameTest, SaveUnderKeepsTheLineEndsAndSparesFilesOpenElsewhere) {
    std::string unix = File("unix.txt", "eins\nzwei\n");
    std::string other = File("other.txt", "anderes\r\n");
    ASSERT_NE(Open(other), 0);
    // The Unix file is opened last and is therefore the active one; CmdSaveAs works on the active
    // document.
    ASSERT_NE(Open(unix), 0);
    ASSERT_EQ(frame->Windows().size(), 2u);

    // "Speichern unter" preselects the file's kind: no choice made, LF kept.
    std::string copy = Path("kopie.txt");
    WhenDialogOpens([&](QDialog* d) { ChooseInFileDialog(d, copy, {}); });
    frame->RunCommand(CmdSaveAs);
    EXPECT_EQ(ReadFile(copy), "eins\nzwei\n");
    EXPECT_TRUE(messages.shown.empty());

    // Onto the file another window holds (also under a second name): refused.
    std::string link = Path("link.txt");
    // The link has a path of its own but leads to the same file. Comparing names alone would let
    // the save through and overwrite what the other window holds.
    ASSERT_EQ(::symlink(other.c_str(), link.c_str()), 0);
    for (const std::string& target : {other, link}) {
        WhenDialogOpens([&](QDialog* d) { ChooseInFileDialog(d, target, {}); });
        messages.Answer({MessageAnswer::Yes}); // "ersetzen?", if it is asked
        frame->RunCommand(CmdSaveAs);
        EXPECT_NE(messages.Last().text.find("ist schreibgeschützt"), std::string::npos) << target;
        EXPECT_EQ(ReadFile(other), "anderes\r\n");
        // The list is emptied after each target, so that Last() in the second round cannot find
        // the refusal of the first.
        messages.shown.clear();
    }
}

TEST_F(FrameTest, NotATextFileGoesToTheHexEditorWhenTheUserSaysYes) {
    std::string bin = File("data.bin", std::string("ab\0cd", 5));
    messages.Answer({MessageAnswer::Yes});
    ASSERT_NE(Open(bin), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last().caption, "Tarquel: Datei öffnen");
    ASSERT_EQ(frame->Windows().size(), 1u);
    EXPECT_EQ(frame->Windows()[0]->Kind(), KindHex);
    EXPECT_NE(frame->MenuAction(CmdGotoAddress), nullptr);
    EXPECT_EQ(frame->MenuAction(CmdGotoLine), nullptr);

    // A missing file: the open error, no window.
    EXPECT_EQ(Open(Path("fehlt.txt")), 0);
    EXPECT_NE(messages.Last().text.find("ist nicht vorhanden"), std::string::npos);
}

TEST_F(FrameTest, DropsOpenFilesAndLeaveSingleWindowMode) {
    std::string a = File("d1.txt", "1\n");
    std::string b = File("d2.txt", "2\n");
    std::string c = File("d3.txt", "3\n");
    Open(c);
    frame->RunCommand(CmdSingleWindow);
    EXPECT_TRUE(frame->Opener().SingleWindow());

    // A real drop event with two files and a folder.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)),
                  QUrl::fromLocalFile(QString::fromStdString(b)), QUrl::fromLocalFile(dir.path())});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame.get(), &drop);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->Opener().SingleWindow());
    std::vector<std::string> titles;
    for (DocumentWindow* w : frame->Windows()) titles.push_back(w->Title());
    EXPECT_EQ(titles, (std::vector<std::string>{a, b}));

    // Ctrl opens in the hex editor; Shift onto a hex window does nothing.
    frame->DropFiles({c}, Qt::ControlModifier);
    ASSERT_EQ(frame->Windows().size(), 3u);
    EXPECT_EQ(frame->Windows().back()->Kind(), KindHex);
    frame->DropFiles({a}, Qt::ShiftModifier);
    EXPECT_EQ(frame->Windows().size(), 3u);
    EXPECT_EQ(ReadFile(c), "3\n");
}

TEST_F(FrameTest, HandOverFromASecondCopyOpensTheFileAtItsLine) {
    std::string a = File("h.txt", "0\n1\n2\n3\n4\n5\n");
    QTemporaryDir runtime;
    {
        test::ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", runtime.path().toStdString());
        SingleInstance first(dir.path() + "/config/tarqul");
        ASSERT_EQ(first.Start(), SingleInstance::Role::First);
        QObject::connect(&first, &SingleInstance::RequestReceived, frame.get(),
                         [this](const OpenRequest& r) { frame->ReceiveHandOver(r); });
        SingleInstance second(dir.path() + "/config/tarqul");
        ASSERT_EQ(second.Start(), SingleInstance::Role::Second);
        OpenRequest request;
        request.fileName = a;
        request.position = 3;
        request.dosMode = true;
        frame->showMinimized();
        auto done = std::async(std::launch::async, [&] { return second.HandOver(request, 3000); });
        while (done.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        EXPECT_TRUE(done.get());
        QElapsedTimer clock;
        clock.start();
        while (frame->Windows().empty() && clock.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    ASSERT_EQ(frame->Windows().size(), 1u);
    EXPECT_FALSE(frame->isMinimized());
    TextView* view = frame->Windows()[0]->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CaretLine(), 3);
    EXPECT_TRUE(view->DosMode());
}

// /C counts what the status line counts: characters in a UTF-8 window,
// bytes in a Windows one.
TEST_F(FrameTest, CommandLineColumnCountsCharactersInAUtf8Window) {
    struct Case {
        const char* bytes;
        int column;
    } cases[] = {{"Gr\xC3\xBC\xC3\x9F"
                  "e\n",
                  4},
                 {"Gr\xFC\xDF"
                  "e\n",
                  3}};
    for (const Case& c : cases) {
        OpenRequest request;
        request.fileName = File("c.txt", c.bytes);
        request.position = 0;
        request.column = 3; // /L1 /C4
        ASSERT_TRUE(frame->OpenRequested(request));
        TextView* view = frame->Windows().back()->View();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->CaretColumn(), c.column) << c.bytes; // the byte column of the 4th letter
        frame->CloseDocument(frame->Windows().back()->Id());
    }
}

TEST_F(FrameTest, ANormalEndWritesSettingsRecentFilesAndPlacement) {
    std::string a = File("s1.txt", "1\n");
    std::string b = File("s2.txt", "2\n");
    Open(a);
    Open(b);
    // The frame is brought to its normal state first, so that the geometry set next is that of an
    // ordinary window, neither minimised nor maximised.
    frame->showNormal();
    frame->setGeometry(40, 50, 700, 500);
    QCoreApplication::processEvents();
    // The settings are written during the close, so the file may be read only after this call.
    ASSERT_TRUE(CloseFrame());
    EXPECT_TRUE(frame->SettingsWritten());
    std::string ini = Settings();
    // The active window (opened last) comes first.
    EXPECT_NE(ini.find("FILE1=" + b), std::string::npos) << ini;
    EXPECT_NE(ini.find("FILE2=" + a), std::string::npos) << ini;
    EXPECT_NE(ini.find("SIZE="), std::string::npos) << ini;

    // The next start shows them as recent files and opens the most recent
    // one with start-up action 2.
    frame.reset();
    // The new frame reads the settings file the closed one has written; nothing else passes
    // between the two.
    StartFrame();
    QAction* recent = frame->MenuAction(CmdRecentFirst);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->text().toStdString(), "&1 " + b);
    // The option is set by hand and the start action called directly, so the recent entry can be
    // checked before any document is open.
    frame->CurrentSettings().Options()[OptionStartAction] = 2;
    frame->RunStartAction();
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->Windows().size(), 1u);
    EXPECT_EQ(frame->Windows()[0]->Title(), b);
}

TEST_F(FrameTest, RecentFilesReopenAtTheirPositionWithTheCaretShown) {
    std::string a = File("r.txt", "null\neins\nzwei\ndrei\n");
    ASSERT_NE(Open(a), 0);
    // GotoPosition counts line and column from 0: this is the line "zwei" with the caret before
    // its last letter.
    frame->Windows()[0]->Core()->GotoPosition(2, 3);
    frame->RunCommand(CmdClose);
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->Windows().empty());

    // From the "Datei" menu and as start-up action 2: the window opens at
    // the line and column it was closed at, the status line says so and the
    // keys go to the text.
    for (bool startAction : {false, true}) {
        SCOPED_TRACE(startAction ? "start-up action" : "recent-files menu");
        if (startAction) {
            frame->CurrentSettings().Options()[OptionStartAction] = 2;
            frame->RunStartAction();
        } else {
            frame->RunCommand(CmdRecentFirst);
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(frame->Windows().size(), 1u);
        DocumentWindow* window = frame->Windows()[0];
        EXPECT_EQ(window->View()->CaretLine(), 2);
        EXPECT_EQ(window->View()->CaretColumn(), 3);
        EXPECT_EQ(frame->Status()->FieldText(1).trimmed().toStdString(), "3:  4");
        EXPECT_TRUE(window->Editor()->hasFocus());
        // The close stores the position again and keeps the file as recent entry 1. The second
        // round, by way of the start action, depends on both.
        frame->RunCommand(CmdClose);
        QCoreApplication::processEvents();
    }
}

TEST_F(FrameTest, CopyAndPasteGoThroughTheSystemClipboard) {
    // The bytes are "ü" and "ß" in the Windows character set. The literal is split before the "e"
    // because a hex escape takes in every hex digit that follows, and "e" is one.
    std::string a = File("gruss.txt", "Gr\xFC\xDF"
                                      "e\r\n");
    ASSERT_NE(Open(a), 0);
    frame->RunCommand(CmdSelectAll);
    frame->RunCommand(CmdCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Grüße\r\n"));

    // Text that another program put there is pasted as ANSI bytes.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Äpfel"));
    TextView* view = frame->Windows()[0]->View();
    // Going to the start also takes off the marking left by CmdSelectAll, so the paste inserts
    // before the text instead of replacing it.
    frame->RunCommand(CmdGotoStart);
    frame->RunCommand(CmdPaste);
    EXPECT_EQ(view->LineText(0), "\xC4pfelGr\xFC\xDF"
                                 "e");
}

TEST_F(FrameTest, AUtf8FileIsEditedByCharacterAndItsSetIsRemembered) {
    const std::string bytes = "Gr\xC3\xBC\xC3\x9F"
                              "e \xE6\x97\xA5\r\n";
    std::string a = File("utf8.txt", bytes);
    ASSERT_NE(Open(a), 0);
    EXPECT_EQ(frame->Status()->FieldText(4).trimmed().toStdString(), "UTF8");
    DocumentWindow* window = frame->Windows()[0];
    // Keys as a user types them: "ö" after "Grü", Backspace takes "ü" whole.
    window->Core()->GotoPosition(0, 4);
    // The caret is at 4 because positions count bytes: "G", "r" and two for "ü". The event carries
    // the character U+00F6 as its text, which the editor has to store as the two bytes C3 B6.
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Odiaeresis, Qt::NoModifier, QString(QChar(0xF6)));
    QApplication::sendEvent(window->Editor(), &umlaut);
    QTest::keyClick(window->Editor(), Qt::Key_Left);
    // Left steps back over the whole "ö", so the caret stands between "ü" and "ö". Backspace then
    // has to remove both bytes of "ü"; removing one would leave a broken sequence in the file.
    QTest::keyClick(window->Editor(), Qt::Key_Backspace);
    frame->RunCommand(CmdSave);
    EXPECT_EQ(ReadFile(a), "Gr\xC3\xB6\xC3\x9F"
                           "e \xE6\x97\xA5\r\n");
    frame->RunCommand(CmdSelectAll);
    frame->RunCommand(CmdCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Größe 日\r\n"));

    // By hand to Windows and back; the choice stays with the recent file.
    frame->RunCommand(CmdUtf8Mode);
    EXPECT_EQ(frame->Status()->FieldText(4).trimmed().toStdString(), "WIN");
    frame->RunCommand(CmdClose);
    QCoreApplication::processEvents();
    frame->RunCommand(CmdRecentFirst);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->Windows().size(), 1u);
    // The bytes are still valid UTF-8, and the first open chose that set unaided. So the
    // remembered choice has to win over what the content suggests.
    EXPECT_FALSE(frame->Windows()[0]->Core()->Utf8Mode());
    frame->RunCommand(CmdUtf8Mode);
    EXPECT_EQ(frame->Status()->FieldText(4).trimmed().toStdString(), "UTF8");
}

TEST_F(FrameTest, AColumnBlockInAUtf8WindowIsMarkedByCellsAndSavedAsWholeCharacters) {
    const std::string bytes = "Gr\xC3\xB6\xC3\x9F"
                              "e\n\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\n";
    std::string a = File("spalten.txt", bytes);
    ASSERT_NE(Open(a), 0);
    frame->RunCommand(CmdColumnBlock);
    ASSERT_TRUE(frame->ColumnBlockMode());
    DocumentWindow* window = frame->Windows()[0];
    QWidget* keys = window->Editor();
    window->Core()->GotoPosition(0, 1); // after "G"
    QTest::keyClick(keys, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(keys, Qt::Key_Right, Qt::ShiftModifier);
    // The two steps right end after "ö", at cell 3. "日" fills cells 0 and 1 and "本" cells 2 and 3,
    // so the caret moves on to cell 4. The rectangle then covers cells 1, 2 and 3 in both lines,
    // which brings in the "ß" that the steps right had not reached.
    QTest::keyClick(keys, Qt::Key_Down, Qt::ShiftModifier); // cell 3 is inside "本": after it
    frame->RunCommand(CmdCopy);
    // Cells 1 to 3: "röß", and of the Japanese line "本" with a blank for
    // the half of "日" the rectangle covers.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("röß\r\n 本"));
    frame->RunCommand(CmdDelete);
    frame->RunCommand(CmdSave);
    // Deleting removes only characters that lie wholly inside the rectangle. "日" is covered by
    // half and stays as it is, without the blank that the copy put in its place.
    EXPECT_EQ(ReadFile(a), "Ge\n\xE6\x97\xA5\xE8\xAA\x9E\n");
    frame->RunCommand(CmdUndo);
    frame->RunCommand(CmdSave);
    // One undo restores both lines, so the deletion of the block counts as a single step.
    EXPECT_EQ(ReadFile(a), bytes);
    frame->RunCommand(CmdColumnBlock);
}

TEST_F(FrameTest, EditingSwitchesReachEveryTextEditorAndTheSettings) {
    std::string a = File("e1.txt", "  eins\r\n");
    std::string b = File("e2.txt", "zwei\r\n");
    int first = Open(a);
    ASSERT_NE(Open(b), 0);
    frame->RunCommand(CmdAutoIndent); // in the active window, e2.txt
    frame->RunCommand(CmdAutoWrap);

    // The other window indents too.
    frame->BringToFront(first);
    // The window is looked up by the id Open returned, which does not depend on the order of the
    // window list.
    DocumentWindow* window = frame->WindowById(first);
    window->Editor()->setFocus();
    QTest::keyClick(window->Editor(), Qt::Key_End);
    QTest::keyClick(window->Editor(), Qt::Key_Return);
    QTest::keyClicks(window->Editor(), "x");
    // Return copies the two leading blanks of "  eins" to the new line, so "x" lands after them.
    EXPECT_EQ(window->View()->LineText(1), "  x");
    // So does a window opened after the switch.
    ASSERT_NE(Open(File("e3.txt", "  drei\r\n")), 0);
    window = frame->Windows().back();
    window->Editor()->setFocus();
    QTest::keyClick(window->Editor(), Qt::Key_End);
    QTest::keyClick(window->Editor(), Qt::Key_Return);
    QTest::keyClicks(window->Editor(), "y");
    EXPECT_EQ(window->View()->LineText(1), "  y");

    // Two answers are needed because two documents were changed, e1.txt and e3.txt. In e2.txt only
    // the switches were used, so it closes without a question.
    messages.Answer({MessageAnswer::No, MessageAnswer::No});
    // The close writes the settings that are checked next. The SAVE list counts from 0: entry 9 is
    // the 1 after "8,0", and entry 12 is the 2 before 72.
    ASSERT_TRUE(CloseFrame());
    // Options 9 (automatic indent) and 12 (wrap on, bit value 2) are kept.
    EXPECT_NE(Settings().find("SAVE=0,1,0,2,0,1,1,8,0,1,0,1,2,72,"), std::string::npos)
        << Settings();
}

TEST_F(FrameTest, TheContextMenuShowsTheBookmarksAndThePasteState) {
    ASSERT_NE(Open(File("k.txt", "eins\r\nzwei\r\n")), 0);
    DocumentWindow* window = frame->Windows()[0];
    frame->RunCommand(CmdSetBookmarkFirst + 3);
    // An empty clipboard is what makes the paste entry disabled further down; text left there by
    // an earlier test would enable it.
    QGuiApplication::clipboard()->clear();

    std::map<int, std::pair<bool, bool>> states; // id: enabled, checked
    // The click below returns only after the context menu has closed, so the menu has to be read
    // from inside its own event loop. The timer looks for an open popup every 10 ms, notes the
    // states and closes it.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &states] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        timer->stop();
        // The timer is deleted later and not at once, because this code is running in its own
        // timeout signal.
        timer->deleteLater();
        // The function calls itself for submenus, which a plain auto lambda could not do by name;
        // the bookmark entries are found at whatever depth they lie.
        std::function<void(QMenu*)> collect = [&](QMenu* m) {
            for (QAction* action : m->actions()) {
                if (action->menu()) collect(action->menu());
                if (action->data().isValid())
                    states[action->data().toInt()] = {action->isEnabled(), action->isChecked()};
            }
        };
        collect(menu);
        menu->close();
    });
    timer->start();
    QTest::mouseClick(window->Editor()->viewport(), Qt::RightButton, {}, QPoint(20, 5));
    ASSERT_FALSE(states.empty());
    // Bookmark 3 is set: it can be gone to, and its set entry carries the check mark. Bookmark 4
    // is not, so only setting it is possible. Copy is disabled because nothing is marked.
    EXPECT_EQ(states[CmdGotoBookmarkFirst + 3], std::make_pair(true, false));
    EXPECT_EQ(states[CmdSetBookmarkFirst + 3], std::make_pair(true, true));
    EXPECT_EQ(states[CmdGotoBookmarkFirst + 4], std::make_pair(false, false));
    EXPECT_EQ(states[CmdSetBookmarkFirst + 4], std::make_pair(true, false));
    EXPECT_FALSE(states[CmdPaste].first);
    EXPECT_FALSE(states[CmdCopy].first);
}

TEST_F(FrameTest, TagsOfHtmlFilesAreColouredUntilTheyAreSavedUnderAnotherName) {
    // HTML COLOR from the settings file is the tags' colour.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/config/tarqul"));
    WriteFile(Path("config/tarqul/TARQUL.INI"), "[HTML]\r\nCOLOR=FF00\r\n");
    // The frame reads its settings when it starts, so it has to be built anew. Destroying it
    // without a close writes nothing, which leaves the file just prepared intact.
    frame.reset();
    StartFrame();
    ASSERT_NE(Open(File("seite.htm", "<b>fett</b>\r\n")), 0);
    DocumentWindow* window = frame->Windows()[0];
    TextView* view = window->View();
    EXPECT_TRUE(view->HtmlTags());
    PaintList list;
    // Painting goes into a list of drawing orders and not to the screen, so the colours can be
    // checked run by run.
    view->Paint(Rect{0, 0, 400, 40}, list);
    bool green = false;
    // The file's value is hexadecimal: COLOR=FF00 arrives as 0xFF00. One run in that colour is
    // enough, since the text between the tags keeps another.
    for (const TextRun& run : list.texts) green |= run.colour == 0xFF00;
    EXPECT_TRUE(green);

    std::string plain = Path("seite.txt");
    WhenDialogOpens([&](QDialog* d) { ChooseInFileDialog(d, plain, {}); });
    frame->RunCommand(CmdSaveAs);
    EXPECT_EQ(window->Title(), plain);
    // It is the same window and the same view; only the name has changed from .htm to .txt, and
    // that alone turns the tag colouring off.
    EXPECT_FALSE(view->HtmlTags());
}

TEST_F(FrameTest, EndingInColumnBlockModeStoresTheUsersOwnCaretOption) {
    // The column-block mode forces the caret past line ends only while it
    // is on; the stored option 10 stays what the user set.
    ASSERT_NE(Open(File("spalten.txt", "abc\r\n")), 0);
    frame->RunCommand(CmdColumnBlock);
    ASSERT_TRUE(frame->ColumnBlockMode());
    frame->FinishRun(false); // writes the settings as the end of the run does
    EXPECT_EQ(frame->CurrentSettings().Options()[OptionCaretPastEnd], 0);
    frame->RunCommand(CmdColumnBlock);
}

TEST_F(FrameTest, TheCrLfOnlyOptionOfTheSettingsFileSplitsOpenedFiles) {
    const std::string bytes = "a\rb\nc\r\nd";
    ASSERT_NE(Open(File("vorher.txt", bytes)), 0);
    // By default CR, LF and CR LF each end a line, which gives "a", "b", "c" and "d". With D_FL=1
    // only CR LF does, leaving "a\rb\nc" and "d", the 2 lines expected below.
    EXPECT_EQ(frame->Windows()[0]->View()->Lines()->LineCount(), 4);
    frame.reset();
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/config/tarqul"));
    WriteFile(Path("config/tarqul/TARQUL.INI"), "[Options]\r\nD_FL=1\r\n");
    StartFrame();
    ASSERT_NE(Open(File("nachher.txt", bytes)), 0);
    EXPECT_EQ(frame->Windows()[0]->View()->Lines()->LineCount(), 2);
}

TEST_F(FrameTest, NothingIsWrittenWithoutANormalEnd) {
    Open(File("n.txt", "1\n"));
    frame.reset(); // destroyed without closing, as after a crash of the loop
    EXPECT_TRUE(Settings().empty());
}

// Files whose reading runs out of memory (the allocation fails in the
// middle of the operation): refused with the message, nothing lost.
class OutOfMemoryFiles final : public test::ForwardingFileSystem {
public:
    // The one path that fails, compared as written; other files reach the real file system. While
    // it is empty, no ordinary open is affected.
    std::string path;
    int Open(const std::string& p, OpenFlags f, uint32_t m) override {
        // The exception comes before the real open, so no file descriptor is left behind for
        // anyone to close.
        if (p == path) throw std::bad_alloc();
        return real.Open(p, f, m);
    }
};

TEST_F(FrameTest, AnAllocationFailureWhileOpeningOrInsertingIsReported) {
    std::string big = File("gross.txt", "viel Text\n");
    std::string doc = File("doc.txt", "bleibt\n");
    // This document is opened before the file system is replaced. It is the one that must survive
    // both failures unchanged.
    ASSERT_NE(Open(doc), 0);
    OutOfMemoryFiles files;
    files.path = big;
    // The replacement holds while this object lives. "files" is declared before it and so
    // destroyed after it, which keeps the frame from using a file system that is gone.
    ScopedFiles scope(files);
    // Opening: a file too big for the text editor is offered to the hex
    // editor, which needs no room for it; "Nein" opens nothing.
    EXPECT_EQ(Open(big), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().text.find("Hex-Editor"), std::string::npos);
    EXPECT_EQ(frame->Windows().size(), 1u);

    WhenDialogOpens([&](QDialog* d) { ChooseInFileDialog(d, big, {}); });
    frame->RunCommand(CmdInsertFile);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.Last().text.find("nicht genügend Hauptspeicher"), std::string::npos);
    EXPECT_EQ(messages.Last().caption, "Tarquel: Datei einfügen");
    // The insertion has to fail before it touches the text: the document must not even count as
    // changed, or closing it would ask to save.
    EXPECT_FALSE(frame->Windows()[0]->IsModified());
    EXPECT_EQ(frame->Windows()[0]->View()->LineText(0), "bleibt");
}

} // namespace
} // namespace tarquel
