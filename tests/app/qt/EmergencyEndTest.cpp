// A signal to end keeps the user's work: modified documents go to recovery
// copies (never over their files), the settings are written, and the next
// start tells about the copies.
#include "app/qt/EmergencyEnd.h"
#include "app/qt/FrameWindow.h"
#include "app/qt/JournalKeeper.h"
#include "fakes/ScopedEnvironment.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/TempFiles.h"
#include "frame/qt/DocumentWindow.h"
#include "hex/HexEditor.h"
#include "journal/DocumentJournal.h"
#include "journal/JournalReplay.h"
#include "settings/SettingsStore.h"
#include "text/LineStore.h"
#include "text/RecoveryCopies.h"
#include "text/qt/EditorWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace tarquel {
namespace {

namespace fsys = std::filesystem;
using test::ReadAll;
using test::ScopedEnvironment;
using test::TempDir;
using test::WriteAll;

// Points the XDG folders into a temporary folder for the test's span.
struct OwnFolders {
    TempDir dir;
    ScopedEnvironment environment;
    OwnFolders() {
        environment.Set("XDG_CONFIG_HOME", dir / "config");
        environment.Set("XDG_STATE_HOME", dir / "state");
    }
    std::string Settings() const { return dir / "config/tarqul/TARQUL.INI"; }
};

std::vector<fsys::path> Copies() {
    std::vector<fsys::path> found;
    std::error_code ec;
    for (const auto& e : fsys::directory_iterator(RecoveryFolder(), ec))
        if (e.path().filename().string()[0] != '.') found.push_back(e.path());
    return found;
}

// The frame shown and active, file opened in it and keys typed at its start.
void OpenAndType(FrameWindow& frame, const std::string& file, const char* keys) {
    frame.show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    ASSERT_NE(frame.Opener().OpenDocument(file, false, nullptr), 0);
    DocumentWindow* window = frame.Windows()[0];
    window->Editor()->setFocus();
    QTest::keyClicks(window->Editor(), keys);
    ASSERT_TRUE(window->IsModified());
}

// Sends this process SIGTERM; whether emergency's end came within 5 s.
bool EndedBySignal(EmergencyEnd& emergency) {
    bool ended = false;
    emergency.SetEnd([&ended] { ended = true; }); // the test goes on
    if (!emergency.Listen()) return false;
    ::kill(::getpid(), SIGTERM);
    QElapsedTimer waited;
    waited.start();
    while (!ended && waited.elapsed() < 5000) QTest::qWait(10);
    return ended;
}

// A frame on the settings of folders of its own, and brief.txt ("alt") to
// open in it: the start of each case that ends a session by signal.
class EndBySignal : public ::testing::Test {
protected:
    OwnFolders folders;
    ScriptedMessages messages;
    ScopedMessages scope{messages};
    const std::string file = folders.dir / "brief.txt";
    SettingsStore store;
    std::unique_ptr<FrameWindow> frame;

    void SetUp() override {
        WriteAll(file, "alt\n");
        store.Read();
        frame = std::make_unique<FrameWindow>(store);
    }
};

TEST_F(EndBySignal, SigtermWritesRecoveryCopiesAndTheSettings) {
    OpenAndType(*frame, file, "neu ");

    EmergencyEnd emergency(*frame);
    EXPECT_TRUE(EndedBySignal(emergency));
    std::vector<fsys::path> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadAll(copies[0]), "neu alt\n"); // with the file's own line ends
    EXPECT_EQ(copies[0].filename().string().rfind("brief.txt.", 0), 0u);
    EXPECT_EQ(fsys::status(copies[0]).permissions() & fsys::perms::all,
              fsys::perms::owner_read | fsys::perms::owner_write);
    EXPECT_EQ(ReadAll(file), "alt\n");
    EXPECT_TRUE(frame->SettingsWritten());
    EXPECT_NE(ReadAll(folders.Settings()).find("brief.txt"), std::string::npos);
    EXPECT_TRUE(messages.shown.empty());

    // A second request (the session manager's, then the signal) replaces
    // the same copy instead of making another.
    emergency.CommitData();
    EXPECT_EQ(Copies().size(), 1u);

    // The next start names the copy once.
    ReportRecoveryCopies();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().text.find(copies[0].filename().string()), std::string::npos);
    EXPECT_NE(messages.Last().text.find(RecoveryFolder()), std::string::npos);
    ReportRecoveryCopies();
    EXPECT_EQ(messages.shown.size(), 1u);
}

