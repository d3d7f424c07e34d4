// tqbench find / replace: a text file searched and replaced with the same
// searcher and the multiple replace the editor's commands use.
#include "../micro/BenchHost.h"
#include "BenchCommand.h"

#include "base/WorkerPool.h"
#include "search/LineSearcher.h"
#include "search/MultipleReplace.h"
#include "search/RegexModule.h"
#include "search/SearchOptions.h"
#include "search/TextFinder.h"
#include "search/TextReplace.h"
#include "text/LineSource.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"
#include "text/TextEditor.h"
#include "text/TextSave.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace tarquel::bench {

namespace {

// Filled by ReadFlags for both find and replace; Replace alone reads undo and threads.
struct Flags {
    bool matchCase = false;
    bool wholeWords = false;
    bool regex = false;
    bool dos = false;
    bool backwards = false;
    bool undo = false;    // replace: also time one undo and one redo of the whole run
    unsigned threads = 0; // replace: the pool's threads (0: the CPUs the process may use)
};

// A hash of the document's bytes, for telling whether undo restored them.
uint64_t TextHash(const LineStore& store) {
    // Each byte is mixed into the product of all those before it, so the order of the bytes counts
    // as well as their values.
    uint64_t h = 1469598103934665603ull;
    for (int32_t n = 0; n < store.LineCount(); ++n) {
        for (char c : store.GetLine(n)) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        // Every line also adds a line end, so that one line "ab" and the two lines "a" and "b"
        // feed different bytes into the hash.
        h = (h ^ 0x0A) * 1099511628211ull;
    }
    return h;
}

// Takes the flags out of argv[first..]; false on an unknown one.
bool ReadFlags(int argc, char** argv, int first, Flags& flags, int& positional) {
    positional = 0;
    // Flags may stand anywhere: the operands are moved down to argv[first] onwards in their order,
    // and the write index never passes i. "find --case F P" leaves F in argv[1], P in argv[2] and
    // positional = 2. argc stays as it was, so callers must go by positional. A "--threads"
    // without a value falls through to the "--" test and is refused.
    for (int i = first; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--case") == 0)
            flags.matchCase = true;
        else if (std::strcmp(a, "--words") == 0)
            flags.wholeWords = true;
        else if (std::strcmp(a, "--regex") == 0)
            flags.regex = true;
        else if (std::strcmp(a, "--dos") == 0)
            flags.dos = true;
        else if (std::strcmp(a, "--backwards") == 0)
            flags.backwards = true;
        else if (std::strcmp(a, "--undo") == 0)
            flags.undo = true;
        else if (std::strcmp(a, "--threads") == 0 && i + 1 < argc)
            flags.threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strncmp(a, "--", 2) == 0)
            return false;
        else
            argv[first + positional++] = argv[i];
    }
    return true;
}

// Call it directly after building the LineStore: the result comes from CurrentLoadStatus(), not
// from the store passed in, so another load in between would be the one judged.
bool Loaded(const LineStore& store) {
    if (CurrentLoadStatus() == LoadStatus::Ok) return true;
    std::printf("status=%d\n", static_cast<int>(CurrentLoadStatus()));
    (void)store;
    return false;
}

// Does nothing without --regex. Both commands call it before they load the file, so a missing
// module ends them early with exit code 1.
bool EngineFor(const Flags& flags) {
    if (!flags.regex) return true;
    if (LoadRegexModule(ProgramFolder())) return true;
    std::fprintf(stderr, "the expression module %s is missing\n", RegexModuleName);
    return false;
}

