/*
 * Exercises the settings store end to end, with real files in a temporary directory. A test writes
 * raw INI bytes, has a store read them and fill a Settings value, and checks the fields; the
 * saving tests then put the value back into the same store, write it out and search the resulting
 * text. Read comes before loading and Write after saving, and a store whose Read failed must
 * refuse the Write. Names are compared under the global longNames, which tests switch and must put
 * back. Fault injection swaps the file layer for single calls to show what a failed read or write
 * leaves behind.
 */
#include "settings/SettingsStore.h"

#include "fs/FaultInjectingFileSystem.h"
#include "fs/FileSystemLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace tarquel {
namespace {

namespace stdfs = std::filesystem;

// Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Gives each test its own directory, a simulated screen and colours, and helpers that carry bytes
// through a store. The two system colours differ, so an assertion can tell which one a default
// came from.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/tq_settings_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        // Only the path is set here. The tarqul folder does not exist until WriteIni or a store's
        // Write creates it, which the private folder test depends on.
        path = root + "/tarqul/TARQUL.INI";
        longNames = true;
        // The size limits expected below follow from this screen: an oversized width becomes 1004
        // (1024 - 20) and an oversized height 748 (768 - 20).
        env.screenWidth = 1024;
        env.screenHeight = 768;
        env.windowTextColour = 0x112233;
        env.windowColour = 0xAABBCC;
        // Every face but one counts as installed, so the fallback for an absent font can be
        // provoked by name.
        env.fontExists = [](std::string_view face) { return face != "Missing Face"; };
    }
    void TearDown() override {
        // longNames is global and outlives the fixture, so a test that turned it off would
        // otherwise change how later tests compare names.
        longNames = true;
        std::error_code ec;
        stdfs::remove_all(root, ec);
    }
    void WriteIni(const std::string& bytes) {
        stdfs::create_directories(root + "/tarqul");
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before a store reads them. Binary mode keeps CR and NUL bytes as given, and old content
        // is truncated.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Writes bytes as the settings file and reads it through store.
    Settings LoadInto(SettingsStore& store, const std::string& bytes) {
        WriteIni(bytes);
        EXPECT_TRUE(store.Read());
        Settings s;
        store.LoadSettings(s, env);
        store.LoadFileGroups(s);
        return s;
    }
    // Uses a new store and a rewritten file each time, so nothing from an earlier call in the same
    // test carries over.
    Settings Load(const std::string& bytes) {
        SettingsStore store(path);
        return LoadInto(store, bytes);
    }
    // Loads bytes, saves them unchanged and returns the file written.
    std::string RoundTrip(const std::string& bytes) {
        // Loading and saving must share one store: it holds the text that was read, and keys the
        // program does not own are written back from there.
        SettingsStore store(path);
        Settings s = LoadInto(store, bytes);
        store.SaveSettings(s);
        store.SaveFileGroups(s);
        EXPECT_TRUE(store.Write());
        return ReadAll(path);
    }
    std::string root, path;
    SettingsEnvironment env;
};

TEST_F(SettingsStoreTest, MissingFileGivesEveryDefault) {
    SettingsStore store(root + "/none/TARQUL.INI");
    // A missing file, even in a missing folder, is a successful read of nothing. That sets it
    // apart from an unreadable file, for which Read returns false and Write is blocked.
    EXPECT_TRUE(store.Read());
    Settings s;
    store.LoadSettings(s, env);
    EXPECT_EQ(s.options.values, ProgramOptions().values);
    EXPECT_EQ(s.placement.x, 10);
    EXPECT_EQ(s.placement.width, 620);
    EXPECT_EQ(s.placement.height, 460);
    EXPECT_EQ(s.kinds[KindIndexOf(KindText)].initialValues, (std::array<int16_t, 3>{8, 0, 0}));
    EXPECT_EQ(s.kinds[KindIndexOf(KindText)].textColour, 0x112233);
    EXPECT_EQ(s.kinds[KindIndexOf(KindHex)].backgroundColour, 0xAABBCC);
    EXPECT_EQ(s.kinds[KindIndexOf(KindGrep)].extraColour, 0x112233);
    const FontDescription& text = s.fonts[KindIndexOf(KindText)];
    EXPECT_EQ(text.height, 15);
    EXPECT_EQ(text.width, 8);
    EXPECT_EQ(text.weight, 400);
    EXPECT_EQ(text.outPrecision, 1);
    EXPECT_EQ(text.clipPrecision, 2);
    EXPECT_EQ(text.quality, 1);
    EXPECT_EQ(text.pitchAndFamily, 0x31);
    EXPECT_EQ(text.faceName, "Fixedsys");
    // True because the environment's fontExists accepts "MS LineDraw"; the face is looked up even
    // when no OEM key is present.
    EXPECT_TRUE(s.dosFontFound);
    EXPECT_EQ(s.dosFont.faceName, "MS LineDraw");
    EXPECT_EQ(s.dosFont.height, -13);
    EXPECT_EQ(s.dosFont.weight, 400);
    EXPECT_EQ(s.dosFont.charSet, 2);
    ASSERT_EQ(s.fileFilters.size(), 1u);
    EXPECT_EQ(s.fileFilters[0], (FileFilter{"Alle Dateien", "*.*"}));
    EXPECT_TRUE(s.recentFiles.Empty());
    EXPECT_EQ(s.pathsSave, 1);
    EXPECT_TRUE(s.htmlShow);
    EXPECT_EQ(s.htmlColour, 0xFF);
    EXPECT_EQ(s.grepSettings.lastDirectory, stdfs::current_path().string());
    EXPECT_EQ(s.searchFlags, SearchFlags());
}

