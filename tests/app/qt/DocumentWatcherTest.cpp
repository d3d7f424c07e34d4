// Files of open documents changed by other programs: the question, the reload
// without it, documents with unsaved changes, deleted files and our own saves,
// with the files changed on disk as another program would (in place, and by
// writing a new file and renaming it over the old one).
#include "app/qt/FrameFixture.h"

#include "app/qt/DocumentWatcher.h"

#include <cstdio>

namespace tarquel {
namespace {

class DocumentWatcherTest : public FrameTest {
protected:
    TextEditor* OpenText(const std::string& path) {
        int id = Open(path);
        EXPECT_NE(id, 0);
        return dynamic_cast<TextEditor*>(frame->WindowById(id)->Core());
    }
    TextEditor* Core() const { return dynamic_cast<TextEditor*>(frame->Windows().front()->Core()); }
    // Another program saves by writing a new file and renaming it over.
    void ReplaceByRename(const std::string& path, const std::string& bytes) {
        WriteFile(path + ".tmp", bytes);
        ASSERT_EQ(std::rename((path + ".tmp").c_str(), path.c_str()), 0);
    }
    // Waits until n boxes were shown, or a while when n is what was shown.
    void WaitForBoxes(size_t n) {
        QElapsedTimer clock;
        clock.start();
        while (messages.shown.size() < n && clock.elapsed() < 3000) QTest::qWait(20);
        QTest::qWait(DocumentWatcher::SettleMs * 3);
    }
    void WaitForText(const std::string& first) {
        QElapsedTimer clock;
        clock.start();
        while (Core()->LineText(0) != first && clock.elapsed() < 3000) QTest::qWait(20);
    }
};

TEST_F(DocumentWatcherTest, AnUnchangedDocumentIsOfferedTheNewTextAndOurSavesAreQuiet) {
    const std::string path = File("w.txt", "alt\nzwei\n");
    OpenText(path);
    Core()->GotoPosition(1, 2);

    messages.Answer({MessageAnswer::No});
    WriteFile(path, "anders\nzwei\n"); // in place
    WaitForBoxes(1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last().caption, "Tarquel: Datei geändert");
    EXPECT_EQ(messages.Last().text,
              path + "\nwurde von einem anderen Programm geändert. Neu laden?");
    EXPECT_EQ(messages.Last().buttons, MessageButtons::YesNo);
    EXPECT_EQ(Core()->LineText(0), "alt"); // "Nein" keeps the text

    messages.Answer({MessageAnswer::Yes});
    ReplaceByRename(path, "neu\nzwei\ndrei\n");
    WaitForBoxes(2);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(Core()->LineText(0), "neu");
    EXPECT_EQ(Core()->LineCount(), 4);
    EXPECT_EQ(Core()->CaretLine(), 1); // the caret stays where it was
    EXPECT_FALSE(Core()->IsModified());

    // Our own save (a rename over the file) asks nothing, and the file is
    // still watched afterwards.
    QTest::keyClicks(frame->Windows().front()->Editor(), "x");
    frame->RunCommand(CmdSave);
    WaitForBoxes(2);
    EXPECT_EQ(messages.shown.size(), 2u) << messages.Last().text;
    messages.Answer({MessageAnswer::Yes});
    WriteFile(path, "drittens\n");
    WaitForBoxes(3);
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(Core()->LineText(0), "drittens");
}

TEST_F(DocumentWatcherTest, ReloadWithoutQuestionWhenChosenButNeverOverUnsavedChanges) {
    QDir().mkpath(QString::fromStdString(Path("config/tarqul")));
    WriteFile(Path("config/tarqul/TARQUL.INI"), "[Options]\nRELOAD=1\n");
    frame.reset();
    StartFrame();
    const std::string path = File("r.txt", "eins\n");
    OpenText(path);
    WriteFile(path, "zwei\n");
    WaitForText("zwei");
    EXPECT_EQ(Core()->LineText(0), "zwei");
    EXPECT_TRUE(messages.shown.empty());

    // With unsaved changes the user is asked, and told what goes.
    QTest::keyClicks(frame->Windows().front()->Editor(), "Mein ");
    messages.Answer({MessageAnswer::No});
    WriteFile(path, "drei\n");
    WaitForBoxes(1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().text.find("ungesicherten Änderungen"), std::string::npos);
    EXPECT_EQ(Core()->LineText(0), "Mein zwei");
    // The same change is not asked again; the save asks its own question.
    frame->Watcher().CheckNow();
    EXPECT_EQ(messages.shown.size(), 1u);
    messages.Answer({MessageAnswer::Yes});
    frame->RunCommand(CmdSave);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.Last().text.find("seit dem Öffnen"), std::string::npos);
    EXPECT_EQ(ReadFile(path).substr(0, 9), "Mein zwei");
}

TEST_F(DocumentWatcherTest, ADeletedFileIsReportedOnceAndTheWindowStays) {
    const std::string path = File("weg.txt", "bleibt\n");
    OpenText(path);
    messages.Answer({MessageAnswer::Ok});
    ASSERT_EQ(std::remove(path.c_str()), 0);
    WaitForBoxes(1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last().text, path + "\nwurde von einem anderen Programm gelöscht oder "
                                           "umbenannt.\n\nDer Text bleibt im Fenster und kann "
                                           "wieder gespeichert werden.");
    frame->Watcher().CheckNow();
    EXPECT_EQ(messages.shown.size(), 1u);
    ASSERT_EQ(frame->Windows().size(), 1u);
    EXPECT_EQ(Core()->LineText(0), "bleibt");
    // Saved again, the file is back and watched.
    frame->RunCommand(CmdSave);
    EXPECT_EQ(ReadFile(path), "bleibt\n"); // the line ends it came with
    messages.Answer({MessageAnswer::Yes});
    WriteFile(path, "wieder\n");
    WaitForBoxes(2);
    EXPECT_EQ(Core()->LineText(0), "wieder");
}

} // namespace
} // namespace tarquel
