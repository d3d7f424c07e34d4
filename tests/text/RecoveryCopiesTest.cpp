// Recovery copies when their folder cannot take them, and what a killed
// write of one leaves behind.
#include "text/RecoveryCopies.h"
#include "fakes/ScopedEnvironment.h"
#include "fakes/TempFiles.h"
#include "text/LineSource.h"
#include "text/LineStore.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fsys = std::filesystem;
using namespace tarquel;
using test::ReadAll;
using test::TempDir;
using test::WriteAll;

namespace {

// Points XDG_STATE_HOME and TMPDIR at the given places for the test's span.
struct Places {
    test::ScopedEnvironment environment;
    Places(const std::string& state, const std::string& tmp) {
        environment.Set("XDG_STATE_HOME", state);
        environment.Set("TMPDIR", tmp);
    }
};

std::string Copy(const std::string& title, const LineStore& lines) {
    StoreLineSource source(lines);
    return WriteRecoveryCopy(title, source, 1);
}

} // namespace

// A state folder that cannot be made (a file stands in its way): the copy
// goes to the temporary folder, or beside the file when that fails too, and
// the next start names it by its whole path.
TEST(RecoveryCopies, FallBackToFurtherPlacesAndNameThem) {
    TempDir dir;
    WriteAll(dir.path / "state", "a file, not a folder");
    fsys::create_directory(dir.path / "tmp");
    fsys::create_directory(dir.path / "docs");
    const std::string title = dir / "docs/brief.txt";
    LineStore lines;
    ASSERT_TRUE(lines.InsertLine(0, "gerettet"));
    {
        Places places(dir / "state", dir / "tmp");
        std::string path = Copy(title, lines);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(fsys::path(path).parent_path(), fsys::path(TemporaryRecoveryFolder()));
        EXPECT_EQ(fsys::status(TemporaryRecoveryFolder()).permissions() & fsys::perms::all,
                  fsys::perms::owner_all);
        EXPECT_EQ(ReadAll(path), "gerettet\n");
        EXPECT_EQ(TakeNewRecoveryCopies(), std::vector<std::string>{path});
        EXPECT_TRUE(TakeNewRecoveryCopies().empty());
    }
    WriteAll(dir.path / "tmp2", "a file too");
    {
        Places places(dir / "state", dir / "tmp2");
        std::string path = Copy(title, lines);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(fsys::path(path).parent_path(), dir.path / "docs");
        EXPECT_EQ(ReadAll(path), "gerettet\n");
        EXPECT_FALSE(fsys::exists(title)); // never over the file itself
    }
}

// The temporary file and the empty reservation of a copy whose writing was
// killed go at the next start; complete copies stay.
TEST(RecoveryCopies, HalfWrittenCopiesAreRemoved) {
    TempDir dir;
    Places places(dir / "state", dir / "tmp");
    LineStore lines;
    ASSERT_TRUE(lines.InsertLine(0, "ganz"));
    std::string complete = Copy(dir / "brief.txt", lines);
    ASSERT_FALSE(complete.empty());
    const fsys::path folder = RecoveryFolder();
    WriteAll(folder / "brief.txt.2027-01-04_03-00-00-AbCdEf", "");
    WriteAll(folder / ".brief.txt.2027-01-04_03-00-00-AbCdEf.tqsave-XyZ123", "halb");
    RemoveHalfWrittenCopies();
    std::vector<std::string> left;
    for (const auto& e : fsys::directory_iterator(folder))
        if (e.path().filename() != ".new") left.push_back(e.path().string());
    EXPECT_EQ(left, std::vector<std::string>{complete});
}
