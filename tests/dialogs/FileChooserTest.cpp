/*
 * Drives the file chooser without a window, against a real temporary folder and scripted answers
 * to its message boxes. Each chooser starts from a request and the shared picker state; Confirm
 * then either stays, after a pattern, a folder, an error or a refused question, or accepts and
 * fills Result. What one dialog leaves in the state, such as the remembered pattern, the type or
 * the recent folders, is what the next one starts with. The current directory takes part too,
 * because accepting a file changes it.
 */
#include "dialogs/FileChooser.h"
#include "dialogs/SampleFolder.h"
#include "fakes/ScriptedMessages.h"
#include "fs/FileSystemLayer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarquel {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::vector<DirectoryEntry>& entries) {
    std::vector<std::string> names;
    for (const DirectoryEntry& e : entries) names.push_back(e.name);
    return names;
}

// The sample folder is declared first and so destroyed last, which puts the old current directory
// back after everything else is gone. The scope refers to boxes and has to follow it.
class FileChooserTest : public ::testing::Test {
protected:
    void SetUp() override { state.filters = {{"Texte", "*.txt"}, {"Alle Dateien", "*.*"}}; }

    FileChooserRequest OpenRequest() {
        FileChooserRequest r;
        r.mode = ChooserMode::Open;
        r.titleId = 17;
        // An option set to 0 is offered and switched off, while -1 means not offered. The line end
        // is left at its default here, and accepted results show it as -1.
        r.options.openAsHex = 0;
        r.options.readOnly = 0;
        return r;
    }
    FileChooserRequest SaveRequest(std::string name) {
        FileChooserRequest r;
        r.mode = ChooserMode::Save;
        r.titleId = 19;
        r.initialName = std::move(name);
        r.options.lineEnd = 0;
        return r;
    }

    SampleFolder folder;
    const std::string& root = folder.root;
    FilePickerState state;
    ScriptedMessages boxes;
    ScopedMessages scope{boxes};
};

TEST_F(FileChooserTest, ListsTheCurrentDirectoryThroughTheSelectedType) {
    FileChooser chooser(state, OpenRequest());
    EXPECT_EQ(chooser.Directory(), root);
    EXPECT_EQ(chooser.SelectedFilter(), 0);
    EXPECT_EQ(Names(chooser.DirectoryEntries()), (std::vector<std::string>{"..", "sub"}));
    // Matching ignores case, so "*.txt" finds b.TXT as well.
    EXPECT_EQ(Names(chooser.FileEntries()), (std::vector<std::string>{"a.txt", "b.TXT"}));
    chooser.ChooseFilter(1); // "*.*" also lists names without a dot, but no hidden ones
    EXPECT_EQ(Names(chooser.FileEntries()),
              (std::vector<std::string>{"a.txt", "b.TXT", "c.ini", "d.c", "noext"}));
    // Typed pattern lists filter the listing; a pattern for dot files shows them.
    EXPECT_EQ(chooser.Confirm("*.ini;*.c", {}), FileChooser::Outcome::Stay);
    EXPECT_EQ(Names(chooser.FileEntries()), (std::vector<std::string>{"c.ini", "d.c"}));
    chooser.Confirm(".*", {});
    EXPECT_EQ(Names(chooser.FileEntries()), (std::vector<std::string>{".hidden.txt"}));
}

TEST_F(FileChooserTest, ConfirmedWildcardStartsTheNextOpenDialogUntilATypeIsChosen) {
    {
        FileChooser chooser(state, OpenRequest());
        chooser.Confirm("*.c", {});
        EXPECT_EQ(chooser.NameField(), "*.c");
        // The pattern was remembered on Confirm, so even a cancelled dialog hands it on.
        chooser.Cancel();
    }
    EXPECT_EQ(state.rememberedPattern, "*.c");
    FileChooser next(state, OpenRequest());
    EXPECT_EQ(next.NameField(), "*.c");
    EXPECT_EQ(Names(next.FileEntries()), (std::vector<std::string>{"d.c"}));
    // Picking a type drops the remembered pattern at once, without waiting for the dialog to be
    // accepted.
    next.ChooseFilter(0);
    EXPECT_EQ(state.rememberedPattern, "");
    // A save dialog starts with the caller's name, not the remembered one.
    state.rememberedPattern = "*.c";
    EXPECT_EQ(FileChooser(state, SaveRequest("brief.txt")).NameField(), "brief.txt");
}

