/*
 * Runs the grep engine on real files in a temporary folder and compares the result lines, the hit
 * ranges, the counters and the outcome. A test writes its files, fills in the settings and starts
 * a search; the engine appends lines to a LineStore and one entry of ranges per line to a
 * HitStore, while the monitor counts the reports and can ask for a stop. Small chunk sizes force
 * hits, lines and the choice of the character set across chunk borders. Since both stores keep
 * what they hold, a test that searches again empties them or uses new ones.
 */
#include "grep/GrepEngine.h"
#include "base/WorkerPool.h"
#include "grep/FileCollector.h"
#include "grep/GrepLines.h"
#include "grep/GrepMonitor.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"

#include "fakes/ForwardingFileSystem.h"
#include "fakes/TempFiles.h"
#include "fs/FaultInjectingFileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

namespace tarquel {
namespace {

namespace fsys = std::filesystem;

// Called from every thread of the search: atomics.
struct CountingMonitor : GrepMonitor {
    // These counts add up over all searches of a test, since nothing here sets them back.
    std::atomic<int> listed{0}, hits{0};
    std::atomic<int64_t> searched{0};
    std::atomic<int> keepGoingCalls{0};
    // Not atomic, so the tests change it before a search starts or after it has returned, not
    // while threads may be asking.
    int stopAfter = 0; // 0: never
    void FileListed() override { ++listed; }
    void HitFound() override { ++hits; }
    void FilesSearched(int64_t done, int64_t) override {
        // Keeps the largest value reported. A failed exchange loads the current value into `seen`,
        // and the loop ends once that is not below `done`: if 5 is stored and a slower thread then
        // reports 3, 5 stays.
        int64_t seen = searched;
        while (seen < done && !searched.compare_exchange_weak(seen, done)) {
        }
    }
    // The call with number stopAfter is the first to get false: with 6, five calls get true. Later
    // calls get false too, because the count goes on rising, so it has to be set to 0 before the
    // next limited search. With stopAfter at 0 the calls are not counted.
    bool KeepGoing() override { return stopAfter == 0 || ++keepGoingCalls < stopAfter; }
};

// Gives each test its own folder, settings, monitor, stores and pool. SetUp points the search at
// the folder, Write fills it, Run searches it and Lines copies the result out for comparison.
struct GrepFixture : ::testing::Test {
    test::TempDir dir;
    GrepSettings settings;
    CountingMonitor monitor;
    std::unique_ptr<LineStore> store = std::make_unique<LineStore>(100, 100);
    // Bound to *store, so it has to be declared after store: members are initialized in the order
    // of their declaration.
    LineStore& result = *store;
    HitStore hits;