// With the journal the end request flushes it and copies nothing: the
// journal is the recovery data, whatever the document's size.
TEST_F(EndBySignal, SigtermFlushesTheJournalsInsteadOfCopying) {
    const std::string journalFolder = folders.dir / "journal";
    JournalKeeper journals(*frame, journalFolder, true);
    OpenAndType(*frame, file, "neu ");

    EmergencyEnd emergency(*frame);
    emergency.SetJournals(&journals);
    EXPECT_TRUE(EndedBySignal(emergency));
    EXPECT_TRUE(Copies().empty());
    std::vector<fsys::path> kept;
    for (const auto& e : fsys::directory_iterator(journalFolder)) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    LineStore lines(file);
    TextReplay replay(lines, true);
    EXPECT_TRUE(ReadJournal(ReadAll(kept[0]), replay).complete);
    EXPECT_EQ(lines.GetLine(0), "neu alt");
    EXPECT_EQ(ReadAll(file), "alt\n");
}

// Without journals a hex window's changes still survive the end request:
// its changed bytes are written as a journal of their own and come back at
// the next start.
TEST(EmergencyEnd, HexChangesSurviveWithoutAJournal) {
    OwnFolders folders;
    ScriptedMessages messages;
    ScopedMessages scope(messages);
    const std::string file = folders.dir / "data.bin";
    WriteAll(file, std::string(32, 'x'));
    SettingsStore store;
    store.Read();
    {
        FrameWindow frame(store);
        frame.show();
        QApplication::setActiveWindow(&frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        ASSERT_NE(frame.Opener().OpenDocument(file, true, nullptr), 0);
        QWidget* editor = frame.Windows()[0]->Editor();
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Insert);
        QTest::keyClicks(editor, "41");
        ASSERT_TRUE(frame.Windows()[0]->IsModified());
        EmergencyEnd emergency(frame);
        EXPECT_TRUE(EndedBySignal(emergency));
    }
    EXPECT_EQ(ReadAll(file), std::string(32, 'x'));
    FrameWindow frame(store);
    messages.Answer({MessageAnswer::Yes});
    JournalKeeper journals(frame, JournalFolder(), false);
    journals.OfferRestore();
    ASSERT_EQ(frame.Windows().size(), 1u);
    auto* hex = frame.Windows()[0]->Editor()->WindowAs<HexEditor>();
    ASSERT_NE(hex, nullptr);
    ASSERT_EQ(hex->Changes().Count(), 1u);
    EXPECT_EQ(hex->Changes().Find(0)->newByte, 'A');
}

// Whether process holds path open.
bool HoldsOpen(pid_t process, const std::string& path) {
    std::error_code ec;
    for (const auto& e : fsys::directory_iterator("/proc/" + std::to_string(process) + "/fd", ec))
        if (fsys::read_symlink(e.path(), ec) == path) return true;
    return false;
}

// The program itself: a SIGTERM ends it at once and normally, with its
// settings written, instead of killing it.
TEST(EmergencyEnd, TheProgramEndsCleanlyOnSigterm) {
    char self[PATH_MAX] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string program = fsys::path(self).parent_path() / "tarqul";
    if (!fsys::exists(program)) GTEST_SKIP() << "no tarqul program beside the tests";
    OwnFolders folders;
    const std::string file = folders.dir / "a.txt";
    WriteAll(file, "x\n");
    const std::string runtime = folders.dir / "run";
    fsys::create_directory(runtime);
    fsys::permissions(runtime, fsys::perms::owner_all);
    // A list of new copies that name none that exist: the program takes it
    // away right after it begins to take the signals.
    fsys::create_directories(RecoveryFolder());
    const std::string list = RecoveryFolder() + "/.new";
    WriteAll(list, "gone.txt.1\n");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Wait until it runs and listens and holds the file open, and a little
    // longer for the load to end (an end request during a load cancels the
    // load), then end it.
    QElapsedTimer waited;
    waited.start();
    while (fsys::exists(list) && waited.elapsed() < 10000) QTest::qWait(20);
    while (!HoldsOpen(child, file) && waited.elapsed() < 10000) QTest::qWait(20);
    QTest::qWait(300);
    ::kill(child, SIGTERM);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0 && waited.elapsed() < 20000) QTest::qWait(20);
    if (waited.elapsed() >= 20000) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the program did not end";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadAll(folders.Settings()).find("a.txt"), std::string::npos);
    EXPECT_EQ(ReadAll(file), "x\n");
}

} // namespace
} // namespace tarquel
