// Painting a text view over a 256 MB document: the first screen, and a jump
// to the end followed by painting one screen. Only the visible rows may be
// touched, so both must stay far below 10 ms whatever the document's size.
// The UTF-8 variants paint and move the caret in a UTF-8 document of ten
// million lines (German with umlauts, a Japanese line now and then), to be
// within 1.5 times the figures of the same text in Windows-1252 in an ANSI
// window.
#include "text/LineStore.h"

#include "BenchHost.h"
#include "GermanText.h"
#include "text/TextView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace tarquel {
namespace {

using bench::QuietHost;

// About 256 MB of lines of 40 to 70 bytes with tabs and umlauts, built once.
std::unique_ptr<LineStore> MakeDocument() {
    const int64_t target = 256ll << 20;
    auto store = std::make_unique<LineStore>(5000000, 1 << 20);
    std::string line;
    int64_t bytes = 0;
    for (uint32_t n = 0; bytes < target; ++n) {
        line = "\tZeile " + std::to_string(n) + " mit \xE4\xF6\xFC und <b>Text</b> ";
        line.append((n * 2654435761u) % 31, 'x');
        (void)store->AppendLine(line); // the fixed texts fit
        bytes += static_cast<int64_t>(line.size()) + 2;
    }
    return store;
}

// Ten million lines of the German test text, in UTF-8 or in Windows-1252.
std::unique_ptr<LineStore> MakeGermanDocument(bool utf8) {
    auto store = std::make_unique<LineStore>(10000000, 1 << 20);
    for (uint32_t n = 0; n < 10000000; ++n)
        (void)store->AppendLine(bench::GermanLine(n, utf8)); // generated lines fit
    return store;
}

struct Document {
    QuietHost host;
    DisplayOptions options;
    std::unique_ptr<TextView> view;
    explicit Document(std::unique_ptr<LineStore> lines = MakeDocument(),
                      Charset set = Charset::Ansi) {
        WindowKindSettings settings;
        settings.font = host.font;
        view = std::make_unique<TextView>(host, "bench.txt", settings, &options);
        view->SetLines(std::move(lines));
        view->SetUp();
        view->SetActive(true);
        view->ClientResized(1280, 1024);
        view->SetLineNumbers(true);
        options.showNonPrintable = true;
        view->SetHtmlTags(true, 0xFF);
        view->SetCharset(set);
    }
};

Document& Shared() {
    static Document document;
    return document;
}

void BM_FirstScreen(benchmark::State& state) {
    Document& d = Shared();
    d.view->GotoStart(false);
    PaintList list;
    for (auto _ : state) {
        d.view->Paint(d.host.ClientRect(), list);
        benchmark::DoNotOptimize(list.texts.data());
    }
    state.counters["lines"] = d.view->LineCount();
}
BENCHMARK(BM_FirstScreen)->Unit(benchmark::kMicrosecond);

void BM_JumpToEndAndPaint(benchmark::State& state) {
    Document& d = Shared();
    PaintList list;
    for (auto _ : state) {
        state.PauseTiming();
        d.view->GotoStart(false);
        state.ResumeTiming();
        d.view->GotoEnd(false);
        d.view->Paint(d.host.ClientRect(), list);
        benchmark::DoNotOptimize(list.texts.data());
    }
}
BENCHMARK(BM_JumpToEndAndPaint)->Unit(benchmark::kMicrosecond);

// The German text as UTF-8 in a UTF-8 window, and (the reference figures)
// as Windows-1252 in an ANSI window.
Document& GermanShared(Charset set) {
    if (set == Charset::Utf8) {
        static Document utf8(MakeGermanDocument(true), Charset::Utf8);
        return utf8;
    }
    static Document ansi(MakeGermanDocument(false), Charset::Ansi);
    return ansi;
}

void PaintScreen(benchmark::State& state, Charset set) {
    Document& d = GermanShared(set);
    d.view->GotoStart(false);
    d.view->MoveCaretTo(0, 5000000, false);
    PaintList list;
    for (auto _ : state) {
        d.view->Paint(d.host.ClientRect(), list);
        benchmark::DoNotOptimize(list.texts.data());
    }
}
void BM_PaintScreenUtf8(benchmark::State& state) {
    PaintScreen(state, Charset::Utf8);
}
void BM_PaintScreenAnsi(benchmark::State& state) {
    PaintScreen(state, Charset::Ansi);
}
BENCHMARK(BM_PaintScreenUtf8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintScreenAnsi)->Unit(benchmark::kMicrosecond);

// The caret across a line and down a screen, one key at a time.
void CaretWalk(benchmark::State& state, Charset set) {
    Document& d = GermanShared(set);
    for (auto _ : state) {
        d.view->MoveCaretTo(0, 5000000, false);
        for (int i = 0; i < 40; ++i) d.view->MoveCaretBy(1, 0, false);
        for (int i = 0; i < 60; ++i) d.view->MoveCaretBy(0, 1, false);
        benchmark::DoNotOptimize(d.view->CaretColumn());
    }
}
void BM_CaretWalkUtf8(benchmark::State& state) {
    CaretWalk(state, Charset::Utf8);
}
void BM_CaretWalkAnsi(benchmark::State& state) {
    CaretWalk(state, Charset::Ansi);
}
BENCHMARK(BM_CaretWalkUtf8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaretWalkAnsi)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tarquel