    void SetUp() override { settings.searchDirectories = {dir.path.string()}; }
    // Makes the folders in the name first, so "eins/zwei/b.txt" needs no preparation. An existing
    // file is overwritten.
    void Write(const std::string& name, const std::string& bytes) {
        fsys::create_directories((dir.path / name).parent_path());
        test::WriteAll(dir.path / name, bytes);
    }
    WorkerPool pool{4};
    // Appends to `result` and `hits` without emptying them. A chunk of 0 leaves the engine's own
    // chunk size in force.
    GrepOutcome Run(size_t chunk = 0) {
        GrepEngine engine(settings, monitor);
        if (chunk) engine.SetChunkSize(chunk);
        return engine.Run(result, hits, pool);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < result.LineCount(); ++i) out.emplace_back(result.GetLine(i));
        return out;
    }
    std::string P(const std::string& name) const { return (dir.path / name).string(); }
};

TEST(GrepSpecifications, SplitAtSemicolonsAndCommas) {
    EXPECT_EQ(SplitSpecifications("*.txt, *.ini"), (std::vector<std::string>{"*.txt", "*.ini"}));
    // Pieces are trimmed and empty ones dropped: neither the double comma nor the blank after the
    // last semicolon yields a specification.
    EXPECT_EQ(SplitSpecifications("a;b,,c ; "), (std::vector<std::string>{"a", "b", "c"}));
    // A blank field means all files, not none.
    EXPECT_EQ(SplitSpecifications("   "), (std::vector<std::string>{"*.*"}));
}

TEST_F(GrepFixture, TextHitsWithLineNumbersRangesAndCounters) {
    Write("a.txt", "nichts\r\nder Hund, der Hase, der Igel\r\nende der Zeile\r\n");
    Write("b.txt", "kein Treffer\n");
    settings.searchText = "der";
    settings.fileSpecs = "*.txt";
    settings.matchCase = true;
    GrepOutcome out = Run();
    ASSERT_EQ(out.code, GrepFoundSomething);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"-  " + P("a.txt"), "     2: der Hund, der Hase, der Igel",
                                        "     3: ende der Zeile"}));
    ASSERT_EQ(hits.size(), 3u);
    // `hits` runs parallel to the result lines, so the file line has an entry too, an empty one.
    EXPECT_TRUE(hits[0].empty());
    // Columns count from the start of the result line, with the end exclusive. The prefix "     2:
    // " takes 8 columns and the word stands at 0, 10 and 20 in the text, which gives 8, 18 and 28.
    EXPECT_EQ(hits[1], (std::vector<HitRange>{{8, 11}, {18, 21}, {28, 31}}));
    EXPECT_EQ(hits[2], (std::vector<HitRange>{{13, 16}}));
    // Counts files with a hit, while the monitor below also counts b.txt, which was listed and
    // searched in vain.
    EXPECT_EQ(out.fileCount, 1);
    EXPECT_EQ(out.hitCount, 4);
    EXPECT_EQ(monitor.hits, 4);
    EXPECT_EQ(monitor.listed, 2);
    EXPECT_EQ(monitor.searched, 2);
}

TEST_F(GrepFixture, NamesOnlyAndListingWithoutText) {
    Write("t.txt", "eins zwei\nzwei\n");
    // The length has to be given: without it the string would end at the zero byte, and the file
    // would be plain text holding just "xx".
    Write("b.bin", std::string("xx\0zwei", 7));
    settings.fileSpecs = "*.*";
    settings.searchText = "zwei";
    settings.namesOnly = true;
    GrepOutcome out = Run();
    // -1 stands for "not counted": with names only, the hits within a file are not added up.
    EXPECT_EQ(out.hitCount, -1);
    std::vector<std::string> lines = Lines();
    // Files come in the order in which the system lists the folder, so the lines are sorted before
    // they are compared.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"+  " + P("b.bin"), "-  " + P("t.txt")}));

    while (result.LineCount() > 0) EXPECT_TRUE(result.DeleteLine(0));
    // The ranges have to go together with the lines, or the entries of the next search would no
    // longer match its lines.
    hits.clear();
    // Without a search text the matching files are just listed. They get "*" instead of "-" for
    // text or "+" for bytes, since nobody looked into them.
    settings.searchText.clear();
    settings.namesOnly = false;
    out = Run();
    EXPECT_EQ(out.hitCount, -1);
    EXPECT_EQ(out.fileCount, 2);
    for (const std::string& line : Lines()) EXPECT_EQ(line.substr(0, 3), "*  ");
}

