// Editing speed in a document of ten million lines: typing a character,
// Enter in the middle of a line, Backspace joining two lines, and undoing
// each (targets: under 1 ms each, median); pasting 100 MB of text (target:
// under 2 s). The same edits run in a UTF-8 document of ten million lines
// (typing a two-byte character, deleting one), to be within 1.5 times the
// figures of the single-byte document; both hold the same German text
// (GermanText.h), one in UTF-8 and one in Windows-1252. The typing, Enter
// and Backspace figures again with the recovery journal following the
// document and its flusher writing in the background (targets: under 1 ms,
// and journal bytes that grow with the edits), and the first edit after a
// save, which takes the journal's base check sum.
#include "journal/DocumentJournal.h"
#include "journal/JournalFlusher.h"
#include "text/Block.h"
#include "text/CaretMotion.h"
#include "text/ClipboardText.h"
#include "text/EditingOptions.h"
#include "text/EditingView.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"
#include "text/TextEditing.h"

#include "GermanText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace tarquel {
namespace {

constexpr int32_t DocumentLines = 10'000'000;
constexpr int32_t Middle = DocumentLines / 2;

// The editing core's seam with nothing to draw.
class BenchView final : public EditingView {
public:
    LineStore* Store() override { return store.get(); }
    TextPosition Caret() const override { return caret; }
    void MoveCaret(TextPosition to, bool extend) override {
        TextPosition old = caret;
        caret = ClampCaret(*store, to.column, to.line, old.line, false);
        block = extend ? ExtendBlock(block, old, caret, false) : Block::At(caret);
    }
    void SetCaretFields(TextPosition to) override { caret = to; }
    Block GetBlock() const override { return block; }
    void SetBlock(const Block& b) override { block = b; }
    bool IsColumnMode() const override { return false; }
    bool FreeCaretMovement() const override { return false; }
    bool DosMode() const override { return false; }
    Charset TextCharset() const override { return set; }
    int TabWidth() const override { return 8; }
    DisplayOptions& Display() override { return display; }
    EditingOptions& EditingSwitches() override { return switches; }
    void Beep() override { ++beeps; }
    void Repaint(int32_t, int, bool) override {}
    void LineWidened(int32_t) override {}
    void LineCountChanged() override {}
    void ModifiedChanged(bool) override {}
    int PixelX(int32_t, int column) const override { return column * 8; }
    int ByteColumn(int32_t, int display) const override { return display; }
    int ColumnAtTextPixel(int32_t, int x) const override { return x / 8; }
    int CellWidth() const override { return 8; }
    int WrapWidth() const override { return 640; }

    std::unique_ptr<LineStore> store;
    TextPosition caret;
    Block block;
    DisplayOptions display;
    EditingOptions switches;
    int beeps = 0;
    Charset set = Charset::Ansi;
};

// One document for all benchmarks, loaded from a generated file as the
// editor loads any file.
struct Document {
    BenchView view;
    std::unique_ptr<TextEditing> edit;

