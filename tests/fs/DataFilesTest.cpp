/*
 * Checks the folders derived from the program's folder: that folder, then share/tarqul beside it
 * and one level higher.
 */
#include "fs/DataFiles.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(DataFolders, ProgramFolderThenTheSharedDataFolders) {
    using Folders = std::vector<std::string>;
    EXPECT_EQ(DataFolders("/usr/lib/tarqul"),
              (Folders{"/usr/lib/tarqul", "/usr/lib/share/tarqul", "/usr/share/tarqul"}));
    EXPECT_EQ(DataFolders("/work/build/bin/"),
              (Folders{"/work/build/bin", "/work/build/share/tarqul", "/work/share/tarqul"}));
    // The parent is already the root, so there is no higher level to add.
    EXPECT_EQ(DataFolders("/opt"), (Folders{"/opt", "/share/tarqul"}));
    EXPECT_EQ(DataFolders(""), Folders{});
}

} // namespace
} // namespace tarquel