TEST_F(GrepFixture, ByteHitsWithSnippetsAcrossChunkBorders) {
    std::string bytes(300, 'z');
    bytes[2] = '\0';
    bytes.replace(5, 4, "ABCD");   // offset 5: the snippet starts at 0
    bytes.replace(62, 4, "ABCD");  // straddles the first border of 64-byte chunks
    bytes.replace(296, 4, "ABCD"); // the file's last bytes
    Write("x.dat", bytes);
    // Written in lower case although the file holds capitals: the byte search ignores case here as
    // well.
    settings.searchText = "abcd";
    settings.fileSpecs = "*.dat";
    GrepOutcome out = Run(64);
    ASSERT_EQ(out.code, GrepFoundSomething);
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "+  " + P("x.dat"));
    EXPECT_EQ(lines[1].substr(0, 11), "x00000005: ");
    EXPECT_EQ(lines[1].substr(11, 9), "zz zzABCD"); // the zero byte drawn as a blank
    // The prefix takes 11 columns and the snippet starts at offset 0, so the hit at offset 5 lies
    // in columns 16 to 20.
    EXPECT_EQ(hits[1], (std::vector<HitRange>{{16, 20}}));
    EXPECT_EQ(lines[2].substr(0, 11), "x0000003E: ");
    EXPECT_EQ(lines[3].substr(0, 11), "x00000128: ");
    // The snippet starts 16 bytes before the hit, at 280, and the file ends at 300: 20 bytes are
    // left.
    EXPECT_EQ(lines[3].size(), 11u + 20u); // shortened at the file's end
    EXPECT_EQ(out.hitCount, 3);
}

TEST_F(GrepFixture, TextLinesAcrossChunksKeepTheirNumbers) {
    std::string text;
    // Multiples of 37 up to 200 are 37, 74, 111, 148 and 185: five hits, each at the line number
    // that its own text names.
    for (int i = 1; i <= 200; ++i)
        text += (i % 37 == 0 ? "zeile mit Treffer " : "zeile ") + std::to_string(i) + "\r\n";
    Write("lang.txt", text);
    settings.searchText = "treffer";
    settings.fileSpecs = "lang.txt";
    GrepOutcome out = Run(64);
    ASSERT_EQ(out.code, GrepFoundSomething);
    EXPECT_EQ(out.hitCount, 5);
    EXPECT_EQ(Lines()[1], "    37: zeile mit Treffer 37");
    EXPECT_EQ(Lines()[5], "   185: zeile mit Treffer 185");

    // The only hit of a file across a chunk border, in a long line and in
    // a short one after it.
    for (size_t at : {58u, 61u, 63u, 120u}) {
        SCOPED_TRACE(at);
        while (result.LineCount() > 0) EXPECT_TRUE(result.DeleteLine(0));
        hits.clear();
        // The word starts at byte 5 + at + 1. With 58 that is 64, the first byte of the second
        // chunk, while its line began in the first; with 120 it is 126, so the word lies over the
        // border at 128.
        Write("lang.txt", "kurz\n" + std::string(at, 'x') + " Treffer\nende\n");
        out = Run(64);
        ASSERT_EQ(out.code, GrepFoundSomething);
        // The line break counted in the first chunk has to carry over, or the number would be too
        // small.
        EXPECT_EQ(Lines()[1].substr(0, 8), "     2: ");
        EXPECT_EQ(out.hitCount, 1);
    }
}

TEST_F(GrepFixture, ResultCodes) {
    Write("a.txt", "text\n");
    settings.fileSpecs = "*.c";
    settings.searchText = "text";
    // No file fits "*.c", which is told apart from files that were searched without a hit. Neither
    // search adds a line, so nothing has to be emptied between them.
    EXPECT_EQ(Run().code, GrepNoFiles);
    settings.fileSpecs = "*.txt";
    settings.searchText = "fehlt";
    EXPECT_EQ(Run().code, GrepNothingFound);
    EXPECT_EQ(result.LineCount(), 0);
}