TEST_F(SettingsStoreTest, ReadingRulesOfTheKeys) {
    stdfs::create_directories(root + "/da");
    // One file covers many independent rules. Each bad value must fall back alone, without
    // disturbing its neighbours or the other sections.
    Settings s = Load("[Options]\n"
                      "SAVE=0,9\n"
                      "THREADS=-3\n"
                      "SIZE=5000,20,3000,-5,1\n"
                      "S_FL=0144\n"
                      "G_FL=zz\n"
                      "F_FL=1\n"
                      "[Inits]\n"
                      "TXT=3,1\n"
                      "HEX=1,0,20\n"
                      "GRP=4,x,16\n"
                      "[Colors]\n"
                      "TXT=000000FF,00FFFFFF\n"
                      "HEX=FF,zz,123456789\n"
                      "[Fonts]\n"
                      "OEM=-14,2\n"
                      "TXT=-20,0,0,0,700,1,0,513,12545,Courier New ,rest\n"
                      "HEX=1,2,3\n"
                      "GRP=1,2,3,4,x,6,7,8,9,Face\n"
                      "[Page]\n"
                      "HEAD=&N Seite &S und noch viel mehr Text als neununddreissig\n"
                      "MLEFT=5001\n"
                      "MTOP=250\n"
                      "MBOTTOM=-1\n"
                      "[GrepDirs]\n"
                      "DIR1=" +
                      root + "/da\nDIR2=" + root + "/weg\nDIR3=" + root +
                      "\n"
                      "[SrchText]\n"
                      "STR1=eins\n"
                      "STR2=zwei\n"
                      "STR4=vier\n"
                      "[HTML]\n"
                      "COLOR=zz\n");
    // SAVE=0,9: option 1 out of range, option 3 read as 0, the tab width 0
    // back to 8.
    EXPECT_EQ(s.options[OptionStartAction], 1);
    EXPECT_EQ(s.options[OptionToolbar], 0);
    EXPECT_EQ(s.options[OptionTabWidth], 8);
    // Fields that SAVE leaves out are read as 0, not as their defaults. Option 5 is 1 by default,
    // and the 0 it gets here is what keeps the [Fonts] section below from being read.
    EXPECT_EQ(s.options[OptionFontsInSettings], 0);
    EXPECT_EQ(s.options[OptionWrapColumn], 0);
    // SIZE: x beyond the screen, height negative, width wider than it.
    EXPECT_EQ(s.placement.x, 10);
    EXPECT_EQ(s.placement.y, 20);
    // The width 3000 is cut to 1004, while the x of 5000 goes back to its default of 10 and is not
    // clamped to the screen edge.
    EXPECT_EQ(s.placement.width, 1004);
    EXPECT_EQ(s.placement.height, 0);
    EXPECT_EQ(s.placement.maximised, 1);
    // 0x144 = bits 2, 6 and 8.
    EXPECT_TRUE(s.searchFlags.confirmReplace && s.searchFlags.regularExpressions);
    EXPECT_FALSE(s.searchFlags.markedTextOnly || s.searchFlags.fromCursor);
    EXPECT_TRUE(s.searchFlags.matchCase);
    // "zz" is not hexadecimal, so no flag is set.
    EXPECT_EQ(s.grepSettings.FlagBits(), 0);
    EXPECT_TRUE(s.shareDenyNone);
    EXPECT_EQ(s.threads, 0); // a negative count is no cap
    EXPECT_EQ(Load("[Options]\nTHREADS=3\n").threads, 3);
    // Inits: one comma ignores the value (then tab width and indent come from
    // options 7 and 9); 20 and "x" keep the previous values.
    EXPECT_EQ(s.kinds[KindIndexOf(KindText)].initialValues, (std::array<int16_t, 3>{8, 0, 0}));
    EXPECT_EQ(s.kinds[KindIndexOf(KindHex)].initialValues, (std::array<int16_t, 3>{1, 0, 0}));
    // The bad middle field does not stop the reading: 16 after it is still taken, whereas the 20
    // in the HEX line is refused.
    EXPECT_EQ(s.kinds[KindIndexOf(KindGrep)].initialValues, (std::array<int16_t, 3>{4, 0, 16}));
    // Colors: one comma gives the system colours; fields that do not convert
    // keep them; at most 8 hexadecimal characters.
    EXPECT_EQ(s.kinds[KindIndexOf(KindText)].textColour, 0x112233);
    EXPECT_EQ(s.kinds[KindIndexOf(KindText)].backgroundColour, 0xAABBCC);
    EXPECT_EQ(s.kinds[KindIndexOf(KindHex)].textColour, 0xFF);
    EXPECT_EQ(s.kinds[KindIndexOf(KindHex)].backgroundColour, 0xAABBCC);
    // The nine characters 123456789 are cut to the first eight and then converted; the field is
    // not rejected for its length.
    EXPECT_EQ(s.kinds[KindIndexOf(KindHex)].extraColour, 0x12345678);
    // Without option 5 the fonts section is not read.
    EXPECT_EQ(s.fonts[KindIndexOf(KindText)], FontDescription::SystemFixed());
    EXPECT_EQ(s.dosFont, FontDescription::OemFixed());
    EXPECT_FALSE(s.dosFontFound);
    // The template is cut to its first 39 characters, which end with "als".
    EXPECT_EQ(s.pageSetup.headerTemplate, "&N Seite &S und noch viel mehr Text als");
    // A margin outside its range becomes 0 and is not clamped: 5001 and -1 both give 0, while 250
    // is kept.
    EXPECT_EQ(s.pageSetup.marginLeft, 0);
    EXPECT_EQ(s.pageSetup.marginTop, 250);
    EXPECT_EQ(s.pageSetup.marginBottom, 0);
    // A directory that is gone is dropped.
    EXPECT_EQ(s.grepSettings.searchDirectories, (std::vector<std::string>{root + "/da", root}));
    // A list ends at its first missing key.
    EXPECT_EQ(s.searchHistory, (std::vector<std::string>{"eins", "zwei"}));
    EXPECT_EQ(s.htmlColour, 0xFF);
}

