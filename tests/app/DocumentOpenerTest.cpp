/*
 * Drives DocumentOpener against a frame made of plain records, and checks the name rules and frame
 * bookkeeping that go with it. The opener asks the frame to make, raise, position and close
 * windows; the frame logs most of these calls and can be told to fail a creation or refuse a
 * close. Questions and error boxes go to scripted messages, which supply the answers and keep what
 * was shown. The tests therefore compare three things: the returned window id, the frame's records
 * and log, and the boxes. The last tests use FrameNotices, RecentFiles and the file name functions
 * directly, without the fixture.
 */
#include "app/DocumentOpener.h"
#include "app/FileNames.h"
#include "app/FrameNotices.h"
#include "base/CreationResult.h"
#include "base/WindowKind.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/TempFiles.h"
#include "fs/FileSystemLayer.h"

#include <gtest/gtest.h>

#include <map>

namespace tarquel {
namespace {

// A frame whose windows are records. outcomes: what making a window of a
// kind for a title gives (the creation result); everything else succeeds.
class FakeFrame final : public DocumentFrame {
public:
    std::vector<DocumentInfo> windows;
    std::map<std::pair<int, std::string>, CreationResult> outcomes;
    std::map<int, bool> refuseClose; // id -> the save question is cancelled
    // Set by the fixture, since a refused close has to be reported back through SetCloseCancelled;
    // QueryClose tolerates null.
    DocumentOpener* opener = nullptr;
    int active = 0;
    // Starts at 1 because 0 means "no window" in the return values and in active.
    int nextId = 1;
    std::vector<std::string> log;