// Links, loops, special files and names that are not UTF-8 in a tree.
TEST_F(GrepFixture, TreesAsTheyAreOnThisSystem) {
    Write("eins/a.txt", "wort\n");
    Write("eins/zwei/.versteckt/b.txt", "wort\n");
    // The byte E4 followed by "m" is not valid UTF-8. The blank and the semicolon check that a
    // found name is not split like a specification.
    Write(std::string("eins/n\xE4me mit blank;.txt"), "wort\n");
    // Points back to a folder above itself: a walk that followed it blindly would not end and
    // would report a.txt again and again.
    fsys::create_symlink(dir.path / "eins", dir.path / "eins/zwei/schleife");
    // A link to a file is searched like a file and reported under its own path, so a.txt appears
    // twice in the result.
    fsys::create_symlink(dir.path / "eins/a.txt", dir.path / "verweis.txt");
    // Its name fits "*.txt", but opening a FIFO for reading can block until a writer comes. It
    // must not appear in the result.
    ASSERT_EQ(::mkfifo((dir.path / "eins/fifo.txt").c_str(), 0600), 0);
    settings.searchText = "wort";
    settings.fileSpecs = "*.txt";
    settings.subdirectories = true;
    settings.namesOnly = true;
    EXPECT_EQ(Run().fileCount, 4);
    std::vector<std::string> lines = Lines();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "-  " + P("eins/a.txt"), "-  " + P("eins/n\xE4me mit blank;.txt"),
                         "-  " + P("eins/zwei/.versteckt/b.txt"), "-  " + P("verweis.txt")}));
}

// A folder or file that cannot be read gets the access line; the walk goes on.
TEST_F(GrepFixture, UnreadableEntriesAreReportedAndSkipped) {
    Write("gesperrt/a.txt", "wort\n");
    Write("offen/b.txt", "wort\n");
    Write("c.txt", "wort\n");
    // Refuses one folder and one file by their exact paths and hands on all other calls. This
    // works without changing permissions, which would not stop a test run as root.
    struct Refusing : test::ForwardingFileSystem {
        std::string folder, file;
        bool ReadDirectory(const std::string& p, std::vector<DirectoryName>& out) override {
            return p == folder ? false : ForwardingFileSystem::ReadDirectory(p, out);
        }
        int Open(const std::string& p, OpenFlags f, uint32_t m) override {
            return p == file ? -1 : ForwardingFileSystem::Open(p, f, m);
        }
    } refusing;
    refusing.folder = P("gesperrt");
    refusing.file = P("c.txt");
    // Declared after `refusing`, so it is destroyed first, while the file system it refers to
    // still exists.
    ScopedFiles scope(refusing);
    settings.searchText = "wort";
    settings.fileSpecs = "*.txt";
    settings.subdirectories = true;
    GrepOutcome out = Run();
    EXPECT_EQ(out.code, GrepFoundSomething);
    EXPECT_EQ(out.fileCount, 3); // b.txt, c.txt and the folder count in "Datei(en)"
    std::vector<std::string> lines = Lines();
    // The place of an entry depends on the folder order, so it is looked up. The access line has
    // to follow it directly.
    auto at = std::find(lines.begin(), lines.end(), "*  " + P("c.txt"));
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), AccessLine);
    at = std::find(lines.begin(), lines.end(), "*  " + P("gesperrt"));
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), AccessLine);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "-  " + P("offen/b.txt")), lines.end());
    EXPECT_EQ(hits.size(), lines.size());
}

TEST_F(GrepFixture, ResultEndsAfterTheFilePassing32000Lines) {
    std::string many;
    for (int i = 0; i < 20000; ++i) many += "x\n";
    Write("a.txt", many);
    Write("b.txt", many);
    Write("c.txt", many);
    settings.searchText = "x";
    settings.fileSpecs = "*.txt";
    GrepOutcome out = Run();
    EXPECT_TRUE(out.full);
    EXPECT_EQ(out.fileCount, 2);
    // Each file gives 20000 hits and its file line, 20001 in all. After a.txt the result is below
    // the limit, b.txt takes it to 40002 and is kept whole, and c.txt is left out.
    EXPECT_EQ(result.LineCount(), 40002);
}

