/*
 * Checks when a document may be written to a file: saving under a name is refused for read-only
 * files and files held by another window, and overwriting a file changed on disk needs a Yes. The
 * guard asks a fake frame about its windows and reports through scripted message boxes. The files
 * and the hard link of the first test are real, because a held file is recognised by its identity
 * on disk and not by its name.
 */
#include "app/SaveGuard.h"

#include "fakes/ScriptedMessages.h"
#include "fakes/TempFiles.h"
#include "fs/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace tarquel {
namespace {

// Windows as records: which file (device, inode) each one holds and which
// of them find their own file changed on disk.
class FakeFrame final : public DocumentFrame {
public:
    std::vector<DocumentInfo> windows;
    // Window id to file identity. A window whose file did not exist when it was added has no entry
    // and so holds nothing.
    std::map<int, FileStat> held;
    std::set<std::pair<int, std::string>> changed; // (id, name)

    std::vector<DocumentInfo> Documents() const override { return windows; }
    int ActiveDocument() const override { return windows.empty() ? 0 : windows.front().id; }
    // The members from here to GotoPosition only satisfy the interface: they change nothing and
    // give fixed answers.
    int MakeDocumentWindow(int, const std::string&, bool) override { return 0; }
    void BringToFront(int) override {}
    bool CloseDocument(int) override { return false; }
    bool QueryClose(int) override { return true; }
    void MarkReadOnly(int) override {}
    void GotoPosition(int, int32_t, int32_t, bool) override {}
    bool HoldsFile(int id, uint64_t device, uint64_t inode) const override {
        auto found = held.find(id);
        // Device and inode must both match, since inode numbers are unique only within one file
        // system.
        return found != held.end() && found->second.device == device &&
               found->second.inode == inode;
    }
    bool ChangedOnDisk(int id, const std::string& name) const override {
        return changed.count({id, name}) != 0;
    }

    void Add(int id, const std::string& title, bool readOnly) {
        DocumentInfo info;
        info.id = id;
        info.kind = KindText;
        info.title = title;
        info.readOnly = readOnly;
        windows.push_back(info);
        FileStat st;
        // The title doubles as the path, so a file has to be written before its window is added,
        // or the window will hold nothing.
        if (Files().Stat(title, st)) held[id] = st;
    }
};

// Members are built in this order and destroyed in reverse. The guard needs the frame and the
// scope needs the messages, so each stands after what it refers to.
struct SaveGuardTest : ::testing::Test {
    test::TempDir dir;
    FakeFrame frame;
    SaveGuard guard{frame};
    ScriptedMessages messages;
    ScopedMessages scope{messages};
};

TEST_F(SaveGuardTest, SaveAsOntoAReadOnlyOrAHeldFileIsRefused) {
    const std::string own = dir / "own.txt", other = dir / "other.txt", link = dir / "link.txt";
    test::WriteAll(own, "a");
    test::WriteAll(other, "b");
    // Gives the same file a second name with the same device and inode. A comparison of names
    // would miss it.
    std::filesystem::create_hard_link(other, link);
    // Window 1 is read-only and does the saving in all the cases below; window 2 is writable and
    // holds the other file.
    frame.Add(1, own, true);
    frame.Add(2, other, false);
    struct Case {
        std::string name;
        bool blockOnly;
        bool allowed;
        std::string caption; // of the refusal box
        const char* reason = "schreibgeschützt";
    } cases[] = {
        {own, false, false, "Tarquel: Datei speichern"}, // its own read-only file
        // A block would be written over the bytes it is read from.
        {own, true, false, "Tarquel: Block speichern unter", "ist die Datei dieses Fensters"},
        {other, false, false, "Tarquel: Datei speichern"},
        {other, true, false, "Tarquel: Block speichern unter"},
        {link, false, false, "Tarquel: Datei speichern"}, // another name, the same file
        {dir / "new.txt", false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.blockOnly ? " block" : ""));
        messages.shown.clear();
        EXPECT_EQ(guard.MaySaveAs(1, c.name, c.blockOnly), c.allowed);
        // A refusal shows exactly one box and a permitted save shows none. This must stop the test
        // on a mismatch, because Last() below needs a box.
        ASSERT_EQ(messages.shown.size(), c.allowed ? 0u : 1u);
        if (!c.allowed) {
            EXPECT_EQ(messages.Last().caption, c.caption);
            EXPECT_NE(messages.Last().text.find(c.reason), std::string::npos);
        }
    }
    // A writable window saving onto the file it holds itself is no conflict.
    EXPECT_TRUE(guard.MaySaveAs(2, other, false));
}

TEST_F(SaveGuardTest, AFileChangedOnDiskIsOverwrittenOnlyAfterYes) {
    const std::string name = dir / "a.txt";
    frame.Add(1, name, false);
    EXPECT_TRUE(guard.ConfirmOverwrite(1, name)); // unchanged: no question
    EXPECT_TRUE(messages.shown.empty());

    frame.changed.insert({1, name});
    struct Case {
        MessageAnswer answer;
        bool write;
    } cases[] = {{MessageAnswer::Yes, true}, {MessageAnswer::No, false}};
    for (const Case& c : cases) {
        // One answer is queued for each call. The shown boxes are not cleared in between, which is
        // why two are counted after the loop.
        messages.Answer({c.answer});
        EXPECT_EQ(guard.ConfirmOverwrite(1, name), c.write);
    }
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.Last().caption, "Tarquel: Datei speichern");
    EXPECT_EQ(messages.Last().buttons, MessageButtons::YesNo);
    // The question names the file in quotes without its directory.
    EXPECT_NE(messages.Last().text.find("\"a.txt\""), std::string::npos);
    // A box closed without an answer writes nothing either.
    EXPECT_FALSE(guard.ConfirmOverwrite(1, name));
    EXPECT_EQ(messages.unexpected, 1);
}

} // namespace
} // namespace tarquel