int Find(int argc, char** argv) {
    Flags flags;
    int positional = 0;
    if (!ReadFlags(argc, argv, 1, flags, positional) || positional != 2) {
        std::fprintf(stderr, "usage: tqbench find FILE PATTERN [--case] [--words] [--regex] "
                             "[--dos] [--backwards]\n");
        return 2;
    }
    if (!EngineFor(flags)) return 1;
    LineStore store(argv[1]);
    if (!Loaded(store)) return 1;
    std::string pattern = argv[2];
    SearchOptions options;
    options.searchText = pattern;
    options.dosCharset = flags.dos;
    if (flags.dos) options.MakeOemSearchText();
    // The clock starts after the load: the seconds cover building the searcher and the search
    // itself.
    double start = Now();
    LineSearcher searcher(store, options.Pattern(), -1, -1, flags.matchCase, flags.backwards,
                          flags.dos, flags.wholeWords, flags.regex);
    if (searcher.Status() != SearcherReady) {
        std::printf("status=%d\n", searcher.Status());
        return 1;
    }
    // A backward search starts behind the last character of the last line, a forward one at the
    // very beginning.
    int32_t line = flags.backwards ? store.LineCount() - 1 : 0;
    int column = flags.backwards ? store.LineLength(line) : 0;
    int length = 0;
    int64_t hits = 0;
    int64_t lines = 0;
    int32_t lastLine = -1;
    // line, column and length go in as the place to start from and come back as the hit, so the
    // loop body must set column for the next round.
    while (searcher.FindNextInLines(line, column, length)) {
        ++hits;
        // Counts a line once however many hits it has. This relies on the hits of one line coming
        // one after another; the -1 at the start equals no line number.
        if (line != lastLine) ++lines;
        lastLine = line;
        // A forward hit with column 4 and length 3 lets the next search start at column 7, behind
        // it; a backward one with column 10 and length 3 lets it start at 8.
        column = flags.backwards ? column - length + 1 : column + length;
    }
    double seconds = Now() - start;
    std::printf("hits=%lld lines=%lld seconds=%.3f\n", static_cast<long long>(hits),
                static_cast<long long>(lines), seconds);
    return 0;
}

int Replace(int argc, char** argv) {
    Flags flags;
    int positional = 0;
    // FILE and OUT are followed by whole pairs, so the operands number at least four and are even.
    if (!ReadFlags(argc, argv, 1, flags, positional) || positional < 4 || positional % 2 != 0) {
        std::fprintf(stderr, "usage: tqbench replace FILE OUT SEARCH REPLACEMENT [SEARCH "
                             "REPLACEMENT ...] [--case] [--words] [--regex] [--dos] [--undo] "
                             "[--threads N]\n");
        return 2;
    }
    if (!EngineFor(flags)) return 1;
    InstallTextFinder();
    QuietHost host;
    WindowKindSettings settings;
    settings.font = host.font;
    TextEditor editor(host, argv[1], settings);
    auto store = std::make_unique<LineStore>(argv[1]);
    if (!Loaded(*store)) return 1;
    editor.SetLines(std::move(store));
    // Hashed before the clock starts, so that --undo does not lengthen the measured time.
    const uint64_t before = flags.undo ? TextHash(*editor.Lines()) : 0;
    double start = Now();
    // The pairs form one group, run as the multiple replace runs it.
    ReplaceGroup group;
    // The operands fill argv[1] to argv[positional], and the pairs begin at 3. With positional = 6
    // the loop takes 3 and 5 and stops at 7; argc would be the wrong limit, as flags may have left
    // old entries behind.
    for (int pair = 3; pair + 1 < 1 + positional; pair += 2)
        group.entries.push_back({argv[pair], argv[pair + 1]});
    SearchOptions options;
    options.matchCase = flags.matchCase;
    options.wholeWords = flags.wholeWords;
    options.regularExpressions = flags.regex;
    options.dosCharset = flags.dos;
    options.backwards = flags.backwards;
    ReplaceRun run;
    // run.pool is a plain pointer, so this owner has to outlive RunReplaceGroup. Without --threads
    // it stays empty and the shared Workers() are used.
    std::unique_ptr<WorkerPool> own;
    if (flags.threads > 0) own = std::make_unique<WorkerPool>(flags.threads);
    run.pool = own ? own.get() : &Workers();
    editor.MoveCaretTo(0, 0, false);
    RunReplaceGroup(editor, group, options, run);
    int64_t replaced = run.replaced;
    StoreLineSource lines(*editor.Lines());
    SaveOptions save;
    SaveResult result = SaveLines(argv[2], lines, save);
    // The time includes saving to OUT as well as the replace.
    double seconds = Now() - start;
    std::printf("replaced=%lld seconds=%.3f status=%d\n", static_cast<long long>(replaced), seconds,
                static_cast<int>(result.status));
    if (flags.undo) {
        // The whole run is one step: one undo gives back the loaded bytes,
        // one redo the replaced ones.
        const uint64_t after = TextHash(*editor.Lines());
        double t0 = Now();
        // CanUndo() must be false after a single undo; a run that was recorded as several steps
        // fails here even if the text looks right. The hashes are taken after the clock has
        // stopped.
        bool undone = editor.Undo() && !editor.CanUndo();
        double undoSeconds = Now() - t0;
        bool restored = undone && TextHash(*editor.Lines()) == before;
        t0 = Now();
        bool redone = editor.Redo();
        double redoSeconds = Now() - t0;
        bool again = redone && TextHash(*editor.Lines()) == after;
        std::printf("undo=%.3f redo=%.3f restored=%s redone=%s\n", undoSeconds, redoSeconds,
                    restored ? "yes" : "no", again ? "yes" : "no");
        if (!restored || !again) return 1;
    }
    return result.Succeeded() ? 0 : 1;
}

