/*
 * Checks the text layer under the settings: a Profile parses INI text, answers lookups, takes
 * changes and writes the text back. Parse followed by Serialise must give the same bytes, and a
 * change may touch only the lines it concerns, so comments, blank lines, spelling and line ends
 * stay. Set reports refusal through its result and then leaves the text alone. Most cases compare
 * the whole serialised text, so a stray edit anywhere shows up.
 */
#include "settings/Profile.h"

#include <gtest/gtest.h>

#include <random>

namespace tarquel {
namespace {

TEST(ProfileTest, FindsSectionsAndKeysWithoutRegardToCase) {
    Profile p;
    p.Parse("key=preamble\n"
            "; comment=no\n"
            "[Options]\n"
            "  save =  0,1,2  \n"
            "SAVE=second\n"
            "novalue\n"
            "[options]\n"
            "SIZE=hidden by the first section\n"
            "[Empty]\n"
            "E=\n");
    // Two keys match here, "save" and "SAVE"; the first one wins, and the blanks around its value
    // are cut off.
    EXPECT_EQ(p.Get("OPTIONS", "Save"), "0,1,2");
    EXPECT_EQ(p.Get("Options", "SIZE"), std::nullopt); // only the first section counts
    EXPECT_EQ(p.Get("Options", "novalue"), std::nullopt);
    EXPECT_EQ(p.Get("Options", "; comment"), std::nullopt);
    EXPECT_EQ(p.Get("", "key"), std::nullopt); // keys before any section belong to none
    // An existing key with nothing after "=" gives an empty string, not nullopt, so callers can
    // tell an empty value from an absent one.
    EXPECT_EQ(p.Get("empty", "e"), "");
    EXPECT_TRUE(p.HasSection("EMPTY"));
    EXPECT_FALSE(p.HasSection("Missing"));
}

TEST(ProfileTest, ChangesOnlyWhatItIsAskedToChange) {
    const std::string original = "; my settings\r\n"
                                 "[Options]\r\n"
                                 "save=1,2\r\n"
                                 "Other = stays  \r\n"
                                 "\r\n"
                                 "; end of options\r\n"
                                 "[Fremd]\r\n"
                                 "x=\xE4\xF6\xFC\x01\r\n"
                                 "[Files]\r\n"
                                 "FILE1=a\r\n"
                                 "FILE2=b\r\n"
                                 "file2=duplicate\r\n"
                                 "[Last]\r\n"
                                 "k=v"; // no line end at the very end
    Profile p;
    p.Parse(original);
    EXPECT_EQ(p.Serialise(), original);
    EXPECT_FALSE(p.Changed());

    EXPECT_TRUE(p.Set("OPTIONS", "SAVE", "9"));   // the key keeps its spelling
    EXPECT_TRUE(p.Set("Options", "SIZE", "1,2")); // after the last key, before the blank line
    EXPECT_TRUE(p.Delete("files", "FILE2"));      // both duplicates go
    // The last line of the input has no line end. It must get one before the new key follows, and
    // in the file's own form: "k=v" becomes "k=v\r\n", or both keys would share a line.
    EXPECT_TRUE(p.Set("Last", "k2", "w"));
    // A section that does not exist yet is added at the end, set off by a blank line.
    EXPECT_TRUE(p.Set("New", "A", "1"));
    EXPECT_TRUE(p.Changed());
    EXPECT_EQ(p.Serialise(), "; my settings\r\n"
                             "[Options]\r\n"
                             "save=9\r\n"
                             "Other = stays  \r\n"
                             "SIZE=1,2\r\n"
                             "\r\n"
                             "; end of options\r\n"
                             "[Fremd]\r\n"
                             "x=\xE4\xF6\xFC\x01\r\n"
                             "[Files]\r\n"
                             "FILE1=a\r\n"
                             "[Last]\r\n"
                             "k=v\r\n"
                             "k2=w\r\n"
                             "\r\n"
                             "[New]\r\n"
                             "A=1\r\n");
    EXPECT_EQ(p.Get("Files", "file2"), std::nullopt);

    // Setting a key removes later duplicates, which would otherwise come back
    // once it is deleted.
    p.Parse("[S]\nk=1\nK=2\n");
    EXPECT_TRUE(p.Set("s", "k", "3"));
    EXPECT_EQ(p.Serialise(), "[S]\nk=3\n");

    // Deleting a section deletes every section of that name.
    p.Parse("[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n");
    EXPECT_TRUE(p.DeleteSection("a"));
    EXPECT_EQ(p.Serialise(), "[B]\ny=2\n");
    EXPECT_FALSE(p.DeleteSection("a"));
    // The section is gone by now, so Set creates it anew at the end, spelled as in this call,
    // "[A]", and not as in the earlier "[a]".
    EXPECT_TRUE(p.Set("A", "x", "4"));
    EXPECT_EQ(p.Serialise(), "[B]\ny=2\n\n[A]\nx=4\n");
}

TEST(ProfileTest, RefusesValuesThatWouldReadBackDifferently) {
    Profile p;
    p.Parse("[Files]\nFILE1=old\n");
    const struct {
        const char* section;
        const char* key;
        std::string value;
    } refused[] = {
        {"Files", "FILE1", "a\n[Options]\nSAVE=0"}, // a name with a line break
        {"Fi\rles", "FILE1", "x"},
        {"Files", "FILE1", std::string("a\0b", 3)},
        {"Files", "FILE=1", "x"},
        {"Files", "[FILE1", "x"},
        {"Files", ";FILE1", "x"},
        {"Fi]les", "FILE1", "x"},
        {"Files", "", "x"},
        {"", "FILE1", "x"},
    };
    // Each of these would change the structure of the file or be read as something else: a line
    // feed starts a new line, "=" ends the key early, a leading ";" makes a comment and a leading
    // "[" a header. A refused Set must not even mark the profile as changed.
    for (const auto& r : refused) EXPECT_FALSE(p.Set(r.section, r.key, r.value)) << r.key;
    EXPECT_EQ(p.Serialise(), "[Files]\nFILE1=old\n");
    EXPECT_FALSE(p.Changed());

    // What can be stored reads back exactly: carriage returns, blanks at the
    // ends and quotes of the value's own.
    const std::string accepted[] = {"a\rb", "end\r", "  both  ", "\"quoted\"", "\"", "x \""};
    // The value is read by a second Profile from the serialised text, so the quoting on writing
    // and its removal on reading are checked together.
    for (const std::string& v : accepted) {
        ASSERT_TRUE(p.Set("Files", "FILE2", v));
        Profile again;
        again.Parse(p.Serialise());
        EXPECT_EQ(again.Get("Files", "FILE2"), v);
    }
}

TEST(ProfileTest, RandomBytesParseAndWriteBack) {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated. About one
    // byte in seven is forced to a line feed to get many short lines. The inserted text begins
    // with a line feed so that its header starts a line of its own.
    std::mt19937 random(7);
    std::string bytes(1 << 20, '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 7 == 0 ? '\n' : random() & 0xFF);
    bytes.insert(1000, "\n[Options]\nSAVE=1\n");
    Profile p;
    p.Parse(bytes);
    EXPECT_EQ(p.Serialise(), bytes);
    ASSERT_TRUE(p.Set("Options", "SAVE", "2"));
    EXPECT_EQ(p.Get("Options", "SAVE"), "2");
    Profile again;
    again.Parse(p.Serialise());
    EXPECT_EQ(again.Get("Options", "SAVE"), "2");
}

} // namespace
} // namespace tarquel