TEST_F(SettingsStoreTest, AbsurdNumbersSaturateBeforeTheRangeChecks) {
    // Numbers must saturate at the 16-bit limits and not wrap. Keeping the low 16 bits of
    // 99999999999 would give -6145, and the height would then come out as 0, as it does for -5,
    // instead of 748.
    Settings s = Load("[Options]\n"
                      "SAVE=99999999999999999999999,-99999999999,1,1,1,1,1,99999,0,0,0,0,0,1000\n"
                      "SIZE=99999999999,99999999999,99999999999,99999999999,99999999999\n"
                      "[Page]\n"
                      "MTOP=99999999999999\n"
                      "PRLNR=-99999999999999\n");
    // This option has no range check, so the saturated value itself shows. The next one saturates
    // to -32768, fails its check and returns to its default of 1.
    EXPECT_EQ(s.options[OptionBackup], 32767);
    EXPECT_EQ(s.options[OptionStartAction], 1);
    EXPECT_EQ(s.options[OptionTabWidth], 8);
    // The 1000 in the fourteenth field is out of range and gives the default 72, although a 0 in
    // this option is accepted as it stands.
    EXPECT_EQ(s.options[OptionWrapColumn], 72);
    EXPECT_EQ(s.placement.x, 10);
    EXPECT_EQ(s.placement.width, 1004);
    EXPECT_EQ(s.placement.height, 748);
    EXPECT_EQ(s.placement.maximised, 32767);
    EXPECT_EQ(s.pageSetup.marginTop, 0);
    // Not range checked either, so the lower 16-bit limit stays visible, unlike the top margin,
    // which falls back to 0.
    EXPECT_EQ(s.pageSetup.printLineNumbers, -32768);
}

TEST_F(SettingsStoreTest, FontsAreReadWithOptionFive) {
    // The sixth SAVE field is option 5, set to 1 here so that [Fonts] counts. The font lines
    // repeat those of the reading rules test, where they were ignored.
    const char* fonts = "[Options]\n"
                        "SAVE=0,1,0,2,0,1\n"
                        "[Fonts]\n"
                        "TXT=-20,0,0,0,700,1,0,513,12545,Courier New ,rest\n"
                        "HEX=1,2,3\n"
                        "GRP=1,2,3,4,x,6,7,8,9,Face\n"
                        "OEM=-14,2\n";
    Settings s = Load(fonts);
    const FontDescription& text = s.fonts[KindIndexOf(KindText)];
    EXPECT_EQ(text.height, -20);
    EXPECT_EQ(text.weight, 700);
    EXPECT_EQ(text.italic, 1);
    // Two byte-sized members share one number. 513 is 0x0201: the low byte 1 is outPrecision and
    // the high byte 2 clipPrecision. Likewise the high byte of 12545 (0x3101) is pitchAndFamily,
    // 0x31.
    EXPECT_EQ(text.outPrecision, 1);
    EXPECT_EQ(text.clipPrecision, 2);
    EXPECT_EQ(text.pitchAndFamily, 0x31);
    // The face name ends at the next comma and loses its trailing blank, so ",rest" is ignored.
    EXPECT_EQ(text.faceName, "Courier New");
    // Too few commas, or one number that does not convert: the default.
    EXPECT_EQ(s.fonts[KindIndexOf(KindHex)].faceName, "Fixedsys");
    EXPECT_EQ(s.fonts[KindIndexOf(KindGrep)], FontDescription::SystemFixed());
    // OEM=-14,2: bold, height -14.
    EXPECT_TRUE(s.dosFontFound);
    EXPECT_EQ(s.dosFont.height, -14);
    EXPECT_EQ(s.dosFont.weight, 700);
    EXPECT_EQ(s.dosFont.italic, 0);

    // The second OEM number is a style: 1 is italic, 2 bold and 3 both. A bad height falls back to
    // -13 without losing the style, as "8,3" shows, but an absent face discards the given height
    // as well and reports the font as not found.
    struct {
        const char* value;
        int height, weight, italic;
        const char* face;
        bool found;
    } oem[] = {
        {"50,0", -13, 400, 0, "MS LineDraw", true}, // height out of range
        {"-9,1", -9, 400, 1, "MS LineDraw", true},
        {"8,3", -13, 700, 1, "MS LineDraw", true}, // 8 is not strictly inside
        {"39,0,Lucida", 39, 400, 0, "Lucida", true},
        {"-14,0,Missing Face", -13, 400, 0, "Terminal", false}, // stock OEM font
        {"", -13, 400, 0, "MS LineDraw", true},
    };
    for (const auto& c : oem) {
        s = Load(std::string("[Options]\nSAVE=0,1,0,2,0,1\n[Fonts]\nOEM=") + c.value + "\n");
        EXPECT_EQ(s.dosFont.height, c.height) << c.value;
        EXPECT_EQ(s.dosFont.weight, c.weight) << c.value;
        EXPECT_EQ(s.dosFont.italic, c.italic) << c.value;
        EXPECT_EQ(s.dosFont.faceName, c.face) << c.value;
        EXPECT_EQ(s.dosFontFound, c.found) << c.value;
    }
}