BenchCommandRegistration findCommand("find",
                                     "FILE PATTERN [--case] [--words] [--regex] [--dos] "
                                     "[--backwards]",
                                     Find);
// tqbench pairs N BYTES: a multiple replace of N pairs (distinct words, each
// replaced by its capitals) over a one-line document of BYTES bytes holding
// some of them; prints the seconds of the run. The cost must grow linearly
// with N (bench/compare_pairs.sh).
int Pairs(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tqbench pairs N BYTES\n");
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    const long bytes = std::strtol(argv[2], nullptr, 10);
    // The whole document is one line, so BYTES may not exceed the longest line the store takes.
    // Operands that are no numbers give 0 from strtol and are refused here too.
    if (count < 1 || bytes < 1 || bytes > LineStore::MaxLineLength) return 2;
    InstallTextFinder();
    QuietHost host;
    WindowKindSettings settings;
    settings.font = host.font;
    TextEditor editor(host, "pairs.txt", settings);
    // Writes i in base 26 with the lowest digit first, behind a "w": 0 gives "wa", 25 "wz", 26
    // "wab". Different numbers give different words, but one may begin another, as "wa" does
    // "wab".
    auto word = [](long i) {
        std::string w;
        for (long v = i;; v /= 26) {
            w += static_cast<char>('a' + v % 26);
            if (v < 26) break;
        }
        return "w" + w;
    };
    std::string line;
    // Steps through the words by seven, so neighbours in the text are not neighbours in the group:
    // N = 10 gives words 0, 7, 4, 1 and so on. If N is a multiple of 7, only every seventh word
    // occurs.
    for (long i = 0; static_cast<long>(line.size()) < bytes; i += 7) line += word(i % count) + " ";
    // The loop may overshoot, so the line is cut to exactly BYTES, perhaps in the middle of a
    // word.
    line.resize(static_cast<size_t>(bytes));
    auto store = std::make_unique<LineStore>(16, 16);
    if (!store->AppendLine(line)) return 1;
    editor.SetLines(std::move(store));
    ReplaceGroup group;
    group.entries.reserve(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
        std::string search = word(i);
        std::string replacement = search;
        // The shift holds only for a to z, and word() makes nothing else.
        for (char& c : replacement) c = static_cast<char>(c - 'a' + 'A');
        group.entries.push_back({search, replacement});
    }
    SearchOptions options;
    // With case heeded, a replacement such as "WA" cannot be a hit for any of the lower-case
    // search words.
    options.matchCase = true;
    ReplaceRun run;
    double start = Now();
    RunReplaceGroup(editor, group, options, run);
    double seconds = Now() - start;
    std::printf("pairs=%ld replaced=%lld seconds=%.3f\n", count,
                static_cast<long long>(run.replaced), seconds);
    return 0;
}

BenchCommandRegistration
    replaceCommand("replace", "FILE OUT SEARCH REPLACEMENT [...] [--case] [--undo] [--threads N]",
                   Replace);
BenchCommandRegistration pairsCommand("pairs", "N BYTES", Pairs);

} // namespace

} // namespace tarquel::bench
