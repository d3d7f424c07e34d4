// The hex window on a 4 GiB sparse file: opening it up to its first painted
// screen, and a jump to an offset anywhere in the file with its screen
// painted. Both must stay far below 10 ms, whatever the file's size: the
// window reads only what it shows.
#include "BenchHost.h"
#include "hex/HexEditor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tarquel {
namespace {

const std::string& SparseFile() {
    static const std::string path = [] {
        std::string name = "/tmp/tq-hex-bench-" + std::to_string(::getpid()) + ".bin";
        { std::ofstream create(name, std::ios::binary); }
        std::filesystem::resize_file(name, uintmax_t{4} << 30);
        std::atexit([] { std::remove(SparseFile().c_str()); });
        return name;
    }();
    return path;
}

void HexFirstScreen(benchmark::State& state) {
    bench::QuietHost host;
    WindowKindSettings settings;
    settings.font = host.font;
    for (auto _ : state) {
        HexEditor hex(host, SparseFile(), settings, false, false);
        if (hex.Open() != 0) {
            state.SkipWithError("cannot open");
            break;
        }
        hex.SetUp();
        hex.SetActive(true);
        hex.ClientResized(1280, 1024);
        PaintList list;
        hex.Paint(host.ClientRect(), list);
        benchmark::DoNotOptimize(list.texts.size());
        hex.TearDown();
    }
}
BENCHMARK(HexFirstScreen)->Unit(benchmark::kMicrosecond);

void HexJump(benchmark::State& state) {
    bench::QuietHost host;
    WindowKindSettings settings;
    settings.font = host.font;
    HexEditor hex(host, SparseFile(), settings, false, false);
    if (hex.Open() != 0) {
        state.SkipWithError("cannot open");
        return;
    }
    hex.SetUp();
    hex.SetActive(true);
    hex.ClientResized(1280, 1024);
    PaintList list;
    int64_t step = hex.FileSize() / 997;
    int64_t at = 0;
    for (auto _ : state) {
        at = (at + step) % hex.FileSize();
        hex.GotoPosition(at, 0);
        hex.Paint(host.ClientRect(), list);
        benchmark::DoNotOptimize(list.texts.size());
    }
    hex.TearDown();
}
BENCHMARK(HexJump)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tarquel