TEST_F(SettingsStoreTest, RecentFilesKeepTheirPositions) {
    // Stored lines and columns count from 1 and are held from 0, so "12;5" loads as 11 and 4. A
    // stored column of 0 marks a position that is taken unchanged: "4096,0" loads as 4096 with
    // column -1. The numbers are split off at the end of the value, because a name may itself
    // contain semicolons and commas. Oversized numbers give the largest value of the member's
    // type.
    struct {
        const char* value;
        const char* name;
        int32_t position;
        int16_t column;
    } cases[] = {
        {"c:\\texte\\brief.txt;12;5", "c:\\texte\\brief.txt", 11, 4},
        {"/a/b.bin,4096,0", "/a/b.bin", 4096, -1}, // hex entries use column 0
        {"/a/c;x;-3", "/a/c", 0, 0},
        {"/a/d", "/a/d", 0, 0},
        {"/a/e;7", "/a/e", 6, 0},
        {"/a/mit;semikolon,und komma.txt;3;2", "/a/mit;semikolon,und komma.txt", 2, 1},
        {"/a/f;99999999999;99999", "/a/f", 2147483647, 32767},
    };
    for (const auto& c : cases) {
        Settings s = Load(std::string("[Files]\nFILE1=") + c.value + "\n");
        // Has to be an ASSERT: the lines below index the first entry, which does not exist if the
        // value was dropped.
        ASSERT_EQ(s.recentFiles.entries.size(), 1u) << c.value;
        EXPECT_EQ(s.recentFiles.entries[0].fileName, c.name);
        EXPECT_EQ(s.recentFiles.entries[0].position, c.position) << c.value;
        EXPECT_EQ(s.recentFiles.entries[0].column, c.column) << c.value;
    }
    // Written back in the same form; keys beyond the list are deleted.
    const std::string written = RoundTrip("[Files]\n"
                                          "FILE1=c:\\texte\\brief.txt;12;5\n"
                                          "FILE2=;1;1\n"
                                          "FILE3=/a/b.bin;4096;0\n"
                                          "FILE7=/old\n");
    // The entry without a name is dropped and the list closes up, so b.bin moves from FILE3 to
    // FILE2. Its position goes out as 4096, not 4097, because column -1 is written as 0.
    EXPECT_NE(written.find("[Files]\nFILE1=c:\\texte\\brief.txt;12;5\nFILE2=/a/b.bin;4096;0\n"),
              std::string::npos)
        << written;
    EXPECT_EQ(written.find("FILE3"), std::string::npos);
    EXPECT_EQ(written.find("/old"), std::string::npos);
}

// A set chosen by hand goes into SETn beside the FILEn list, matched by name,
// and "U_FL" is written once detection is off.
TEST_F(SettingsStoreTest, RecentCharsetsAndUtf8Detection) {
    // The numbers of SETn and FILEn are unrelated: SET1 belongs to FILE2. SET3 names a file that
    // is not in the list and has no effect, and the unknown letter in SET4 does not replace the
    // 'U' that SET2 gave the same file.
    Settings s = Load("[Options]\nU_FL=0\n[Files]\nFILE1=/a/u.txt;3;1\nFILE2=/a/w.txt;1;1\n"
                      "SET1=A;/a/w.txt\nSET2=U;/a/u.txt\nSET3=U;/a/gone.txt\nSET4=X;/a/u.txt\n");
    EXPECT_FALSE(s.detectUtf8);
    ASSERT_EQ(s.recentFiles.entries.size(), 2u);
    EXPECT_EQ(s.recentFiles.entries[0].charset, 'U');
    EXPECT_EQ(s.recentFiles.entries[1].charset, 'A');
    const std::string written = RoundTrip("[Files]\nFILE1=/a/u.txt;3;1\nFILE2=/a/w.txt;1;1\n"
                                          "SET1=U;/a/u.txt\nSET2=U;/a/old.txt\n");
    EXPECT_NE(written.find("SET1=U;/a/u.txt\n"), std::string::npos) << written;
    // The charset of old.txt has no entry in the file list to attach to, so saving removes its key
    // instead of carrying it along.
    EXPECT_EQ(written.find("SET2"), std::string::npos) << written;
    EXPECT_EQ(written.find("U_FL"), std::string::npos) << written; // default: not written
}

