// Opening a 256 MB text file in a text editor window up to its first painted
// screen, against loading the same file into a line store alone (what
// "tqbench load" measures). The counter vs_load is the ratio of the two on
// the same warm file; the target is at most 1.2.
#include "BenchHost.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"
#include "text/TextEditor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tarquel {
namespace {

// About 256 MB of CR LF lines of 30 to 90 bytes, written once per run.
const std::string& BenchFile() {
    static const std::string path = [] {
        std::string name = "/tmp/tq-open-bench-" + std::to_string(::getpid()) + ".txt";
        std::ofstream out(name, std::ios::binary);
        std::string line;
        int64_t bytes = 0;
        for (uint32_t n = 0; bytes < (256ll << 20); ++n) {
            line = "\tZeile " + std::to_string(n) + " mit \xE4\xF6\xFC und Text ";
            line.append((n * 2654435761u) % 61, 'x');
            line += "\r\n";
            out << line;
            bytes += static_cast<int64_t>(line.size());
        }
        std::atexit([] { std::remove(BenchFile().c_str()); });
        return name;
    }();
    return path;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double TimeLoad(const std::string& path) {
    auto start = std::chrono::steady_clock::now();
    auto store = std::make_unique<LineStore>(path);
    benchmark::DoNotOptimize(store->LineCount());
    return Seconds(start);
}

// Seconds to the first painted screen, or -1 when the file did not load.
double TimeOpen(const std::string& path, benchmark::State& state) {
    auto start = std::chrono::steady_clock::now();
    bench::QuietHost host;
    DisplayOptions options;
    WindowKindSettings settings;
    settings.font = host.font;
    auto editor = std::make_unique<TextEditor>(host, path, settings, &options);
    if (!editor->Load(settings)) {
        state.SkipWithError("the file did not load");
        return -1;
    }
    editor->SetUp();
    editor->SetActive(true);
    editor->ClientResized(1280, 1024);
    PaintList list;
    editor->Paint(host.ClientRect(), list);
    benchmark::DoNotOptimize(list.texts.data());
    return Seconds(start);
}

void BM_OpenFirstScreen(benchmark::State& state) {
    const std::string& path = BenchFile();
    { LineStore warm(path); } // into the page cache
    double loadTotal = 0, openTotal = 0;
    // The two are measured in turns, each after the other's memory was
    // freed, so neither gains from the allocator's state.
    bool loadFirst = true;
    for (auto _ : state) {
        double opened = 0;
        if (loadFirst) {
            loadTotal += TimeLoad(path);
            opened = TimeOpen(path, state);
        } else {
            opened = TimeOpen(path, state);
            loadTotal += TimeLoad(path);
        }
        if (opened < 0) return;
        openTotal += opened;
        state.SetIterationTime(opened);
        loadFirst = !loadFirst;
    }
    state.counters["vs_load"] = loadTotal > 0 ? openTotal / loadTotal : 0;
    state.counters["load_ms"] = loadTotal * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace tarquel