    explicit Document(Charset set = Charset::Ansi) {
        char path[] = "/tmp/tq-editing-bench-XXXXXX";
        int fd = mkstemp(path);
        if (fd < 0) std::abort();
        FILE* out = fdopen(fd, "w");
        view.set = set;
        std::string line;
        for (uint32_t n = 0; n < DocumentLines; ++n) {
            line = bench::GermanLine(n, set == Charset::Utf8);
            line += "\r\n";
            std::fwrite(line.data(), 1, line.size(), out);
        }
        std::fclose(out);
        view.store = std::make_unique<LineStore>(path);
        unlink(path);
        if (CurrentLoadStatus() != LoadStatus::Ok) std::abort();
        edit = std::make_unique<TextEditing>(view);
    }
    void Place(int32_t line, int column) {
        view.caret = {line, column};
        view.block = Block::At(view.caret);
    }
};

Document& Doc() {
    static Document document;
    return document;
}

Document& Utf8Doc() {
    static Document document(Charset::Utf8);
    return document;
}

// Runs `edit` timed (or untimed), then `undo` untimed (or timed).
template <class Edit>
void EditAndUndo(benchmark::State& state, bool timeUndo, Edit&& edit, Document& d = Doc()) {
    for (auto _ : state) {
        if (timeUndo) state.PauseTiming();
        edit(d);
        if (timeUndo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        if (!d.edit->Undo()) state.SkipWithError("undo failed");
        d.edit->ResetHistory();
        if (!timeUndo) state.ResumeTiming();
    }
    if (d.view.beeps) state.SkipWithError("an edit failed");
}

void TypeChar(Document& d) {
    d.Place(Middle, 10);
    d.edit->TypeChar(0xFC); // "ü" in Windows-1252
}
void Enter(Document& d) {
    d.Place(Middle, 10);
    d.edit->TypeChar('\r');
}
// The one-byte "ä" deleted by Backspace (the counterpart of the UTF-8 case).
void BackspaceChar(Document& d) {
    d.Place(Middle, bench::AfterFirstUmlaut(false));
    d.edit->DeleteChar(true);
}
void BackspaceJoin(Document& d) {
    d.Place(Middle, 0);
    d.edit->DeleteChar(true);
}

// In the UTF-8 document: "ü" typed after "Zeile 0000", Enter there, the
// two-byte "ä" deleted by Backspace, and Backspace joining two lines.
void TypeUtf8(Document& d) {
    d.Place(Middle, 10);
    d.edit->TypeUnicode(U'\u00FC');
}
void BackspaceUtf8Char(Document& d) {
    d.Place(Middle, bench::AfterFirstUmlaut(true));
    d.edit->DeleteChar(true);
}

void BM_Utf8TypeChar(benchmark::State& s) {
    EditAndUndo(s, false, TypeUtf8, Utf8Doc());
}
void BM_Utf8EnterMiddleOfLine(benchmark::State& s) {
    EditAndUndo(s, false, Enter, Utf8Doc());
}
void BM_Utf8BackspaceChar(benchmark::State& s) {
    EditAndUndo(s, false, BackspaceUtf8Char, Utf8Doc());
}
void BM_Utf8BackspaceJoin(benchmark::State& s) {
    EditAndUndo(s, false, BackspaceJoin, Utf8Doc());
}

void BM_TypeChar(benchmark::State& s) {
    EditAndUndo(s, false, TypeChar);
}
void BM_UndoTypeChar(benchmark::State& s) {
    EditAndUndo(s, true, TypeChar);
}
void BM_EnterMiddleOfLine(benchmark::State& s) {
    EditAndUndo(s, false, Enter);
}
void BM_UndoEnter(benchmark::State& s) {
    EditAndUndo(s, true, Enter);
}
void BM_BackspaceChar(benchmark::State& s) {
    EditAndUndo(s, false, BackspaceChar);
}
void BM_BackspaceJoin(benchmark::State& s) {
    EditAndUndo(s, false, BackspaceJoin);
}
void BM_UndoBackspaceJoin(benchmark::State& s) {
    EditAndUndo(s, true, BackspaceJoin);
}

// 100 MB of clipboard text split into lines and inserted in the middle.
void BM_Paste100MB(benchmark::State& state) {
    Document& d = Doc();
    std::string text;
    const std::string line = "pasted text of about fifty bytes in every line..\r\n";
    text.reserve(100u << 20);
    while (text.size() + line.size() <= (100u << 20)) text += line;
    for (auto _ : state) {
        d.Place(Middle, 5);
        auto lines = ClipboardTextToLines(text, false);
        if (!lines || !d.edit->InsertLines(std::move(lines))) state.SkipWithError("paste failed");
        state.PauseTiming();
        d.edit->Undo();
        d.edit->ResetHistory();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

// Runs edit (and its undo, untimed) with a journal on the document.
template <class Edit> void Journaled(benchmark::State& state, Edit&& edit) {
    Document& d = Doc();
    char folder[] = "/tmp/tq-journal-bench-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    {
        JournalFlusher flusher;
        DocumentJournal journal(folder, *d.view.store);
        flusher.Add(&journal);
        EditAndUndo(state, false, edit);
        flusher.Remove(&journal);
        journal.Flush(true);
        std::error_code ec;
        auto bytes = std::filesystem::file_size(journal.Path(), ec);
        // An edit and its undo per iteration.
        state.counters["journal_bytes_per_edit"] =
            static_cast<double>(ec ? 0 : bytes) / (2.0 * static_cast<double>(state.iterations()));
        journal.Discard();
    }
    std::filesystem::remove_all(folder);
}

void BM_JournaledTypeChar(benchmark::State& s) {
    Journaled(s, TypeChar);
}
void BM_JournaledEnterMiddleOfLine(benchmark::State& s) {
    Journaled(s, Enter);
}
void BM_JournaledBackspaceChar(benchmark::State& s) {
    Journaled(s, BackspaceChar);
}
void BM_JournaledBackspaceJoin(benchmark::State& s) {
    Journaled(s, BackspaceJoin);
}

// The first edit after a save: the journal takes its base (the check sum).
void BM_JournalFirstEdit(benchmark::State& state) {
    Document& d = Doc();
    char folder[] = "/tmp/tq-journal-bench-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    {
        DocumentJournal journal(folder, *d.view.store);
        for (auto _ : state) {
            TypeChar(d);
            state.PauseTiming();
            d.edit->Undo();
            d.edit->ResetHistory();
            journal.Discard();
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(folder);
}

#define TQ_EDIT_BENCH(name)                                                                        \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true)

TQ_EDIT_BENCH(BM_TypeChar);
TQ_EDIT_BENCH(BM_UndoTypeChar);
TQ_EDIT_BENCH(BM_EnterMiddleOfLine);
TQ_EDIT_BENCH(BM_UndoEnter);
TQ_EDIT_BENCH(BM_BackspaceChar);
TQ_EDIT_BENCH(BM_BackspaceJoin);
TQ_EDIT_BENCH(BM_UndoBackspaceJoin);
TQ_EDIT_BENCH(BM_Utf8TypeChar);
TQ_EDIT_BENCH(BM_Utf8EnterMiddleOfLine);
TQ_EDIT_BENCH(BM_Utf8BackspaceChar);
TQ_EDIT_BENCH(BM_Utf8BackspaceJoin);
TQ_EDIT_BENCH(BM_JournaledTypeChar);
TQ_EDIT_BENCH(BM_JournaledEnterMiddleOfLine);
TQ_EDIT_BENCH(BM_JournaledBackspaceChar);
TQ_EDIT_BENCH(BM_JournaledBackspaceJoin);
TQ_EDIT_BENCH(BM_JournalFirstEdit);
BENCHMARK(BM_Paste100MB)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

} // namespace
} // namespace tarquel