// "Abbruch" is seen within a large file (per chunk, text or bytes), and
// what was merged before stays.
TEST_F(GrepFixture, AbortWithinALargeFileKeepsWhatWasFound) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "bytes" : "text");
        Write("f0.txt", "wort\n");
        // The leading zero byte makes the engine treat the file as bytes, so both ways of
        // searching are stopped once.
        std::string big = binary ? std::string("\0", 1) : std::string();
        for (int i = 0; i < 5000; ++i) big += "x\n";
        // The hit comes after 10000 bytes, far behind the second chunk of 64, so a search that
        // stops in time cannot have seen it.
        Write("f1.txt", big + "wort\n");
        settings.searchText = "wort";
        settings.fileSpecs = "f0.txt;f1.txt"; // in this order
        WorkerPool one(1);
        // The second round needs a fresh count, or it would be stopped at its first question.
        monitor.keepGoingCalls = 0;
        monitor.stopAfter = 6; // f0 takes three questions, f1 stops at its second chunk
        GrepEngine engine(settings, monitor);
        engine.SetChunkSize(64);
        while (result.LineCount() > 0) EXPECT_TRUE(result.DeleteLine(0));
        hits.clear();
        GrepOutcome out = engine.Run(result, hits, one);
        EXPECT_TRUE(out.cancelled);
        // A stopped search that had already found something still reports it: the code and
        // `cancelled` are independent.
        EXPECT_EQ(out.code, GrepFoundSomething);
        EXPECT_EQ(out.fileCount, 1);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"-  " + P("f0.txt"), "     1: wort"}));
    }
}

// The search on many threads gives exactly the result of one thread: the
// same files in the same order, the same lines, ranges and counters, the
// same end at the 32000-line limit; over random trees and options.
TEST_F(GrepFixture, ParallelResultsEqualSingleThreaded) {
    // A fixed seed, so that a failing tree comes back at the next run.
    std::mt19937 random(20270104);
    const char* words[] = {"der", "Kuckuck", "kuckuck", "Kuckucksuhr", "Wald", "x"};
    for (int tree = 0; tree < 6; ++tree) {
        SCOPED_TRACE(tree);
        fsys::remove_all(dir.path / "baum");
        const int files = 40 + static_cast<int>(random() % 80);
        for (int f = 0; f < files; ++f) {
            std::string folder = "baum";
            for (unsigned depth = random() % 4; depth > 0; --depth)
                folder += "/o" + std::to_string(random() % 3);
            // About one file in nine starts with a zero byte and is searched as bytes.
            std::string bytes = random() % 9 == 0 ? std::string("\0", 1) : std::string();
            // Some files are large enough to pass the line limit together.
            const int lines = random() % 15 == 0 ? 9000 : static_cast<int>(random() % 300);
            for (int l = 0; l < lines; ++l) {
                for (unsigned w = random() % 6; w > 0; --w)
                    bytes += words[random() % 6], bytes += ' ';
                bytes += random() % 2 ? "\r\n" : "\n";
            }
            Write(folder + "/d" + std::to_string(f) + ".txt", bytes);
        }
        // Links: a second path to a folder (the first in walk order is
        // entered) and a loop back to the top.
        fsys::create_directories(dir.path / "baum/o1/o2");
        // The random names may not have made these folders, and the links below need them.
        fsys::create_directories(dir.path / "baum/o0");
        fsys::create_directory_symlink(dir.path / "baum/o1", dir.path / "baum/o0/verweis");
        fsys::create_directory_symlink(dir.path / "baum", dir.path / "baum/o1/o2/zurueck");
        settings.searchDirectories = {P("baum")};
        settings.subdirectories = true;
        settings.fileSpecs = "*.txt";
        // The last tree lists files without a text. The others vary case, whole words and names
        // only, while trees 0 and 4 share the plain options and differ in their files.
        settings.searchText = tree == 5 ? "" : "kuckuck";
        settings.matchCase = tree % 2 == 1;
        settings.wholeWords = tree == 2;
        settings.namesOnly = tree == 3;
        // Each call has its own pool, engine and store, so the searches share just the settings
        // and the monitor. Lines and ranges go to the caller's containers.
        auto search = [&](unsigned threads, std::vector<std::string>& lines, HitStore& ranges) {
            WorkerPool own(threads);
            GrepEngine engine(settings, monitor);
            engine.SetChunkSize(100);
            LineStore store(100, 100);
            GrepOutcome out = engine.Run(store, ranges, own);
            for (int32_t i = 0; i < store.LineCount(); ++i) lines.emplace_back(store.GetLine(i));
            return out;
        };
        std::vector<std::string> oneLines, manyLines;
        HitStore oneHits, manyHits;
        GrepOutcome one = search(1, oneLines, oneHits);
        GrepOutcome many = search(5, manyLines, manyHits);
        EXPECT_EQ(one.code, many.code);
        EXPECT_EQ(one.fileCount, many.fileCount);
        EXPECT_EQ(one.hitCount, many.hitCount);
        EXPECT_EQ(one.full, many.full);
        EXPECT_EQ(oneLines, manyLines);
        EXPECT_EQ(oneHits, manyHits);
        EXPECT_EQ(oneHits.size(), oneLines.size());
        // "Abbruch" at any moment leaves whole files in their order: the
        // start of the full result.
        for (int stopAt : {2, 15, 60, 200}) {
            SCOPED_TRACE(stopAt);
            monitor.keepGoingCalls = 0;
            monitor.stopAfter = stopAt;
            std::vector<std::string> partLines;
            HitStore partHits;
            GrepOutcome part = search(5, partLines, partHits);
            // Back to no limit at once, or the full searches of the next tree would be cut short.
            monitor.stopAfter = 0;
            // Has to end the test on failure: std::equal below would otherwise read past the end
            // of oneLines.
            ASSERT_LE(partLines.size(), oneLines.size());
            EXPECT_TRUE(std::equal(partLines.begin(), partLines.end(), oneLines.begin()));
            EXPECT_EQ(partHits.size(), partLines.size());
            // A result of full length says nothing about a stop, which may have come after the
            // last line or not at all. A shorter one must be marked as cancelled.
            if (partLines.size() < oneLines.size()) {
                EXPECT_TRUE(part.cancelled);
            }
        }
    }
}

