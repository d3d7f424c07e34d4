/*
 * Checks the German message box texts for failed file operations: how a long path is shortened,
 * how the error number and flags select text and caption, and where an overlong text is cut. The
 * expected strings are spelled out as UTF-8 bytes.
 */
#include "text/FileError.h"

#include <gtest/gtest.h>

using namespace tarquel;

TEST(FileError, ShortensLongPaths) {
    // The first directory, the last directory and the file name survive. With three parts, as in
    // "/a/b/d.txt", there is nothing between them to drop.
    struct Case {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/a/b/c/d.txt", "/a/.../c/d.txt"},
        {"/home/user/projects/tarquel/src/x.cpp", "/home/.../src/x.cpp"},
        {"/a/b/d.txt", "/a/b/d.txt"},
        {"d.txt", "d.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortenPathForMessage(c.path), c.shown);
}

TEST(FileError, BuildsTextAndCaption) {
    auto open = FileErrorText("/a/b/c/d\xc3\xa4.txt", 52, true, false, false);
    // With the last flag false the name appears in capitals, including the two-byte letter. The
    // literal is split after \xb6 because a hex escape would otherwise take in the following "ff".
    EXPECT_EQ(open.text, "/A/.../C/D\xc3\x84.TXT\nkann nicht ge\xc3\xb6"
                         "ffnet werden!\n\nDie Datei ist nicht "
                         "vorhanden oder\nder Zugriff ist nicht erlaubt.");
    EXPECT_EQ(open.caption, "Tarquel: Datei \xc3\xb6"
                            "ffnen");
    auto memory = FileErrorText("/x/y.txt", 54, true, true, true);
    EXPECT_EQ(memory.text, "/x/y.txt\nkann nicht ge\xc3\xb6"
                           "ffnet werden!\n\nEs steht nicht gen\xc3\xbc"
                           "gend Hauptspeicher\nzur Verf\xc3\xbcgung, um die Datei zu laden.");
    EXPECT_EQ(memory.caption, "Tarquel: Datei einf\xc3\xbcgen");
    EXPECT_EQ(FileErrorText("/x", 53, false, false, true).caption, "Tarquel: Datei speichern");
    EXPECT_EQ(FileErrorText("/x", 53, false, true, true).caption, "Tarquel: Block speichern unter");
    EXPECT_NE(FileErrorText("/x", 53, false, true, true).text.find("gespeichert"),
              std::string::npos);
}

TEST(FileError, TextIsLimitedWithoutCuttingACharacter) {
    // 399 one-byte characters, then two-byte ones: the 400th is the last.
    std::string name = "/" + std::string(398, 'x') + "\xc3\xa4\xc3\xa4";
    // The slash and 398 letters make 399 characters, and the next two-byte letter is the 400th.
    // The cut therefore falls at byte 401, not 400, and nothing of the message after the name
    // remains.
    auto box = FileErrorText(name, 55, true, false, true);
    EXPECT_EQ(box.text, name.substr(0, 401));
}
