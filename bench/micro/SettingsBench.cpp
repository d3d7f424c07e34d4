// Reading the settings file must stay linear in its size, whatever it holds:
// many sections, one enormous line, or keys repeated over and over.
#include "settings/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tarquel;

// Sends generated settings text of growing size through parse, load, save and serialise, and has
// the benchmark library fit the times to a straight line. Each generator builds one shape of input
// and is a template argument of LoadAndSave, so each shape gets its own figures. A new store per
// pass keeps earlier contents out.
std::string ManySections(size_t bytes) {
    std::string text = "[Options]\nSAVE=0,1,0,2,0,1,1,8,0,0,0,1,0,72,0,1,0,0,0\n";
    for (size_t n = 0; text.size() < bytes; ++n)
        text += "[Fremd" + std::to_string(n) + "]\nKEY=value " + std::to_string(n) +
                "\n; comment\nFILE1=/x\n";
    return text;
}

std::string OneLine(size_t bytes) {
    return std::string(bytes, 'x');
}

// The size is tested before each append, so the text can overshoot by part of a line: for 4096 it
// is 8 + 195 * 21 = 4103 bytes.
std::string RepeatedKeys(size_t bytes) {
    std::string text = "[Files]\n";
    while (text.size() < bytes) text += "FILE1=/a/b/c.txt;1;1\n";
    return text;
}

template <std::string (*Make)(size_t)> void LoadAndSave(benchmark::State& state) {
    // Built once outside the loop, so generating it is not timed.
    const std::string bytes = Make(static_cast<size_t>(state.range(0)));
    SettingsEnvironment env;
    for (auto _ : state) {
        SettingsStore store("/nonexistent/TARQUL.INI");
        store.Contents().Parse(bytes);
        Settings s;
        store.LoadSettings(s, env);
        store.LoadFileGroups(s);
        store.SaveSettings(s);
        store.SaveFileGroups(s);
        benchmark::DoNotOptimize(store.Contents().Serialise());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(LoadAndSave<ManySections>)->Range(1 << 12, 1 << 24)->Complexity(benchmark::oN);
BENCHMARK(LoadAndSave<OneLine>)->Range(1 << 12, 1 << 24)->Complexity(benchmark::oN);
BENCHMARK(LoadAndSave<RepeatedKeys>)->Range(1 << 12, 1 << 24)->Complexity(benchmark::oN);

} // namespace
