#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <set>

#include "fakes/ForwardingFileSystem.h"
#include "fs/FaultInjectingFileSystem.h"
#include "fs/FileSystem.h"

namespace tarquel {
namespace {

struct Expected {
    const char* fileName;
    int32_t position = 0;
    int16_t column = 0;
    bool hexMode = false;
    bool print = false;
    bool dosMode = false;
};

void ExpectRequest(const OpenRequest& got, const Expected& want, const std::string& context) {
    EXPECT_EQ(got.fileName, want.fileName) << context;
    EXPECT_EQ(got.position, want.position) << context;
    EXPECT_EQ(got.column, want.column) << context;
    EXPECT_EQ(got.hexMode, want.hexMode) << context;
    EXPECT_EQ(got.print, want.print) << context;
    EXPECT_EQ(got.dosMode, want.dosMode) << context;
}

TEST(ParseCommandLine, SwitchesAndNameJoining) {
    struct Case {
        const char* text;
        Expected want;
    };
    const Case cases[] = {
        {"brief.txt", {"brief.txt"}},
        // Two blanks after the program name leave a leading blank: nothing.
        {" brief.txt", {""}},
        {"/L120 \"mein brief.txt\"", {"mein brief.txt", 119}},
        {"mein brief.txt /C5", {"mein brief.txt", 0, 4}},
        {"/H1F0 daten.bin", {"daten.bin", 0x1F0, 1, true}},
        {"/L0 a", {"a", 0}},
        {"/L1 a", {"a", 0}},
        {"/L12 /L30 a", {"a", 11}},
        {"/C3 /C9 a", {"a", 0, 2}},
        {"/H a", {"a", 0, 0, true}},
        {"/H10 a", {"a", 0x10, 1, true}},
        {"/L5 /H20 a", {"a", 0x20, 1, true}},
        {"/H20 /L5 a", {"a", 0x20, 1, true}},
        {"/H20 /H30 a", {"a", 0x20, 1, true}},
        {"/D", {""}},
        {"/D a", {"a", 0, 0, false, false, true}},
        {"a /P", {"a", 0, 0, false, true}},
        {"/l7 /c2 /h /d /p a", {"a", 0, 0, true, true, true}},
        {"/c2 /l7 /d /p a", {"a", 6, 1, false, true, true}},
        // The closing quote and everything after it are dropped.
        {"\"mein brief.txt\" neu", {"mein brief.txt"}},
        // A switch ends the name; an empty piece ends the scan.
        {"a /x b", {"a"}},
        {"a b  /L9", {"a b"}},
        {"a ", {"a"}},
        {"/L", {""}},
        {"/Lx a", {"a"}},
        {"/L12x a", {"a", 11}},
        {"/L1234567 a", {"a", 123455}},
        // Five digits exceed the 16-bit column: held at its limit.
        {"/C99999 a", {"a", 0, 32767}},
        // Eight hex digits exceed the signed 32-bit address: saturated.
        {"/HFFFFFFFFF a", {"a", 0x7FFFFFFF, 1, true}},
        {"/H-10 a", {"a", 0, 1, true}},
        {"/Hzz a", {"a", 0, 1, true}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        OpenRequest request;
        request.position = 99; // every field starts from 0
        bool named = ParseCommandLine(c.text, request);
        ExpectRequest(request, c.want, c.text);
        EXPECT_EQ(named, *c.want.fileName != '\0') << c.text;
    }
}

TEST(ParseCommandLine, RefusesNamesThatDoNotFitTheBlock) {
    OpenRequest request;
    std::string fits(OpenRequest::MaxNameLength, 'n');
    EXPECT_TRUE(ParseCommandLine("/D " + fits, request));
    EXPECT_EQ(request.fileName, fits);
    std::string longer = fits.substr(0, 200) + " " + fits.substr(0, 60);
    EXPECT_FALSE(ParseCommandLine("/D " + longer, request));
    EXPECT_EQ(request.fileName, "");
    EXPECT_FALSE(request.dosMode);
}

// A POSIX file system whose only files are the ones listed, run in a fixed
// current directory.
class ListedFiles final : public test::ForwardingFileSystem {
public:
    std::set<std::string> existing;
    std::set<std::string> folders; // of the existing ones
    std::string currentDirectory = "/home/anna";

    bool LinkStat(const std::string& path, FileStat& out) override {
        out = FileStat{};
        out.isDirectory = folders.count(path) != 0;
        return existing.count(path) != 0;
    }
    bool Stat(const std::string& path, FileStat& out) override { return LinkStat(path, out); }
    std::string CurrentDirectory() override { return currentDirectory; }
};

TEST(ParseArguments, ArgumentsArePiecesAndSwitchesNeedTheirExactForm) {
    ListedFiles files;
    files.existing = {"/D", "/L7", "--help"};
    ScopedFiles scope(files);
    struct Case {
        std::vector<std::string> arguments;
        Expected want;
    };
    const Case cases[] = {
        {{"/home/anna/brief.txt", "/L12"}, {"/home/anna/brief.txt", 11}},
        // One argument with blanks stays whole; quotes belong to the name.
        {{"/L3", "/tmp/mein  \"Brief\".txt"}, {"/tmp/mein  \"Brief\".txt", 2}},
        // Separate arguments are joined with one blank.
        {{"/tmp/mein", "brief.txt", "/c4"}, {"/tmp/mein brief.txt", 0, 3}},
        // Relative names are made absolute against the current directory.
        {{"brief.txt"}, {"/home/anna/brief.txt"}},
        {{"/h1f0", "/data/x.bin"}, {"/data/x.bin", 0x1F0, 1, true}},
        {{"/H", "/data/x.bin"}, {"/data/x.bin", 0, 0, true}},
        {{"/P", "", "/data/x"}, {"/data/x", 0, 0, false, true}},
        // Not a switch form: part of the name, so the name goes on.
        {{"/data/x", "/L12a"}, {"/data/x /L12a"}},
        {{"/data/x", "/H123456789"}, {"/data/x /H123456789"}},
        {{"/data/x", "/Dx"}, {"/data/x /Dx"}},
        // Existing files named like switches are names.
        {{"/L7"}, {"/L7"}},
        {{"/D", "/L2"}, {"/D", 1}},
        {{"/L2", "--", "/P"}, {"/P", 1}},
        {{"--help"}, {"/home/anna/--help"}},
        {{}, {""}},
    };
    for (const Case& c : cases) {
        ParsedArguments parsed = ParseArguments(c.arguments);
        EXPECT_EQ(parsed.action, CommandLineAction::Open);
        std::string context;
        for (const std::string& a : c.arguments) context += "[" + a + "]";
        ASSERT_EQ(parsed.requests.size(), *c.want.fileName ? 1u : 0u) << context;
        if (!parsed.requests.empty()) ExpectRequest(parsed.requests[0], c.want, context);
    }
}

// A file manager's "%F": several files, each its own argument.
TEST(ParseArguments, SeparateFilesWhereTheJoinedNameIsNone) {
    ListedFiles files;
    files.existing = {"/home/anna",          "/home/anna/a.txt", "/home/anna/b.txt", "/tmp",
                      "/tmp/mein brief.txt", "/tmp/mein",        "/tmp/x.bin",       "-x"};
    files.folders = {"/home/anna", "/tmp"};
    ScopedFiles scope(files);
    struct Case {
        std::vector<std::string> arguments;
        std::vector<Expected> want;
    };
    const Case cases[] = {
        {{"/home/anna/a.txt", "/home/anna/b.txt"}, {{"/home/anna/a.txt"}, {"/home/anna/b.txt"}}},
        // Relative names, and a new file in an existing folder.
        {{"a.txt", "neu.txt"}, {{"/home/anna/a.txt"}, {"/home/anna/neu.txt"}}},
        // Each file takes the switches after it; the first also those before it.
        {{"/D", "a.txt", "/L5", "/tmp/x.bin", "/H10", "b.txt", "/P"},
         {{"/home/anna/a.txt", 4, 0, false, false, true},
          {"/tmp/x.bin", 0x10, 1, true},
          {"/home/anna/b.txt", 0, 0, false, true}}},
        {{"a.txt", "b.txt", "/L3"}, {{"/home/anna/a.txt"}, {"/home/anna/b.txt", 2}}},
        // The joined name exists: it stays one name.
        {{"/tmp/mein", "brief.txt", "/L2"}, {{"/tmp/mein brief.txt", 1}}},
        // A piece in a folder that does not exist: the joined rule.
        {{"/home/anna/a.txt", "/nirgends/b.txt"}, {{"/home/anna/a.txt /nirgends/b.txt"}}},
        // A switch before the second row of names is no longer lost.
        {{"/tmp/mein", "brief.txt", "/C3", "a.txt"},
         {{"/tmp/mein brief.txt", 0, 2}, {"/home/anna/a.txt"}}},
        // An existing file named like an option is a file.
        {{"-x", "a.txt"}, {{"/home/anna/-x"}, {"/home/anna/a.txt"}}},
        {{"--", "-y", "a.txt"}, {{"/home/anna/-y"}, {"/home/anna/a.txt"}}},
    };
    for (const Case& c : cases) {
        ParsedArguments parsed = ParseArguments(c.arguments);
        std::string context;
        for (const std::string& a : c.arguments) context += "[" + a + "]";
        EXPECT_EQ(parsed.action, CommandLineAction::Open) << context;
        ASSERT_EQ(parsed.requests.size(), c.want.size()) << context;
        for (size_t i = 0; i < c.want.size(); ++i)
            ExpectRequest(parsed.requests[i], c.want[i], context + " #" + std::to_string(i));
    }
}

TEST(ParseArguments, OptionsAndOverlongNames) {
    ListedFiles files;
    ScopedFiles scope(files);
    EXPECT_EQ(ParseArguments({"/tmp/a", "--help"}).action, CommandLineAction::ShowHelp);
    EXPECT_EQ(ParseArguments({"-h"}).action, CommandLineAction::ShowHelp);
    EXPECT_EQ(ParseArguments({"--version"}).action, CommandLineAction::ShowVersion);
    EXPECT_EQ(VersionText(), "Tarquel 1.0.0\n");
    EXPECT_NE(UsageText().find("/H[Adresse]"), std::string::npos);
    EXPECT_NE(UsageText().find("-h, --help"), std::string::npos);
    ParsedArguments parsed;
    for (const char* option : {"--foo", "-x", "-", "--hilfe"}) {
        parsed = ParseArguments({"/tmp/a", option, "--help"});
        EXPECT_EQ(parsed.action, CommandLineAction::UnknownOption) << option;
        EXPECT_EQ(parsed.option, option);
        EXPECT_TRUE(parsed.requests.empty());
    }
    EXPECT_EQ(UnknownOptionText("--foo").rfind("tarqul: unbekannte Option „--foo“\n", 0), 0u);
    EXPECT_EQ(ParseArguments({"--", "--foo"}).requests.at(0).fileName, "/home/anna/--foo");

    // The toolkit's own options (which it takes out itself) are neither
    // unknown nor file names, with their values in either form.
    struct Toolkit {
        std::vector<std::string> arguments;
        const char* file;
    };
    const Toolkit toolkit[] = {
        {{"-platform", "xcb", "brief.txt"}, "/home/anna/brief.txt"},
        {{"brief.txt", "-style=Fusion"}, "/home/anna/brief.txt"},
        {{"--style", "Fusion", "-reverse", "brief.txt"}, "/home/anna/brief.txt"},
        {{"-display", ":1", "-geometry", "640x480", "brief.txt"}, "/home/anna/brief.txt"},
    };
    for (const Toolkit& t : toolkit) {
        parsed = ParseArguments(t.arguments);
        EXPECT_EQ(parsed.action, CommandLineAction::Open) << t.arguments[0];
        ASSERT_EQ(parsed.requests.size(), 1u) << t.arguments[0];
        EXPECT_EQ(parsed.requests[0].fileName, t.file);
    }
    EXPECT_EQ(ParseArguments({"-platformx"}).action, CommandLineAction::UnknownOption);

    // The absolute form must fit the hand-over block.
    std::string name(OpenRequest::MaxNameLength - files.currentDirectory.size() - 1, 'n');
    parsed = ParseArguments({name});
    EXPECT_EQ(parsed.action, CommandLineAction::Open);
    EXPECT_EQ(parsed.requests.at(0).fileName.size(), OpenRequest::MaxNameLength);
    parsed = ParseArguments({name + "x", "/D"});
    EXPECT_EQ(parsed.action, CommandLineAction::NameTooLong);
    EXPECT_TRUE(parsed.requests.empty());
}

} // namespace
} // namespace tarquel
