// Programs started through the real starter: each hostile file name must
// arrive as exactly one argument, with nothing run by a shell.
#include "app/ProgramLaunch.h"
#include "fakes/TempFiles.h"
#include "platform/QtProgramStarter.h"

#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <filesystem>

namespace tarquel {
namespace {

// The working directory and the arguments the dump program wrote.
std::vector<std::string> WaitForDump(const std::string& path) {
    // The program runs detached, so there is no process to wait for; its output file is the
    // signal. The file is polled every 10 ms for at most 10 seconds.
    QDeadlineTimer deadline(10000);
    while (!std::filesystem::exists(path) && !deadline.hasExpired()) QThread::msleep(10);
    std::string data = test::ReadAll(path);
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        // A zero byte ends each part, as it cannot occur inside an argument. "ab", zero, "c", zero
        // gives two parts; an empty argument is kept as an empty string.
        if (data[i] != '\0') continue;
        parts.push_back(data.substr(start, i - start));
        start = i + 1;
    }
    return parts;
}

TEST(QtProgramStarter, EachHostileNameArrivesAsExactlyOneArgument) {
    test::TempDir dir;
    // The names mix shell syntax, quotes, blanks and a tab. "%1.txt" also checks that a
    // placeholder inside the inserted name is not replaced again.
    const std::string hostile[] = {
        "zwei Wörter.txt", "\"zitiert\".txt", "a;b.txt",   "$(touch gehackt).txt", "-rf",
        "`touch gehackt`", "a|b & c > d",     "'einfach'", "back\\slash",          "tab\there",
        "%1.txt",
    };
    QtProgramStarter starter;
    int n = 0;
    for (const std::string& name : hostile) {
        std::string document = dir / name;
        // A new name in each round, so that a dump from an earlier start cannot be taken for this
        // one.
        std::string out = dir / ("out" + std::to_string(n++));
        // The started program inherits the environment, so this has to be set before the start.
        qputenv("TQ_ARGV_OUT", QByteArray::fromStdString(out));
        std::string reason;
        std::vector<std::string> args = BuildArguments("-x \"%1\" ende", &document);
        ASSERT_TRUE(starter.StartDetached(TQ_ARGV_DUMP, args, dir.path.string(), reason)) << reason;
        std::vector<std::string> dump = WaitForDump(out);
        // The working directory plus three arguments; a name split at a blank would raise the
        // count.
        ASSERT_EQ(dump.size(), 4u) << name;
        EXPECT_EQ(dump[0], dir.path.string()); // the working directory
        EXPECT_EQ(dump[1], "-x");
        EXPECT_EQ(dump[2], document);
        EXPECT_EQ(dump[3], "ende");
    }
    qunsetenv("TQ_ARGV_OUT");
    // A shell running either touch command would have left this file here, in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "gehackt"));
}

TEST(QtProgramStarter, RefusesWhatCannotStartWithAReason) {
    test::TempDir dir;
    test::WriteAll(dir / "plain.txt", "kein Programm");
    QtProgramStarter starter;
    // In turn: a missing file, a text file, a folder, an unknown bare name, and a good program
    // with a missing working directory.
    struct Case {
        std::string program, directory;
    } cases[] = {
        {dir / "fehlt", ""},
        {dir / "plain.txt", ""},
        {dir.path.string(), ""},
        {"tq-kein-solches-programm", ""},
        {TQ_ARGV_DUMP, dir / "kein-ordner"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(starter.StartDetached(c.program, {}, c.directory, reason)) << c.program;
        EXPECT_FALSE(reason.empty()) << c.program;
    }
    // This call has no reason text; the failure shows in the returned code.
    EXPECT_EQ(starter.StartAssociated(dir / "fehlt.txt"), AssociationFailed);
}

} // namespace
} // namespace tarquel
