// tqbench find / replace: a text file searched and replaced with the same
// searcher and the multiple replace the editor's commands use.
#include "../micro/BenchHost.h"
#include "BenchCommand.h"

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

struct Flags {
    bool matchCase = false;
    bool wholeWords = false;
    bool regex = false;
    bool dos = false;
    bool backwards = false;
};

// Takes the flags out of argv[first..]; false on an unknown one.
bool ReadFlags(int argc, char** argv, int first, Flags& flags, int& positional) {
    // The positional arguments are moved together at argv[first..], in their order, so callers can
    // use fixed indexes wherever the flags stood. With first = 1, "--case a.txt foo" leaves a.txt
    // in argv[1], foo in argv[2] and positional at 2. The write index never passes the read index,
    // so no unread argument is overwritten. A positional argument can't begin with "--", as that
    // is taken for an unknown flag.
    positional = 0;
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
        else if (std::strncmp(a, "--", 2) == 0)
            return false;
        else
            argv[first + positional++] = argv[i];
    }
    return true;
}

// The status comes from CurrentLoadStatus and not from the store passed in, so call this right
// after the load it is meant for, before another file is loaded.
bool Loaded(const LineStore& store) {
    if (CurrentLoadStatus() == LoadStatus::Ok) return true;
    std::printf("status=%d\n", static_cast<int>(CurrentLoadStatus()));
    (void)store;
    return false;
}

// Only --regex needs the module. Both commands ask before they load the file, so a missing module
// ends them early with exit code 1.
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
    // The conversion has to come before options.Pattern() is read for the searcher below.
    if (flags.dos) options.MakeOemSearchText();
    double start = Now();
    LineSearcher searcher(store, options.Pattern(), -1, -1, flags.matchCase, flags.backwards,
                          flags.dos, flags.wholeWords, flags.regex);
    // The constructor reports a failure, such as a pattern it can't use, only through Status(), so
    // this is checked before the first search. Building the searcher is part of the measured time.
    if (searcher.Status() != SearcherReady) {
        std::printf("status=%d\n", searcher.Status());
        return 1;
    }
    int32_t line = flags.backwards ? store.LineCount() - 1 : 0;
    int column = flags.backwards ? store.LineLength(line) : 0;
    int length = 0;
    int64_t hits = 0;
    int64_t lines = 0;
    int32_t lastLine = -1;
    while (searcher.FindNextInLines(line, column, length)) {
        ++hits;
        if (line != lastLine) ++lines;
        lastLine = line;
        // Steps past the hit so that it isn't found again. Forwards, column is the first character
        // of the hit: column 4 with length 3 continues at 7. Backwards, column is treated as the
        // last character: column 9 with length 3 covers 7 to 9, and the search goes on from 7.
        column = flags.backwards ? column - length + 1 : column + length;
    }
    double seconds = Now() - start;
    std::printf("hits=%lld lines=%lld seconds=%.3f\n", static_cast<long long>(hits),
                static_cast<long long>(lines), seconds);
    // A search without hits also ends with 0; the exit code tells only whether the search could
    // run.
    return 0;
}

int Replace(int argc, char** argv) {
    Flags flags;
    int positional = 0;
    // positional counts FILE, OUT and two arguments for each pair, so it has to be even and at
    // least 4. FILE, OUT and three more make 5 and are refused, as one search text would lack its
    // replacement.
    if (!ReadFlags(argc, argv, 1, flags, positional) || positional < 4 || positional % 2 != 0) {
        std::fprintf(stderr, "usage: tqbench replace FILE OUT SEARCH REPLACEMENT [SEARCH "
                             "REPLACEMENT ...] [--case] [--words] [--regex] [--dos]\n");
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
    // Starts after the load. The time covers building the group, replacing and also the save,
    // unlike find, which times the search alone.
    double start = Now();
    // The pairs form one group, run as the multiple replace runs it.
    ReplaceGroup group;
    // After ReadFlags the positional arguments lie in argv[1] to argv[positional], with the pairs
    // from index 3 on. With positional = 6 the loop takes 3 and 4, then 5 and 6, and stops at 7.
    for (int pair = 3; pair + 1 < 1 + positional; pair += 2)
        group.entries.push_back({argv[pair], argv[pair + 1]});
    SearchOptions options;
    options.matchCase = flags.matchCase;
    options.wholeWords = flags.wholeWords;
    options.regularExpressions = flags.regex;
    options.dosCharset = flags.dos;
    options.backwards = flags.backwards;
    ReplaceRun run;
    editor.MoveCaretTo(0, 0, false);
    RunReplaceGroup(editor, group, options, run);
    int64_t replaced = run.replaced;
    // The store was moved into the editor, so the changed lines are read back from there.
    StoreLineSource lines(*editor.Lines());
    SaveOptions save;
    SaveResult result = SaveLines(argv[2], lines, save);
    double seconds = Now() - start;
    std::printf("replaced=%lld seconds=%.3f status=%d\n", static_cast<long long>(replaced), seconds,
                static_cast<int>(result.status));
    // The exit code follows the save alone: a run that replaced nothing but wrote OUT ends with 0.
    return result.Succeeded() ? 0 : 1;
}

BenchCommandRegistration findCommand("find",
                                     "FILE PATTERN [--case] [--words] [--regex] [--dos] "
                                     "[--backwards]",
                                     Find);
BenchCommandRegistration replaceCommand("replace", "FILE OUT SEARCH REPLACEMENT [...] [--case]",
                                        Replace);

} // namespace

} // namespace tarquel::bench
