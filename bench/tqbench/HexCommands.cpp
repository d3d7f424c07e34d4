// tqbench hexfind FILE PATTERN [--hex] [--case] [--backwards] [--regex]: counts
// every hit of PATTERN in FILE as the hex window's "Suchen" and
// "Weitersuchen" find them (view mode, each hit marked), from the file's
// start (or end) to its end (start), and prints hits=N seconds=T. tqbench hexopen FILE prints the
// resident memory after a hex window showed the first screen and jumped through the file
// (rss_kb=N), for the memory budget.
#include "BenchCommand.h"

#include "../micro/BenchHost.h"
#include "hex/HexEditor.h"
#include "search/SearchOptions.h"
#include "search/pcre/PcreEngine.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace tarquel::bench {
namespace {

int HexFind(int argc, char** argv) {
    if (argc < 3) return 2;
    std::string path = argv[1];
    std::string pattern = argv[2];
    bool hex = false, matchCase = false, backwards = false, regex = false;
    for (int i = 3; i < argc; ++i) {
        hex |= std::strcmp(argv[i], "--hex") == 0;
        matchCase |= std::strcmp(argv[i], "--case") == 0;
        backwards |= std::strcmp(argv[i], "--backwards") == 0;
        regex |= std::strcmp(argv[i], "--regex") == 0;
    }
    PcreEngine engine;
    if (regex) InstallRegexEngine(&engine);
    QuietHost host;
    WindowKindSettings settings;
    settings.font = host.font;
    HexEditor window(host, path, settings, false, false);
    if (window.Open() != 0) {
        std::fprintf(stderr, "hexfind: cannot open %s\n", path.c_str());
        return 1;
    }
    window.SetUp();
    window.ClientResized(1280, 1024);
    SearchOptions options;
    options.searchText = pattern;
    options.hexInput = hex;
    options.matchCase = matchCase;
    options.backwards = backwards;
    options.regularExpressions = regex;
    double start = Now();
    int64_t hits = 0;
    for (bool found = window.Find(options); found; found = window.FindNext()) ++hits;
    double seconds = Now() - start;
    std::printf("hits=%lld seconds=%.4f\n", static_cast<long long>(hits), seconds);
    window.TearDown();
    InstallRegexEngine(nullptr);
    return 0;
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

int HexOpen(int argc, char** argv) {
    if (argc < 2) return 2;
    QuietHost host;
    WindowKindSettings settings;
    settings.font = host.font;
    double start = Now();
    HexEditor hex(host, argv[1], settings, false, false);
    if (hex.Open() != 0) return 1;
    hex.SetUp();
    hex.SetActive(true);
    hex.ClientResized(1280, 1024);
    PaintList list;
    hex.Paint(host.ClientRect(), list);
    double first = Now() - start;
    // A thousand jumps spread over the file, each with its screen painted.
    start = Now();
    for (int64_t i = 0; i < 1000; ++i) {
        hex.GotoPosition(hex.FileSize() / 1000 * i + i * 4099 % 4096, 0);
        hex.Paint(host.ClientRect(), list);
    }
    double jump = (Now() - start) / 1000;
    std::printf("first_screen_ms=%.3f jump_ms=%.3f rss_kb=%ld\n", first * 1000, jump * 1000,
                ResidentKilobytes());
    hex.TearDown();
    return 0;
}

BenchCommandRegistration hexfind("hexfind", "FILE PATTERN [--hex] [--case] [--backwards] [--regex]",
                                 HexFind);
BenchCommandRegistration hexopen("hexopen", "FILE", HexOpen);

} // namespace
} // namespace tarquel::bench