TEST_F(FileChooserTest, EntersDirectoriesTypedOrListedAndRefusesOthers) {
    FileChooser chooser(state, OpenRequest());
    EXPECT_EQ(chooser.Confirm("sub", {}), FileChooser::Outcome::Stay);
    EXPECT_EQ(chooser.Directory(), root + "/sub");
    // Entering a folder puts the active pattern back into the name field in place of the typed
    // "sub".
    EXPECT_EQ(chooser.NameField(), "*.txt");
    EXPECT_EQ(Names(chooser.FileEntries()), (std::vector<std::string>{"e.txt"}));
    EXPECT_TRUE(chooser.EnterDirectory(".."));
    EXPECT_EQ(chooser.Directory(), root);
    EXPECT_FALSE(chooser.EnterDirectory("missing"));
    EXPECT_FALSE(chooser.EnterDirectory("a.txt"));
    // One beep for the missing folder and one for the plain file; neither opens a message box nor
    // changes the folder.
    EXPECT_EQ(boxes.beeps, 2);
    EXPECT_EQ(chooser.Directory(), root);
    EXPECT_TRUE(chooser.EnterDirectory("/"));
    EXPECT_EQ(Names(chooser.DirectoryEntries()).front(), "bin"); // no ".." at the root
    EXPECT_EQ(boxes.unexpected, 0);
}

TEST_F(FileChooserTest, OpenAcceptsExistingFilesWithTheOptionStates) {
    // The state counts types from 1 and the chooser from 0: 2 here selects index 1, and choosing
    // index 0 below is stored as 1.
    state.filterIndex = 2;
    FileChooserRequest request = OpenRequest();
    request.options.readOnly = -1; // not offered
    FileChooser chooser(state, request);
    EXPECT_EQ(chooser.SelectedFilter(), 1);
    EXPECT_EQ(chooser.Confirm("missing.txt", {1, 1, 2}), FileChooser::Outcome::Stay);
    EXPECT_EQ(boxes.Last().caption, "Tarquel: Datei öffnen");
    // 42 bytes are the name and line break, 12, plus the 30 of the sentence, so whatever follows
    // is not compared.
    EXPECT_EQ(boxes.Last().text.substr(0, 42), "missing.txt\nDie Datei wurde nicht gefunden");
    // A missing folder in the name gets a message of its own, different from that for a missing
    // file.
    EXPECT_EQ(chooser.Confirm("nodir/x.txt", {}), FileChooser::Outcome::Stay);
    EXPECT_NE(boxes.Last().text.find("Pfad wurde nicht gefunden"), std::string::npos);

    chooser.ChooseFilter(0);
    chooser.EnterDirectory("sub");
    // Blanks around the typed name are cut off before it is looked up.
    ASSERT_EQ(chooser.Confirm("  e.txt ", {1, 1, 2}), FileChooser::Outcome::Accepted);
    ASSERT_TRUE(chooser.Result());
    EXPECT_EQ(chooser.Result()->path, root + "/sub/e.txt");
    // Confirm was given {1, 1, 2}, but only the hex option was offered. The other two come back as
    // -1, whatever the caller passed.
    EXPECT_EQ(chooser.Result()->options, (FileDialogOptions{-1, 1, -1}));
    // The folder becomes the current and the newest recent one; the type sticks.
    EXPECT_EQ(fs::current_path(), fs::path(root + "/sub"));
    EXPECT_EQ(state.recentDirs.Entries().front(), root + "/sub");
    EXPECT_EQ(state.filterIndex, 1);
}

TEST_F(FileChooserTest, OpenWithoutMustExistAsksToCreate) {
    FileChooserRequest request = OpenRequest();
    request.mustExist = false;
    // The answers are used up in order: No keeps the dialog open, and Yes accepts the same name on
    // the second try.
    boxes.Answer({MessageAnswer::No, MessageAnswer::Yes});
    FileChooser chooser(state, request);
    EXPECT_EQ(chooser.Confirm("neu.txt", {}), FileChooser::Outcome::Stay);
    EXPECT_EQ(boxes.Last().buttons, MessageButtons::YesNo);
    EXPECT_EQ(chooser.Confirm("neu.txt", {}), FileChooser::Outcome::Accepted);
    EXPECT_EQ(chooser.Result()->path, root + "/neu.txt");
}

TEST_F(FileChooserTest, SaveAsksBeforeReplacingAnExistingFile) {
    boxes.Answer({MessageAnswer::No, MessageAnswer::Yes});
    FileChooser chooser(state, SaveRequest("*.*"));
    EXPECT_EQ(chooser.Confirm("a.txt", {-1, -1, 1}), FileChooser::Outcome::Stay);
    EXPECT_EQ(boxes.Last().caption, "Tarquel: Datei speichern unter");
    EXPECT_EQ(boxes.Last().text, "a.txt ist bereits vorhanden.\nSoll die Datei ersetzt werden?");
    // A refused replacement must leave no result behind, or a caller could take the name as
    // chosen.
    EXPECT_FALSE(chooser.Result());
    EXPECT_EQ(chooser.Confirm("a.txt", {-1, -1, 1}), FileChooser::Outcome::Accepted);
    EXPECT_EQ(chooser.Result()->options, (FileDialogOptions{-1, -1, 1}));

    // A full path starts the dialog in its folder.
    FileChooser inFolder(state, SaveRequest(root + "/sub/e.txt"));
    EXPECT_EQ(inFolder.Directory(), root + "/sub");
    EXPECT_EQ(inFolder.NameField(), "e.txt");
    // The folder of the given name does not exist, so the dialog falls back to the current
    // directory, which is still the sample root.
    EXPECT_EQ(FileChooser(state, SaveRequest("/gone/x.txt")).Directory(), root);

    // A new name needs no question; a folder is entered, not chosen.
    FileChooser second(state, SaveRequest("brief.txt"));
    // "sub" names an existing folder, so the dialog moves there and the next name is resolved
    // inside it.
    EXPECT_EQ(second.Confirm("sub", {}), FileChooser::Outcome::Stay);
    EXPECT_EQ(second.Confirm("brief.txt", {-1, -1, 2}), FileChooser::Outcome::Accepted);
    EXPECT_EQ(second.Result()->path, root + "/sub/brief.txt");
    // Both boxes are the questions about a.txt; the new brief.txt added none.
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.unexpected, 0);
}

