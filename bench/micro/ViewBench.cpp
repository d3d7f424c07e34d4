// Painting a text view over a 256 MB document: the first screen, and a jump
// to the end followed by painting one screen. Only the visible rows may be
// touched, so both must stay far below 10 ms whatever the document's size.
#include "text/LineStore.h"

#include "BenchHost.h"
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
        store->AppendLine(line);
        bytes += static_cast<int64_t>(line.size()) + 2;
    }
    return store;
}

struct Document {
    QuietHost host;
    DisplayOptions options;
    std::unique_ptr<TextView> view;
    Document() {
        WindowKindSettings settings;
        settings.font = host.font;
        view = std::make_unique<TextView>(host, "bench.txt", settings, &options);
        view->SetLines(MakeDocument());
        view->SetUp();
        view->SetActive(true);
        view->ClientResized(1280, 1024);
        view->SetLineNumbers(true);
        options.showNonPrintable = true;
        view->SetHtmlTags(true, 0xFF);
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

} // namespace
} // namespace tarquel
