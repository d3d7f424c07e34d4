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
    std::string currentDirectory = "/home/anna";

    bool LinkStat(const std::string& path, FileStat& out) override {
        out = FileStat{};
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
        OpenRequest request;
        EXPECT_EQ(ParseArguments(c.arguments, request), CommandLineAction::Open);
        std::string context;
        for (const std::string& a : c.arguments) context += "[" + a + "]";
        ExpectRequest(request, c.want, context);
    }
}

TEST(ParseArguments, HelpVersionAndOverlongNames) {
    ListedFiles files;
    ScopedFiles scope(files);
    OpenRequest request;
    EXPECT_EQ(ParseArguments({"/tmp/a", "--help"}, request), CommandLineAction::ShowHelp);
    EXPECT_EQ(ParseArguments({"--version"}, request), CommandLineAction::ShowVersion);
    EXPECT_EQ(VersionText(), "Tarquel 1.0.0\n");
    EXPECT_NE(UsageText().find("/H[Adresse]"), std::string::npos);

    // The absolute form must fit the hand-over block.
    std::string name(OpenRequest::MaxNameLength - files.currentDirectory.size() - 1, 'n');
    EXPECT_EQ(ParseArguments({name}, request), CommandLineAction::Open);
    EXPECT_EQ(request.fileName.size(), OpenRequest::MaxNameLength);
    EXPECT_EQ(ParseArguments({name + "x", "/D"}, request), CommandLineAction::NameTooLong);
    EXPECT_EQ(request.fileName, "");
    EXPECT_FALSE(request.dosMode);
}

} // namespace
} // namespace tarquel