TEST_F(FileChooserTest, OwnTypeListLeavesTheSharedStateAsItWas) {
    state.filterIndex = 2;
    state.rememberedPattern = "*.c";
    state.recentDirs.Remember("/usr");
    FileChooserRequest request = OpenRequest();
    request.ownFilters = {{"HLP", "*.hlp"}, {"*.*", "*.*"}};
    {
        FileChooser chooser(state, request);
        // With its own type list the dialog does not take over the remembered "*.c".
        EXPECT_EQ(chooser.NameField(), "");
        EXPECT_EQ(chooser.SelectedFilter(), 0);
        EXPECT_EQ(chooser.ActivePattern(), "*.hlp");
        chooser.Cancel();
        EXPECT_FALSE(chooser.Result());
    }
    // The remembered pattern is the exception: it is empty afterwards, while the type and the
    // recent folders keep their values.
    EXPECT_EQ(state.rememberedPattern, "");
    EXPECT_EQ(state.filterIndex, 2);
    EXPECT_EQ(state.recentDirs.Entries(), (std::vector<std::string>{"/usr"}));
    EXPECT_EQ(fs::current_path(), fs::path(root));

    FileChooser chooser(state, request);
    chooser.ChooseFilter(1);
    ASSERT_EQ(chooser.Confirm("noext", {}), FileChooser::Outcome::Accepted);
    EXPECT_EQ(state.filterIndex, 2);
}

TEST_F(FileChooserTest, AnEditedFilterListIsReadAgainWhileTheDialogIsOpen) {
    // Stored type 2 is the second entry, "*.*". Once the list shrinks to one entry that place no
    // longer exists and the choice falls back to index 0; with an empty list it becomes -1 and the
    // pattern "*.*".
    state.filterIndex = 2;
    FileChooser chooser(state, OpenRequest());
    EXPECT_EQ(chooser.ActivePattern(), "*.*");
    state.filters = {{"Quellen", "*.c"}};
    // The chooser has to be told about the edit; this call picks a valid type again and renews the
    // listing.
    chooser.UseFilterList();
    EXPECT_EQ(chooser.Filters().size(), 1u);
    EXPECT_EQ(chooser.SelectedFilter(), 0); // the place it had is gone
    EXPECT_EQ(Names(chooser.FileEntries()), (std::vector<std::string>{"d.c"}));
    state.filters.clear();
    chooser.UseFilterList();
    EXPECT_EQ(chooser.SelectedFilter(), -1);
    EXPECT_EQ(chooser.ActivePattern(), "*.*");

    // A caller's own list stays.
    FileChooserRequest own = OpenRequest();
    own.ownFilters = {{"HLP", "*.hlp"}};
    FileChooser helpFiles(state, own);
    state.filters = {{"Quellen", "*.c"}};
    helpFiles.UseFilterList();
    EXPECT_EQ(helpFiles.ActivePattern(), "*.hlp");
}

TEST(ResolvePath, NormalisesTypedNames) {
    // Set for the "~/" case, which reads the home folder from the environment; the value stays set
    // for later tests in the same process.
    setenv("HOME", "/home/anna", 1);
    struct Case {
        const char* typed;
        const char* resolved;
    } cases[] = {
        {"brief.txt", "/w/d/brief.txt"},
        {"../x", "/w/x"},
        {"/etc//passwd", "/etc/passwd"},
        {"./a/./b/", "/w/d/a/b"},
        {"../../../..", "/"},
        {"~/t.txt", "/home/anna/t.txt"},
        {"~x", "/w/d/~x"},
    };
    // From /w/d two ".." already reach the root, and the other two of "../../../.." stay there.
    // The tilde counts only before a slash, so "~x" is an ordinary name.
    for (const Case& c : cases) EXPECT_EQ(ResolvePath("/w/d", c.typed), c.resolved) << c.typed;
}

} // namespace
} // namespace tarquel
