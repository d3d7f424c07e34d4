// tqclipbench: the memory that copying a large block to the system clipboard
// takes, measured in one process. It loads FILE into a text editor, marks
// all of it, copies it through the window system's clipboard and then asks
// for the plain text as another program would, reporting the resident
// memory above the loaded document after each step and its peak.
//
// usage: tqclipbench FILE [--dos]   (QT_QPA_PLATFORM defaults to offscreen)
#include "../micro/BenchHost.h"

#include "base/ClipboardService.h"
#include "platform/QtClipboard.h"
#include "text/TextEditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// VmRSS or VmHWM of this process in KB.
long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    size_t length = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, length, key) == 0) return std::atol(line.c_str() + length + 1);
    return -1;
}

// Starts a new peak: the high-water mark becomes the current size.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void Report(const char* step, long baseKb) {
    std::printf("%-22s rss=+%ld MB peak=+%ld MB\n", step, (StatusKb("VmRSS:") - baseKb) / 1024,
                (StatusKb("VmHWM:") - baseKb) / 1024);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--dos") != 0)) {
        std::fprintf(stderr, "usage: tqclipbench FILE [--dos]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    tarquel::QtClipboard clipboard;
    tarquel::SetClipboard(&clipboard);

    tarquel::bench::QuietHost host;
    tarquel::WindowKindSettings settings;
    settings.font = host.font;
    settings.dosMode = argc == 3;
    tarquel::TextEditor editor(host, argv[1], settings);
    if (!editor.Load(settings)) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    editor.SetUp();
    editor.SetActive(true);
    editor.SelectAll();
    long base = StatusKb("VmRSS:");
    std::printf("document rss=%ld MB\n", base / 1024);

    ResetPeak();
    auto start = std::chrono::steady_clock::now();
    if (!editor.Copy()) {
        std::fprintf(stderr, "copy failed\n");
        return 1;
    }
    std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("copy: %.3f s\n", seconds.count());
    Report("copy", base);

    ResetPeak();
    {
        // What the window system does when another program pastes.
        QByteArray text = QGuiApplication::clipboard()->mimeData()->data("text/plain");
        std::printf("plain text: %lld bytes\n", static_cast<long long>(text.size()));
        Report("another program reads", base);
    }
    Report("after the read", base);
    tarquel::SetClipboard(nullptr);
    return 0;
}