TEST(GrepLines, FormatsAndReadingBack) {
    // Size, day, month, year, hour, minute and read-only, as the expected line shows. Day and
    // month are filled up with zeros, the hour with a blank.
    HitFileFacts facts{1234, 5, 3, 1998, 7, 9, true};
    EXPECT_EQ(FileLine('-', "/a b/c.txt", &facts),
              "-  /a b/c.txt\t  1234 Byte     05.03.1998     7:09     RO");
    EXPECT_EQ(TextHitPrefix(12), "    12: ");
    EXPECT_EQ(ByteHitPrefix(0xABCD), "x0000ABCD: ");
    EXPECT_EQ(SnippetFor(5, 4, 1000).start, 0);
    EXPECT_EQ(SnippetFor(100, 12, 1000).length, 66);
    // Ten bytes remain from 990 to the end, and 16 before the hit make 26.
    EXPECT_EQ(SnippetFor(990, 4, 1000).length, 26);
    struct Case {
        std::string line;
        HitTarget::Kind kind;
        int64_t position;
    } cases[] = {
        {"    12: text", HitTarget::Kind::TextHit, 11},
        {"x0000ABCD: snippet", HitTarget::Kind::ByteHit, 0xABCD},
        {"-  /x.txt\t  12 Byte", HitTarget::Kind::TextFile, -1},
        {"*  /x.txt", HitTarget::Kind::TextFile, -1},
        {"+  /x.bin", HitTarget::Kind::BinaryFile, -1},
        {std::string(AccessLine), HitTarget::Kind::AccessLine, -1},
        {"  zz: kaputt", HitTarget::Kind::TextHit, -1},
        {"x", HitTarget::Kind::None, -1},
    };
    for (const Case& c : cases) {
        HitTarget t = ClassifyResultLine(c.line);
        EXPECT_EQ(t.kind, c.kind) << c.line;
        EXPECT_EQ(t.position, c.position) << c.line;
    }
    // The path ends at the tab, not at a blank, so names with blanks come back whole.
    EXPECT_EQ(PathOfFileLine("-  /a b/c.txt\t  1234 Byte"), "/a b/c.txt");
    EXPECT_EQ(GrepTitle("", "*.txt"), "Grep: \"*.txt\"");
}

} // namespace
} // namespace tarquel

