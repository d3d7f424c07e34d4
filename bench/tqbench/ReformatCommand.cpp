// tqbench reformat: a text file loaded into a text editor (without a window)
// and rewrapped as "Formatieren" does it over the whole file; then the one
// undo step of it taken back and done again.
#include "BenchCommand.h"

#include "../micro/BenchHost.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"
#include "text/TextEditor.h"
#include "text/TextRework.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarquel::bench {

namespace {

int Reformat(int argc, char** argv) {
    FormatOptions options;
    bool usage = argc < 2;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--join") == 0)
            options.joinLines = true;
        else if (std::atoi(argv[i]) > 0)
            options.wrapColumns = std::atoi(argv[i]);
        else
            usage = true;
    }
    if (usage) {
        std::fprintf(stderr, "usage: tqbench reformat FILE [COLUMNS] [--join]\n");
        return 2;
    }
    auto store = std::make_unique<LineStore>(argv[1]);
    if (CurrentLoadStatus() != LoadStatus::Ok) {
        std::printf("status=%d seconds=0\n", static_cast<int>(CurrentLoadStatus()));
        return 1;
    }
    int32_t before = store->LineCount();
    QuietHost host;
    WindowKindSettings settings;
    settings.font = host.font;
    TextEditor editor(host, argv[1], settings);
    editor.SetLines(std::move(store));
    editor.SetUp();
    double start = Now();
    bool done = FormatText(editor, options);
    double seconds = Now() - start;
    std::printf("lines=%d after=%d seconds=%.3f%s\n", before, editor.LineCount(), seconds,
                done ? "" : " refused");
    if (done) {
        // The whole reformat is one undo step, and one redo step.
        start = Now();
        bool undone = editor.Undo() && !editor.CanUndo() && editor.LineCount() == before;
        double undoSeconds = Now() - start;
        start = Now();
        bool redone = editor.Redo();
        std::printf("undo=%.3f redo=%.3f restored=%s\n", undoSeconds, Now() - start,
                    undone && redone ? "yes" : "no");
    }
    return done ? 0 : 1;
}

BenchCommandRegistration reformatCommand("reformat", "FILE [COLUMNS] [--join]", Reformat);

} // namespace

} // namespace tarquel::bench
