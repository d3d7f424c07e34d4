/*
 * Checks captions, texts, icons and buttons of the program's message boxes. While a ScopedMessages
 * object lives, boxes land in its ScriptedMessages, so a test sets up the pair, calls one function
 * and reads the last box. Names and paths are shortened before they go into the sentence, and the
 * finished text has a length limit of its own. The global longNames decides whether a path appears
 * in capitals, so tests that depend on it set it through a guard.
 */
#include "dialogs/MessageBoxes.h"
#include "fakes/ScriptedMessages.h"
#include "fs/FileSystemLayer.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// Switches longNames for one scope, with the sense reversed: on means short names. The destructor
// puts back the value found at the start, even when a failed assertion leaves the test early, so
// the mode does not leak into later tests.
struct ShortNames {
    explicit ShortNames(bool on) : saved(longNames) { longNames = !on; }
    ~ShortNames() { longNames = saved; }
    bool saved;
};

TEST(MessageBoxes, ShowMessageUsesCaptionTextAndExclamation) {
    ScriptedMessages boxes;
    ScopedMessages scope(boxes);
    ShowMessage(29, 85);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Tarquel: Programm starten");
    EXPECT_EQ(boxes.Last().text, "Diese Datei ist mit keiner Anwendung\nverknüpft!");
    EXPECT_EQ(boxes.Last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(boxes.Last().buttons, MessageButtons::Ok);
}

TEST(MessageBoxes, StartErrorNamesLongProgramsByFileName) {
    struct Case {
        std::string program, shown;
    } cases[] = {
        {"/usr/bin/editor", "/usr/bin/editor"},
        {std::string(40, 'x'), std::string(40, 'x')},
        {"/opt/some/rather/long/installation/folder/bin/tool", "tool"},
        // 40 characters, but more than 40 bytes: counted as characters.
        {"/ä/" + std::string(37, 'y'), "/ä/" + std::string(37, 'y')},
    };
    // Up to 40 characters a program is shown whole, beyond that by its file name alone. The path
    // to "tool" has 50 characters and is cut; "/ä/" with 37 letters has exactly 40 characters in
    // 41 bytes and stays.
    for (const Case& c : cases) {
        ScriptedMessages boxes;
        ScopedMessages scope(boxes);
        ShowStartError(c.program);
        EXPECT_EQ(boxes.Last().text, c.shown + "\nkann nicht gestartet werden!") << c.program;
        EXPECT_EQ(boxes.Last().caption, "Tarquel: Programm starten");
        EXPECT_EQ(boxes.Last().icon, MessageIcon::Stop);
    }
}

TEST(MessageBoxes, FileErrorShortensPathAndPicksCaptionAndVerb) {
    ShortNames off(false);
    struct Case {
        std::string path;
        int reason;
        FileAction action;
        std::string caption, text;
    } cases[] = {
        {"/home/anna/brief.txt", 52, FileAction::Open, "Tarquel: Datei öffnen",
         "/home/anna/brief.txt\nkann nicht geöffnet werden!\n\nDie Datei ist nicht vorhanden "
         "oder\nder Zugriff ist nicht erlaubt."},
        {"/home/anna/texte/briefe/1996/brief.txt", 53, FileAction::Save, "Tarquel: Datei speichern",
         "/home/.../1996/brief.txt\nkann nicht gespeichert werden!\n\nDie Datei ist "
         "schreibgeschützt,\nder Zugriff ist nicht erlaubt oder\nder Datenträger ist nicht "
         "bereit."},
        // Out of memory has no "Die Datei " in front.
        {"/a/b.txt", 54, FileAction::Insert, "Tarquel: Datei einfügen",
         "/a/b.txt\nkann nicht geöffnet werden!\n\nEs steht nicht genügend Hauptspeicher\nzur "
         "Verfügung, um die Datei zu laden."},
        {"/a/b/c/d", 53, FileAction::SaveBlock, "Tarquel: Block speichern unter",
         "/a/.../c/d\nkann nicht gespeichert werden!\n\nDie Datei ist schreibgeschützt,\nder "
         "Zugriff ist nicht erlaubt oder\nder Datenträger ist nicht bereit."},
    };
    for (const Case& c : cases) {
        ScriptedMessages boxes;
        ScopedMessages scope(boxes);
        // The path keeps its first part and its last two; with more than three parts the middle
        // becomes "...". This goes by parts, not by length: "/a/b/c/d" grows from 8 to 10
        // characters. The reason is the number of a text, and the action picks the caption and the
        // verb: Open and Insert say "geöffnet", Save and SaveBlock "gespeichert".
        ShowFileError(c.path, c.reason, c.action);
        EXPECT_EQ(boxes.Last().caption, c.caption) << c.path;
        EXPECT_EQ(boxes.Last().text, c.text) << c.path;
        EXPECT_EQ(boxes.Last().icon, MessageIcon::Stop);
    }
}

TEST(MessageBoxes, FileErrorInCapitalsWithShortNamesAndLimitedWithoutSplittingCharacters) {
    ScriptedMessages boxes;
    ScopedMessages scope(boxes);
    {
        // The inner block ends the short-name mode before the next case, which expects its small
        // letters unchanged.
        ShortNames on(true);
        ShowFileError("/tmp/brief.txt", 55, FileAction::Insert);
        EXPECT_EQ(boxes.Last().text.substr(0, 15), "/TMP/BRIEF.TXT\n");
    }
    // A file name of 500 "ä" (two bytes each) is cut at 400 characters.
    std::string name;
    for (int i = 0; i < 500; ++i) name += "ä";
    ShowFileError("/" + name, 52, FileAction::Open);
    const std::string& text = boxes.Last().text;
    size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    EXPECT_EQ(characters, 400u);
    // The slash takes one byte and each "ä" two, which makes 799. The limit covers the whole text,
    // so the error sentence after the name is cut away too.
    EXPECT_EQ(text.size(), 1 + 399 * 2u); // "/" and 399 whole "ä"
}

TEST(MessageBoxes, AskSaveChangesNamesTheFileAndReturnsTheAnswer) {
    ScriptedMessages boxes{MessageAnswer::No, MessageAnswer::Cancel};
    ScopedMessages scope(boxes);
    // The scripted answers are handed out in order, No to this call and Cancel to the next.
    EXPECT_EQ(AskSaveChanges("/home/anna/brief.txt", false), MessageAnswer::No);
    EXPECT_EQ(boxes.Last().caption, "Tarquel: Datei verlassen");
    EXPECT_EQ(boxes.Last().text, "Die Datei  \"brief.txt\"\nwurde geändert!\n\nOhne Speichern "
                                 "gehen alle Änderungen verloren.\nJetzt speichern ?");
    EXPECT_EQ(boxes.Last().buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(boxes.Last().icon, MessageIcon::Question);

    // A "%s" inside the name is shown as it is, not filled in again.
    EXPECT_EQ(AskSaveChanges("/tmp/100%s.txt", true), MessageAnswer::Cancel);
    // The second argument selects the variant for a program start, with another caption and
    // another sentence.
    EXPECT_EQ(boxes.Last().caption, "Tarquel: Programm starten");
    EXPECT_EQ(boxes.Last().text.substr(0, 25), "Die Datei  \"100%s.txt\"\nwu");
    EXPECT_NE(boxes.Last().text.find("vor Programmstart"), std::string::npos);
}

} // namespace
} // namespace tarquel