namespace tarquel {
namespace {

// The detection of UTF-8 files on, unless a test turns it off.
struct GrepUtf8Fixture : GrepFixture {
    TextFileOptions fileOptions;
    void SetUp() override {
        // Needed for the search folder, which the base class sets.
        GrepFixture::SetUp();
        fileOptions.detectUtf8 = true;
        settings.fileSpecs = "*.txt";
    }
    // A fresh search: each file's lines after its file line (the folder
    // order is the system's), and the hit ranges of every result line.
    std::map<std::string, std::vector<std::string>> found;
    std::map<std::string, std::vector<std::vector<HitRange>>> ranges;
    // Unlike Run it passes fileOptions to the engine and uses new stores, so a test may search
    // repeatedly without emptying anything.
    GrepOutcome Search(size_t chunk = 0) {
        auto lines = std::make_unique<LineStore>(100, 100);
        HitStore all;
        GrepEngine engine(settings, monitor, fileOptions);
        if (chunk) engine.SetChunkSize(chunk);
        GrepOutcome out = engine.Run(*lines, all, pool);
        found.clear();
        ranges.clear();
        std::string file;
        for (int32_t i = 0; i < lines->LineCount(); ++i) {
            std::string line(lines->GetLine(i));
            if (IsFileLine(line)) {
                // Cuts off the folder and the slash after it, so the key is "a.txt" or
                // "sub/a.txt".
                file = PathOfFileLine(line).substr(dir.path.string().size() + 1);
                // Makes the entry even if no line follows, so that found.size() also counts files
                // listed by name alone.
                found[file];
                continue;
            }
            found[file].push_back(line);
            ranges[file].push_back(all[static_cast<size_t>(i)]);
        }
        return out;
    }
};

TEST_F(GrepUtf8Fixture, Utf8FilesAreSearchedByTheirFormAndShownInAnsi) {
    Write("a.txt", "Maße\nDie GRÖßE ist größer\n"); // UTF-8
    // The literal is split because a hex escape takes all hex digits that follow: "\xDFe" would be
    // read as a single character.
    Write("b.txt", "die Gr\xF6\xDF"
                   "e\r\n"); // ANSI
    Write("c.txt", "\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F"
                   "e"); // byte-order mark
    settings.searchText = "gr\xF6\xDF"
                          "e"; // ANSI "größe"
    GrepOutcome out = Search();
    ASSERT_EQ(out.code, GrepFoundSomething);
    EXPECT_EQ(out.hitCount, 4);
    using Shown = std::vector<std::string>;
    EXPECT_EQ(found["a.txt"], Shown{"     2: Die GR\xD6\xDF"
                                    "E ist gr\xF6\xDF"
                                    "er"});
    EXPECT_EQ(found["b.txt"], Shown{"     1: die Gr\xF6\xDF"
                                    "e"});
    EXPECT_EQ(found["c.txt"], Shown{"     1: Gr\xF6\xDF"
                                    "e"});
    // Shown columns: a character is one column, the byte-order mark none.
    EXPECT_EQ(ranges["a.txt"][0], (std::vector<HitRange>{{12, 17}, {22, 27}}));
    EXPECT_EQ(ranges["c.txt"][0], (std::vector<HitRange>{{8, 13}}));

    // Without the detection the UTF-8 files are bytes of the ANSI set.
    fileOptions.detectUtf8 = false;
    out = Search();
    // Just b.txt is left: in the other two the umlaut is a pair of bytes that does not match the
    // single ANSI byte.
    EXPECT_EQ(out.hitCount, 1);
    EXPECT_EQ(found.count("b.txt"), 1u);
}

TEST_F(GrepUtf8Fixture, TheWholeFileDecidesAcrossChunks) {
    std::string filler;
    // 600 bytes of plain ASCII keep the first and the last line in different chunks, so the first
    // chunk alone still looks like valid UTF-8.
    for (int i = 0; i < 40; ++i) filler += "nur ASCII hier\n";
    // "für" in UTF-8 at the start; at the end in ANSI, which breaks UTF-8.
    Write("broken.txt", "f\xC3\xBCr\n" + filler + "f\xFCr\n");
    Write("valid.txt", "f\xC3\xBCr\n" + filler + "F\xC3\x9CR\n");
    settings.searchText = "f\xFCr";
    for (bool namesOnly : {false, true}) {
        settings.namesOnly = namesOnly;
        GrepOutcome out = Search(64);
        ASSERT_EQ(out.code, GrepFoundSomething);
        using Shown = std::vector<std::string>;
        EXPECT_EQ(found["broken.txt"], namesOnly ? Shown{} : Shown{"    42: f\xFCr"});
        EXPECT_EQ(found["valid.txt"],
                  namesOnly ? Shown{} : (Shown{"     1: f\xFCr", "    42: F\xDCR"}));
        EXPECT_EQ(out.hitCount, namesOnly ? -1 : 3);
    }
}

TEST_F(GrepUtf8Fixture, TextsBeyondAnsiWholeWordsAndTheDosSet) {
    Write("j.txt", "日本語の本\n日本 です\n");
    Write("a.txt", "?? hier\n");
    Write("oem.txt", "f\x81r alle\n"); // "für" in the DOS set
    settings.typedSearchText = "日本";
    // The ANSI form of the typed text, with "?" for what the set lacks. It would match a.txt if it
    // were used for the search.
    settings.searchText = "??";
    settings.wholeWords = true;
    GrepOutcome out = Search();
    ASSERT_EQ(out.code, GrepFoundSomething);
    using Shown = std::vector<std::string>;
    EXPECT_EQ(found.size(), 1u); // never "??" in an ANSI file
    EXPECT_EQ(found["j.txt"], Shown{"     2: \xA4\xA4 \xA4\xA4"});
    EXPECT_EQ(ranges["j.txt"][0], (std::vector<HitRange>{{8, 10}}));

    // Files that are no text files are searched for the UTF-8 bytes, also
    // without the detection.
    Write("z.txt", std::string("\0\0", 2) + "日本");
    fileOptions.detectUtf8 = false;
    out = Search();
    EXPECT_EQ(found.size(), 1u);
    ASSERT_EQ(found["z.txt"].size(), 1u);
    // Offset 2, right behind the two zero bytes.
    EXPECT_EQ(found["z.txt"][0].substr(0, 11), "x00000002: ");
    fsys::remove(dir.path / "z.txt");
    fileOptions.detectUtf8 = true;

    // With the DOS set the text is OEM for the other files, UTF-8 for UTF-8 files.
    Write("u.txt", "Vorfür für\n");
    settings.typedSearchText.clear();
    settings.searchText = "f\xFCr";
    settings.dosCharset = true;
    out = Search();
    EXPECT_EQ(found.size(), 2u);
    // A hit in the DOS set is shown with the file's own byte 81, not turned into ANSI.
    EXPECT_EQ(found["oem.txt"], Shown{"     1: f\x81r alle"});
    EXPECT_EQ(found["u.txt"], Shown{"     1: Vorf\xFCr f\xFCr"});
    // Whole words are still on, so the ending of the first word does not count. The second starts
    // at 7 in the text, plus 8 for the prefix.
    EXPECT_EQ(ranges["u.txt"][0], (std::vector<HitRange>{{15, 18}}));
}

} // namespace
} // namespace tarquel