    std::vector<DocumentInfo> Documents() const override { return windows; }
    int ActiveDocument() const override { return active; }
    // The outcome is looked up by the exact pair of kind and title, so a file can fail as text and
    // still open as hex. A scripted failure adds no record and leaves the active window alone; a
    // success makes the new window the active one. The attempt is logged before the outcome is
    // known, so failed attempts appear in the log too.
    int MakeDocumentWindow(int kind, const std::string& title, bool maximised) override {
        log.push_back("make " + std::to_string(kind) + " " + title + (maximised ? " max" : ""));
        auto found = outcomes.find({kind, title});
        if (found != outcomes.end() && found->second != CreationResult::Ok) {
            // The return value can say only that no window was made; the reason travels through
            // the shared creation result, which has to be set before returning 0.
            SetCreationResult(found->second);
            return 0;
        }
        DocumentInfo info;
        info.id = nextId++;
        info.kind = kind;
        info.title = title;
        info.maximised = maximised;
        windows.push_back(info);
        active = info.id;
        return info.id;
    }
    void BringToFront(int id) override {
        log.push_back("front " + std::to_string(id));
        active = id;
    }
    bool QueryClose(int id) override {
        // Indexing the map inserts false for an id it has not seen, so a window agrees to close
        // unless a test says otherwise.
        if (!refuseClose[id]) return true;
        if (opener) opener->SetCloseCancelled();
        return false;
    }
    // A refused close returns before anything is logged or erased.
    bool CloseDocument(int id) override {
        if (!QueryClose(id)) return false;
        log.push_back("close " + std::to_string(id));
        std::erase_if(windows, [id](const DocumentInfo& d) { return d.id == id; });
        // This must follow the erase: back() is then a window that still exists. Closing an
        // inactive window leaves the active one as it is.
        if (active == id) active = windows.empty() ? 0 : windows.back().id;
        return true;
    }
    void MarkReadOnly(int id) override { log.push_back("readonly " + std::to_string(id)); }
    void GotoPosition(int id, int32_t position, int32_t column, bool) override {
        log.push_back("goto " + std::to_string(id) + " " + std::to_string(position) + ":" +
                      std::to_string(column));
    }
};

// Member order matters. The opener is built from frame and options, so both come before it, and
// the scope comes after the messages it is given, so it is destroyed first. The frame's pointer
// back to the opener can be set only in the constructor body, once both exist.
struct Fixture : ::testing::Test {
    FakeFrame frame;
    ProgramOptions options;
    DocumentOpener opener{frame, options};
    ScriptedMessages messages;
    ScopedMessages scope{messages};
    Fixture() { frame.opener = &opener; }
};

TEST_F(Fixture, AnAlreadyOpenFileIsOnlyActivatedAndPositioned) {
    int first = opener.OpenDocument("/tmp/a.txt", false, nullptr);
    ASSERT_NE(first, 0);
    opener.OpenDocument("/tmp/b.txt", false, nullptr);
    PositionRecord at{41, 3};
    // The path folds to /tmp/a.txt, which window 1 already shows, so no third window appears. The
    // log has to end with "front 1" and then "goto 1 41:3": raised first, positioned second.
    EXPECT_EQ(opener.OpenDocument("/tmp/./x/../a.txt", false, &at), first);
    EXPECT_EQ(frame.windows.size(), 2u);
    EXPECT_EQ(frame.log.back(), "goto 1 41:3");
    EXPECT_EQ(frame.log[frame.log.size() - 2], "front 1");
}

// Real files are needed here, because the links exist only on disk. The symbolic link could be
// resolved to the path of a.txt, but a hard link is an equal name of its own, so comparing paths
// cannot find it.
TEST_F(Fixture, AFileOpenUnderAnotherNameIsTheSameFile) {
    test::TempDir dir;
    test::WriteAll(dir / "a.txt", "1\n");
    test::WriteAll(dir / "b.txt", "1\n");
    std::filesystem::create_symlink(dir / "a.txt", dir / "link.txt");
    std::filesystem::create_hard_link(dir / "a.txt", dir / "hard.txt");
    int first = opener.OpenDocument(dir / "a.txt", false, nullptr);
    ASSERT_NE(first, 0);
    EXPECT_EQ(opener.OpenDocument(dir / "link.txt", false, nullptr), first);
    EXPECT_EQ(opener.OpenDocument(dir / "hard.txt", false, nullptr), first);
    // Equal bytes are not the same file.
    EXPECT_NE(opener.OpenDocument(dir / "b.txt", false, nullptr), first);
    EXPECT_EQ(frame.windows.size(), 2u);
}

TEST_F(Fixture, ANestedOpenDuringTheHexQuestionHasItsOwnNotTextState) {
    // A text file handed over while the question about a binary file is
    // open opens as text, without a question of its own.
    frame.outcomes[{KindText, "/tmp/bin"}] = CreationResult::NotTextFile;
    // Re-enters the opener from inside the first question, while the outer OpenDocument is still
    // waiting for its answer. Any later box would go on to the scripted messages, so the final
    // count of one shows that the nested open asked nothing.
    struct NestedOpen final : MessageService {
        Fixture& f;
        explicit NestedOpen(Fixture& f) : f(f) {}
        MessageAnswer Show(const std::string& caption, const std::string& text, MessageIcon icon,
                           MessageButtons buttons) override {
            if (f.messages.shown.empty()) {
                // Recorded before the nested call, so that a box raised by that call would not be
                // taken for the first one and nest again.
                f.messages.shown.push_back({caption, text, icon, buttons});
                f.opener.OpenDocument("/tmp/text.txt", false, nullptr);
                return MessageAnswer::No;
            }
            return f.messages.Show(caption, text, icon, buttons);
        }
        void Beep() override {}
    } nested(*this);
    ScopedMessages nestedScope(nested);
    EXPECT_EQ(opener.OpenDocument("/tmp/bin", false, nullptr), 0);
    ASSERT_EQ(frame.windows.size(), 1u);
    EXPECT_EQ(frame.windows[0].title, "/tmp/text.txt");
    EXPECT_EQ(frame.windows[0].kind, KindText);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(Fixture, ShortNamesFindAnOpenFileWithoutRegardToCase) {
    // longNames is a global shared with other tests, so its value is saved and put back at the
    // end. The checks in between are EXPECTs, which do not leave the test early and skip the
    // restore.
    bool previous = longNames;
    longNames = false;
    int first = opener.OpenDocument("/tmp/Brief.TXT", false, nullptr);
    EXPECT_EQ(opener.OpenDocument("/tmp/brief.txt", false, nullptr), first);
    longNames = true;
    EXPECT_NE(opener.OpenDocument("/tmp/brief.txt", false, nullptr), first);
    longNames = previous;
    EXPECT_EQ(frame.windows[0].title, "/tmp/Brief.TXT");
}

TEST_F(Fixture, NotATextFileAsksForTheHexEditor) {
    frame.outcomes[{KindText, "/tmp/bin"}] = CreationResult::NotTextFile;
    // The answers are used in order: No for the first attempt, which gives 0, and Yes for the
    // second, which opens the hex window.
    messages.Answer({MessageAnswer::No, MessageAnswer::Yes});
    EXPECT_EQ(opener.OpenDocument("/tmp/bin", false, nullptr), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last().caption, "Tarquel: Datei öffnen");
    EXPECT_EQ(messages.Last().buttons, MessageButtons::YesNo);
    // A prefix check: the text has to start with the bare name "bin", without its folder.
    EXPECT_EQ(messages.Last().text.rfind("bin\nist keine Textdatei.", 0), 0u);
    EXPECT_NE(messages.Last().text.find("Hex-Editor geladen"), std::string::npos);

    int id = opener.OpenDocument("/tmp/bin", false, nullptr);
    ASSERT_NE(id, 0);
    EXPECT_EQ(frame.windows.back().kind, KindHex);

    // Without option 15 the hex window opens at once.
    options[OptionAskHex] = 0;
    frame.outcomes[{KindText, "/tmp/bin2"}] = CreationResult::NotTextFile;
    EXPECT_NE(opener.OpenDocument("/tmp/bin2", false, nullptr), 0);
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.unexpected, 0);
}

TEST_F(Fixture, FailureMessages) {
    frame.outcomes[{KindText, "/tmp/missing"}] = CreationResult::FileMissing;
    EXPECT_EQ(opener.OpenDocument("/tmp/missing", false, nullptr), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().text.find("ist nicht vorhanden"), std::string::npos);
    EXPECT_EQ(messages.Last().icon, MessageIcon::Stop);

    // Too large for the text editor and for the hex editor: the question,
    // then the memory message.
    frame.outcomes[{KindText, "/tmp/huge"}] = CreationResult::OutOfMemory;
    frame.outcomes[{KindHex, "/tmp/huge"}] = CreationResult::OutOfMemory;
    messages.Answer({MessageAnswer::Yes});
    EXPECT_EQ(opener.OpenDocument("/tmp/huge", false, nullptr), 0);
    // The list of boxes grows over the whole test: one for the missing file, then the question and
    // the memory message for the huge one.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[1].buttons, MessageButtons::YesNo);
    EXPECT_NE(messages.Last().text.find("Hauptspeicher"), std::string::npos);

    frame.outcomes[{KindGrep, "Grep:"}] = CreationResult::NoFileFound;
    EXPECT_EQ(opener.CreateDocumentWindow(3, "Grep:"), 0);
    EXPECT_EQ(messages.Last().caption, "Tarquel: Grep");
    EXPECT_EQ(messages.Last().text, "Keine spezifizierte Datei\ngefunden!");
    // Once reported, the failure must not linger in the shared result, or the next creation could
    // be judged by it.
    EXPECT_EQ(CurrentCreationResult(), CreationResult::Ok);
}

TEST_F(Fixture, ReadOnlyRequestAppliesOnce) {
    opener.RequestReadOnly();
    int a = opener.OpenDocument("/tmp/a", false, nullptr);
    opener.OpenDocument("/tmp/b", false, nullptr);
    EXPECT_EQ(std::count(frame.log.begin(), frame.log.end(), "readonly " + std::to_string(a)), 1);
    // Counts the entries of all windows; together with the check above it proves that the second
    // file was not marked.
    EXPECT_EQ(std::count_if(frame.log.begin(), frame.log.end(),
                            [](const std::string& s) { return s.rfind("readonly", 0) == 0; }),
              1);
}

TEST_F(Fixture, NewMaximisedOnlyForTheFirstWindow) {
    options[OptionNewMaximised] = 1;
    opener.NewDocument();
    frame.windows.back().maximised = false; // the user restored it
    opener.NewDocument();
    EXPECT_EQ(frame.log[0], "make 1 unbenannt max");
    EXPECT_EQ(frame.log[1], "make 1 unbenannt");
}

TEST_F(Fixture, SingleWindowModeClosesTheOthers) {
    opener.OpenDocument("/tmp/a", false, nullptr);
    opener.OpenDocument("/tmp/b", false, nullptr);
    // The window made last is the active one, so /tmp/b survives and /tmp/a is closed.
    opener.ToggleSingleWindow();
    EXPECT_TRUE(opener.SingleWindow());
    ASSERT_EQ(frame.windows.size(), 1u);
    EXPECT_EQ(frame.windows[0].title, "/tmp/b");

    opener.OpenDocument("/tmp/c", false, nullptr);
    ASSERT_EQ(frame.windows.size(), 1u);
    EXPECT_EQ(frame.windows[0].title, "/tmp/c");

    // A refused close keeps the old window and takes the new one away again.
    frame.refuseClose[frame.windows[0].id] = true;
    EXPECT_EQ(opener.NewDocument(), 0);
    ASSERT_EQ(frame.windows.size(), 1u);
    EXPECT_EQ(frame.windows[0].title, "/tmp/c");
}

// The argument names the target: true for the hex editor, false for text. The different id shows
// that the window is replaced, not converted.
TEST_F(Fixture, ReopenInTheOtherEditor) {
    int text = opener.OpenDocument("/tmp/a", false, nullptr);
    EXPECT_FALSE(opener.ReopenInOtherEditor(false)); // not a hex window
    EXPECT_TRUE(opener.ReopenInOtherEditor(true));
    ASSERT_EQ(frame.windows.size(), 1u);
    EXPECT_EQ(frame.windows[0].kind, KindHex);
    EXPECT_NE(frame.windows[0].id, text);

    // Back to text for a file that is no text file: the short message, no window.
    frame.outcomes[{KindText, "/tmp/a"}] = CreationResult::NotTextFile;
    EXPECT_FALSE(opener.ReopenInOtherEditor(false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last().buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.Last().text.find("Soll"), std::string::npos);
    EXPECT_EQ(frame.windows.size(), 1u);
}

TEST(FileNames, Normalise) {
    EXPECT_EQ(NormaliseFileName("  b/../c.txt", "/home/u", true), "/home/u/c.txt");
    // Short names compare without case but keep the path's spelling.
    EXPECT_EQ(NormaliseFileName("/A/B.TXT", "/", false), "/A/B.TXT");
    EXPECT_TRUE(SameFileName("/a/B", "/a/b", false));
    EXPECT_FALSE(SameFileName("/a/B", "/a/b", true)); // Linux names are case-sensitive
}

TEST(FrameNotices, BarsCountAndRecentFiles) {
    StatusModel status;
    FrameNotices notices(status);
    RecentFiles recent;
    EXPECT_EQ(notices.Created(), MenuChange::DocumentBar);
    EXPECT_EQ(notices.Activated({KindText}), MenuChange::KindBar);
    EXPECT_EQ(notices.Created(), MenuChange::None);
    EXPECT_EQ(notices.Activated({KindText}), MenuChange::None);
    EXPECT_EQ(notices.Activated({KindHex}), MenuChange::KindBar);
    // Two windows were created, so this leaves one and the bar stays; the next one leaves none.
    // The untitled document is not remembered.
    EXPECT_EQ(notices.Destroyed(recent, KindText, "unbenannt", 0, 0), MenuChange::None);
    EXPECT_TRUE(recent.Empty());
    EXPECT_EQ(notices.Destroyed(recent, KindHex, "/tmp/x", 77, 5), MenuChange::NoDocumentBar);
    ASSERT_EQ(recent.entries.size(), 1u);
    EXPECT_EQ(recent.entries[0].position, 77);
    EXPECT_EQ(recent.entries[0].column, 0); // hex entries keep column 0
    EXPECT_EQ(notices.ActiveKind(), KindNone);

    // Six names meet a limit of five: /f5 to /f1 remain, newest first, and /tmp/x drops out.
    // Remembering /f2 again moves it to the front with its new position instead of adding a second
    // entry, which gives /f2, /f5, /f4, /f3, /f1.
    for (int i = 0; i < 6; ++i) RememberRecentFile(recent, 1, "/f" + std::to_string(i), i, 0);
    RememberRecentFile(recent, 1, "/f2", 9, 1);
    ASSERT_EQ(recent.entries.size(), 5u);
    EXPECT_EQ(recent.entries[0].fileName, "/f2");
    EXPECT_EQ(recent.entries[0].position, 9);
    EXPECT_EQ(recent.entries[1].fileName, "/f5");
}

TEST(FrameNotices, TheActiveWindowComesFirstAmongTheRecentFilesAtTheEnd) {
    RecentFiles recent;
    // Later windows land in front of earlier ones, and the active one in front of them all: /b,
    // /d, /a. The grep window and the untitled one are left out.
    RememberOpenWindows(recent, {{KindText, "/a", 1, 2, false},
                                 {KindHex, "/b", 300, 7, true},
                                 {KindGrep, "/c", 0, 0, false},
                                 {KindText, "unbenannt", 0, 0, false},
                                 {KindText, "/d", 4, 0, false}});
    ASSERT_EQ(recent.entries.size(), 3u);
    EXPECT_EQ(recent.entries[0].fileName, "/b");
    EXPECT_EQ(recent.entries[0].column, 0); // hex entries keep column 0
    EXPECT_EQ(recent.entries[1].fileName, "/d");
    EXPECT_EQ(recent.entries[2].fileName, "/a");
    EXPECT_EQ(recent.entries[2].column, 2);
}

TEST(FrameNotices, StatusFields) {
    StatusModel status;
    FrameNotices notices(status);
    notices.Created();
    notices.Activated({KindText});
    EXPECT_TRUE(notices.Status(22, 12, 4));
    EXPECT_TRUE(notices.Status(26, 1));
    EXPECT_TRUE(notices.Status(27, 0));
    EXPECT_FALSE(notices.Status(99, 0));
    bool sawCaret = false, sawModified = false, sawOverwrite = false;
    for (const StatusField& f : status.Fields()) {
        // The line is padded to six places and the column to three. The fields are searched by
        // text, so their order is left open.
        sawCaret |= f.text == "    12:  4";
        sawModified |= f.text == "geändert!";
        sawOverwrite |= f.text == "Überschr.";
    }
    EXPECT_TRUE(sawCaret && sawModified && sawOverwrite);
}

} // namespace
} // namespace tarquel