// The switches for today's editors' habits: off unless set, written once on
// or once present (so a switch turned off again stays visible as 0).
TEST_F(SettingsStoreTest, HabitSwitches) {
    Settings none = Load("[Options]\nSAVE=0\n");
    EXPECT_FALSE(none.tabs);
    EXPECT_FALSE(none.keyProfile);
    EXPECT_FALSE(none.reloadSilently);
    Settings on = Load("[Options]\nTABS=1\nKEYS=1\nRELOAD=1\n");
    EXPECT_TRUE(on.tabs);
    EXPECT_TRUE(on.keyProfile);
    EXPECT_TRUE(on.reloadSilently);
    const std::string untouched = RoundTrip("[Options]\nSAVE=0\n");
    for (const char* key : {"TABS", "KEYS", "RELOAD"})
        EXPECT_EQ(untouched.find(key), std::string::npos) << untouched;
    // KEYS=0 equals the default, yet it must be written because the key was already in the file.
    const std::string kept = RoundTrip("[Options]\nTABS=1\nKEYS=0\nRELOAD=1\n");
    for (const char* line : {"TABS=1\n", "KEYS=0\n", "RELOAD=1\n"})
        EXPECT_NE(kept.find(line), std::string::npos) << kept;
}

TEST_F(SettingsStoreTest, ListsFiltersProgramsAndGroups) {
    Settings s = Load("[Filter]\n"
                      "FLT1=Texte@*.txt;*.doc\n"
                      "FLT2=kaputt\n"
                      "FLT3=Quellen@*.c@Kopf@*.h\n"
                      "FLT5=nach der Luecke@*.x\n"
                      "[Dirs]\n"
                      "DIR1=/Home/Texte\n"
                      "DIR3=/Home/Drei\n"
                      "[Progs]\n"
                      "PRG1=Kompilieren;/usr/bin/CC; -o |;x||y|; %1;/tmp;1\n"
                      "PRG2=;nothing\n"
                      "PRG3=Nur Name\n"
                      "PRG4=Ohne;/bin/Prog\n"
                      "[FileGroupA]\n"
                      "NAME=Erste\n"
                      "FILEA=/a\n"
                      "FILEB=\n"
                      "FILEC=/c\n"
                      "FILEE=/e\n"
                      "[FileGroupB]\n"
                      "NAME=Leer\n"
                      "[FileGroupC]\n"
                      "NAME=Zweite\n"
                      "FILEA=/z\n"
                      "[FileGroupE]\n"
                      "NAME=nach der Luecke\n"
                      "FILEA=/q\n");
    // A filter line may hold several name and pattern pairs, so FLT3 gives two entries. FLT2 has
    // no "@" and is skipped without ending the list; the absent FLT4 does end it, and FLT5 is not
    // reached.
    EXPECT_EQ(s.fileFilters, (std::vector<FileFilter>{
                                 {"Texte", "*.txt;*.doc"}, {"Quellen", "*.c"}, {"Kopf", "*.h"}}));
    // Unlike the filters, this list is read past a missing number: DIR2 is absent and DIR3 still
    // counts.
    EXPECT_EQ(s.recentDirectories, (std::vector<std::string>{"/Home/Texte", "/Home/Drei"}));
    ASSERT_EQ(s.externalPrograms.size(), 2u);
    // A "|" makes the next character literal, so "|;" is a semicolon inside the field and "||" a
    // single bar: " -o |;x||y|; %1" becomes "-o ;x|y; %1", with the leading blank removed.
    EXPECT_EQ(s.externalPrograms[0],
              (ExternalProgram{"Kompilieren", "/usr/bin/CC", "-o ;x|y; %1", "/tmp", true}));
    // A name and a command are enough; the fields left out become empty or false. PRG2 has no name
    // and PRG3 no command, so both are skipped.
    EXPECT_EQ(s.externalPrograms[1], (ExternalProgram{"Ohne", "/bin/Prog", "", "", false}));
    // A group without files is dropped; reading goes on past it, but a
    // missing letter ends it. Empty entries are removed.
    EXPECT_EQ(s.fileGroups, (std::vector<FileGroup>{{"Erste", {"/a", "/c"}}, {"Zweite", {"/z"}}}));

    longNames = false; // short-name mode lower-cases names
    s = Load("[Dirs]\nDIR1=/Home/Texte\n[Progs]\nPRG1=Menü;/BIN/X;A;/TMP;0\n");
    EXPECT_EQ(s.recentDirectories, (std::vector<std::string>{"/home/texte"}));
    // Path, arguments and directory are lower-cased, but the menu name keeps its capital.
    EXPECT_EQ(s.externalPrograms[0], (ExternalProgram{"Menü", "/bin/x", "a", "/tmp", false}));
}

TEST_F(SettingsStoreTest, SavingKeepsForeignTextAndRewritesItsOwnKeys) {
    const std::string original = "; handgeschrieben\n"
                                 "[Options]\n"
                                 "SAVE=1,2,0,1,0,1,1,4,0,0,0,1,0,72,0,1,0,0,0\n"
                                 "F_FL=1\n"
                                 "D_FL=1\n"
                                 "[HTML]\n"
                                 "SHOW=0\n"
                                 "COLOR=00FF00\n"
                                 "[Paths]\n"
                                 "SAVE=0\n"
                                 "[Filter]\n"
                                 "FLT1=Alt@*.alt\n"
                                 "[Progs]\n"
                                 "PRG1=Alt;/bin/alt;;;0\n"
                                 "[MultRepl A]\n"
                                 "NAME=fremd\n"
                                 "[FileGroupB]\n"
                                 "NAME=verwaist\n"
                                 "FILEA=/x\n";
    SettingsStore store(path);
    Settings s = LoadInto(store, original);
    EXPECT_TRUE(s.fileGroups.empty()); // B without A is never read
    s.options[OptionBackup] = 0;
    s.recentFiles.Add("/NEU.txt", 2, 3);
    // The second Add replaces the position of the first, so the file must end up with "5;1" (4 and
    // 0 counted from 1) and not "3;4".
    s.recentFiles.Add("/NEU.txt", 4, 0); // the same file again: one entry
    s.fileGroups.push_back({"G", {"/g1", "/g2"}});
    // Unchanged lists are not written; a filter change is.
    s.fileFilters.push_back({"Neu", "*.neu"});
    s.grepSettings.lastDirectory = "/suche";
    store.SaveSettings(s);
    store.SaveFileGroups(s);
    ASSERT_TRUE(store.Write());
    const std::string written = ReadAll(path);
    // rfind with position 0 tests for a prefix, so this pins the start of the file: the comment
    // stays, SAVE is replaced in place, and the new SIZE key goes behind the keys already in the
    // section.
    EXPECT_EQ(
        written.rfind("; handgeschrieben\n[Options]\nSAVE=0,2,0,1,0,1,1,4,0,0,0,1,0,72,0,1,0,0,0"
                      "\nF_FL=1\nD_FL=1\nSIZE=10,10,620,460,0\n",
                      0),
        0u)
        << written;
    EXPECT_NE(written.find("[HTML]\nSHOW=0\nCOLOR=00FF00\n"), std::string::npos);
    EXPECT_NE(written.find("[Paths]\nSAVE=0\nOPEN="), std::string::npos);
    EXPECT_NE(written.find("GREP=/suche\n"), std::string::npos);
    EXPECT_NE(written.find("[Filter]\nFLT1=Alt@*.alt\n"), std::string::npos); // not changed
    EXPECT_NE(written.find("[Progs]\nPRG1=Alt;/bin/alt;;;0\n"), std::string::npos);
    EXPECT_NE(written.find("[MultRepl A]\nNAME=fremd\n"), std::string::npos);
    EXPECT_NE(written.find("[Files]\nFILE1=/NEU.txt;5;1\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("FILE2"), std::string::npos);
    EXPECT_NE(written.find("[FileGroupA]\nNAME=G\nFILEA=/g1\nFILEB=/g2\n"), std::string::npos);
    // Only one group exists at saving and it takes the letter A, so the old section B has to go or
    // it would be loaded as a second group next time.
    EXPECT_EQ(written.find("FileGroupB"), std::string::npos); // a letter without group
    EXPECT_NE(written.find("[Colors]\nTXT=00112233,00AABBCC,00112233\n"), std::string::npos);
    EXPECT_NE(written.find("[Options]"), std::string::npos);
    EXPECT_NE(written.find("S_FL=0000\nG_FL=0000\n"), std::string::npos);
    EXPECT_NE(written.find("[ExtraHelp]\nFILE=\n"), std::string::npos);
    EXPECT_NE(written.find("[Page]\nHEAD=\nFOOT=\nMLEFT=0\nMTOP=0\nMBOTTOM=0\nPRLNR=0\n"),
              std::string::npos);

    // Saves a second time through the same store, without another Read, now with both flags set.
    s.fileFiltersChanged = true;
    s.externalProgramsChanged = true;
    s.externalPrograms = {{"Neu", "/bin/neu", "a|b;c", "/", true}};
    store.SaveSettings(s);
    ASSERT_TRUE(store.Write());
    const std::string again = ReadAll(path);
    EXPECT_NE(again.find("[Filter]\nFLT1=Alt@*.alt\nFLT2=Neu@*.neu\n"), std::string::npos);
    // Saving applies the escapes that loading removes: "a|b;c" goes out as "a||b|;c". Without them
    // the semicolon would split the field in two.
    EXPECT_NE(again.find("[Progs]\nPRG1=Neu;/bin/neu;a||b|;c;/;1\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, NamesWithLineBreaksCannotInjectKeys) {
    SettingsStore store(path);
    ASSERT_TRUE(store.Read());
    Settings s;
    store.LoadSettings(s, env);
    s.recentFiles.Add("/gut.txt", 0, 0);
    // Written as it stands, this name would end its line and start a second [Options] section with
    // a SAVE key of its own.
    s.recentFiles.Add("/x\n[Options]\nSAVE=2,2", 0, 0);
    s.recentDirectories = {"/a\nDIR5=/b", "/c"};
    s.searchHistory = {" blank am Rand", "ok"};
    store.SaveSettings(s);
    ASSERT_TRUE(store.Write());
    const std::string written = ReadAll(path);
    // The blank line and "[" straight after FILE1 prove that the list ends there: the entry with
    // the line break is left out as a whole, and the good one takes the first number.
    EXPECT_NE(written.find("[Files]\nFILE1=/gut.txt;1;1\n\n["), std::string::npos);
    EXPECT_NE(written.find("[Dirs]\nDIR1=/c\n\n["), std::string::npos);
    // Blanks at the ends survive in quotes.
    EXPECT_NE(written.find("[SrchText]\nSTR1=\" blank am Rand\"\nSTR2=ok\n\n["), std::string::npos);
    SettingsStore again(path);
    ASSERT_TRUE(again.Read());
    Settings t;
    again.LoadSettings(t, env);
    // Reading strips the quotes again, so the leading blank comes back exactly as it was.
    EXPECT_EQ(t.searchHistory, s.searchHistory);
    EXPECT_EQ(written.find("SAVE=2,2"), std::string::npos) << written;
}

TEST_F(SettingsStoreTest, WritingMakesAPrivateFolderAndNeverLeavesHalfAFile) {
    SettingsStore fresh(path);
    ASSERT_TRUE(fresh.Read());
    Settings s;
    fresh.LoadSettings(s, env);
    fresh.SaveSettings(s);
    ASSERT_TRUE(fresh.Write());
    struct stat st;
    ASSERT_EQ(stat((root + "/tarqul").c_str(), &st), 0);
    // Only the owner may enter the folder that Write created.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const std::string first = ReadAll(path);

    // Every failure point of a save leaves the old file complete.
    for (long failAt = 1;; ++failAt) {
        // Each round starts from a fresh store and changes only the tab width, so old and new
        // contents can be told apart by the eighth SAVE field.
        SettingsStore store(path);
        ASSERT_TRUE(store.Read());
        Settings t;
        store.LoadSettings(t, env);
        t.options[OptionTabWidth] = 4;
        store.SaveSettings(t);
        // Makes the file call with the number failAt fail. The number rises until a save finishes
        // before reaching it, so each call that Write makes gets its turn to fail.
        FaultInjectingFileSystem faulty(failAt);
        bool ok;
        {
            // The faulty layer is in place for Write alone; the Read above must not use up any of
            // the counted calls.
            ScopedFiles scope(faulty);
            ok = store.Write();
        }
        const std::string now = ReadAll(path);
        if (!faulty.failed) {
            ASSERT_TRUE(ok);
            EXPECT_NE(now.find("SAVE=0,1,0,2,0,1,1,4,"), std::string::npos);
            break;
        }
        // Old bytes after a reported failure; old or complete new ones otherwise.
        if (!ok) {
            EXPECT_EQ(now, first) << "failure at call " << failAt;
        } else {
            // A fault can occur without Write reporting failure. Then either version is
            // acceptable, but not a mixture or a truncated file.
            EXPECT_TRUE(now == first || now.find("SAVE=0,1,0,2,0,1,1,4,") != std::string::npos);
        }
        // Ends the loop if the fault still strikes after a hundred rounds, which would otherwise
        // go on for good.
        ASSERT_LT(failAt, 100);
    }
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // A directory where the file should be, and a file that is too large.
    stdfs::create_directories(path);
    SettingsStore dir(path);
    EXPECT_FALSE(dir.Read());
    EXPECT_FALSE(dir.Write());
    // The directory has to go first, as WriteIni could not create a file of the same name.
    stdfs::remove(path);

    WriteIni("[Options]\nSAVE=1\n");
    // One byte over the limit, the smallest size that must be refused.
    stdfs::resize_file(path, SettingsStore::MaxFileSize + 1);
    SettingsStore big(path);
    EXPECT_FALSE(big.Read());
    Settings s;
    // Loading after a failed Read still works and gives defaults, so the program can run. Write
    // has to refuse for that very reason: it would replace the user's file with those defaults.
    big.LoadSettings(s, env);
    EXPECT_EQ(s.options.values, ProgramOptions().values);
    big.SaveSettings(s);
    EXPECT_FALSE(big.Write());
    EXPECT_EQ(stdfs::file_size(path), static_cast<uintmax_t>(SettingsStore::MaxFileSize + 1));

    // A read error halfway is the same.
    WriteIni("[Options]\nSAVE=1\n");
    FaultInjectingFileSystem faulty(3); // open, stat, read
    SettingsStore broken(path);
    {
        ScopedFiles scope(faulty);
        EXPECT_FALSE(broken.Read());
    }
    // Proves that the injected fault was really reached, so that Read did not fail for some other
    // reason.
    EXPECT_TRUE(faulty.failed);
    // The normal file layer is back by now, so this refusal comes from the store remembering its
    // failed Read and not from the fault.
    EXPECT_FALSE(broken.Write());
    EXPECT_EQ(ReadAll(path), "[Options]\nSAVE=1\n");
}

TEST_F(SettingsStoreTest, AFifoOrUtf16FileIsUnreadableAndKept) {
    stdfs::create_directories(root + "/tarqul");
    // A FIFO without a writer would stop open() for good.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    SettingsStore fifo(path);
    EXPECT_FALSE(fifo.Read());
    EXPECT_FALSE(fifo.Write());
    EXPECT_TRUE(stdfs::is_fifo(path));
    // Must happen before WriteIni runs below: opening a FIFO for writing blocks as long as nobody
    // reads from it.
    stdfs::remove(path);

    // The lengths are given explicitly because the texts contain NUL bytes, at which a string
    // built from the bare literal would end.
    const std::string utf16Files[] = {
        std::string("\xFF\xFE[\0O\0]\0\n\0", 10), // with the mark
        std::string("[\0O\0p\0]\0", 8),           // without
    };
    for (const std::string& bytes : utf16Files) {
        WriteIni(bytes);
        SettingsStore store(path);
        EXPECT_FALSE(store.Read());
        Settings s;
        store.LoadSettings(s, env);
        EXPECT_EQ(s.options.values, ProgramOptions().values);
        store.SaveSettings(s);
        EXPECT_FALSE(store.Write());
        EXPECT_EQ(ReadAll(path), bytes);
    }
}

TEST_F(SettingsStoreTest, ByteOrderMarkAndCrLineEndsAreReadAndKept) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"mark", "\xEF\xBB\xBF[Options]\nSAVE=1,0,0,2,0,1,1,4\n[Mine]\nX=1\n"},
        {"CR", "[Options]\rSAVE=1,0,0,2,0,1,1,4\r[Mine]\rX=1\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore store(path);
        Settings s = LoadInto(store, c.bytes);
        EXPECT_EQ(s.options[0], 1);
        EXPECT_EQ(s.options[7], 4);
        store.SaveSettings(s);
        ASSERT_TRUE(store.Write());
        std::string now = ReadAll(path);
        // One copy of each section, the file's own line ends and mark.
        EXPECT_EQ(now.find("[Options]"), now.rfind("[Options]"));
        // Both sides are booleans: the mark must be present exactly when the input had one. The
        // next line does the same for LF, which must not appear in the CR file.
        EXPECT_EQ(now.compare(0, 3, "\xEF\xBB\xBF") == 0, c.bytes[0] == '\xEF');
        EXPECT_EQ(now.find('\n') == std::string::npos, c.name == std::string("CR"));
        SettingsStore again(path);
        Settings back = LoadInto(again, now);
        EXPECT_EQ(back.options[7], 4);
        EXPECT_EQ(again.Contents().Get("Mine", "X"), "1");
    }
}

TEST_F(SettingsStoreTest, HandEditsMadeWhileTheProgramRunsSurvive) {
    SettingsStore store(path);
    // The store now remembers F_FL as 0. The file is changed behind its back afterwards, without a
    // new Read.
    Settings s = LoadInto(store, "[Options]\nSAVE=0,1,0,2,0,1,1,8\nF_FL=0\n[Files]\n");
    // While the program runs, the user edits the file by hand ...
    WriteIni("[Options]\nSAVE=0,1,0,2,0,1,1,8\nF_FL=1\nD_FL=1\n[HTML]\nSHOW=0\n"
             "[Eigenes]\nA=b\n");
    // ... and the program changes its own values.
    s.options[7] = 4;
    s.recentFiles.entries.push_back({"/tmp/x.txt", 2, 3});
    store.SaveSettings(s);
    ASSERT_TRUE(store.Write());
    SettingsStore after(path);
    ASSERT_TRUE(after.Read());
    const Profile& p = after.Contents();
    // The program did not touch this setting, so saving must not put the 0 it loaded back over the
    // 1 entered by hand. SAVE below was changed by the program, and there its value wins.
    EXPECT_EQ(p.Get("Options", "F_FL"), "1");
    EXPECT_EQ(p.Get("Options", "D_FL"), "1");
    EXPECT_EQ(p.Get("HTML", "SHOW"), "0");
    EXPECT_EQ(p.Get("Eigenes", "A"), "b");
    // The 16 characters cover the first eight fields with their commas; the closing comma makes
    // sure that the last one is 4 and not a longer number beginning with 4.
    EXPECT_EQ(p.Get("Options", "SAVE").value_or("").substr(0, 16), "0,1,0,2,0,1,1,4,");
    EXPECT_EQ(p.Get("Files", "FILE1"), "/tmp/x.txt;3;4");
}

TEST_F(SettingsStoreTest, FilePathFollowsTheConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    // The slash at the end must not be doubled in the result.
    setenv("XDG_CONFIG_HOME", "/cfg/", 1);
    EXPECT_EQ(SettingsFilePath(), "/cfg/tarqul/TARQUL.INI");
    // A relative value is ignored, and the path falls back to .config below the home directory.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    EXPECT_EQ(SettingsFilePath(), std::string(home ? home : "") + "/.config/tarqul/TARQUL.INI");
    // A variable that was not set has to be removed again; setting it to an empty string would
    // leave the environment different for later tests.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// Runs without the fixture, so no TearDown resets longNames here.
TEST(RecentFiles, CaseTellsFilesApartOnlyWithLongNames) {
    RecentFiles recent;
    recent.Add("/texte/Case.txt", 1, 0);
    recent.Add("/texte/case.txt", 2, 0); // another file
    ASSERT_EQ(recent.entries.size(), 2u);
    // The newest entry comes first, so the earlier Case.txt has moved to the second place.
    // Removing it leaves only case.txt to compare with below.
    EXPECT_EQ(recent.entries[1].fileName, "/texte/Case.txt");
    recent.entries.pop_back();
    longNames = false;
    recent.Add("/texte/CASE.TXT", 3, 0); // the short-name mode: the same file
    // Restored before the ASSERT, which returns from the test when it fails and would leave the
    // global switched off.
    longNames = true;
    ASSERT_EQ(recent.entries.size(), 1u);
    EXPECT_EQ(recent.entries[0].position, 3);
}

} // namespace
} // namespace tarquel
