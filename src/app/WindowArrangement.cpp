#include "app/WindowArrangement.h"

#include <algorithm>

namespace tarquel {
namespace {

// Splits length into parts pieces; the first length % parts get one more.
int PieceStart(int length, int parts, int index) {
    return length / parts * index + std::min(index, length % parts);
}

} // namespace

std::vector<WindowRect> TileWindows(int count, int width, int height, bool stacked,
                                    int minThickness) {
    std::vector<WindowRect> rects;
    if (count <= 0 || width <= 0 || height <= 0) return rects;
    // Along the main direction as many as keep their thickness, then more
    // lines of windows across it.
    const int along = stacked ? height : width;
    const int across = stacked ? width : height;
    const int perLine = std::clamp(along / std::max(1, minThickness), 1, count);
    const int lines = (count + perLine - 1) / perLine;
    rects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int line = i / perLine;
        // The last line may hold fewer windows; they share its length.
        const int inLine = line == lines - 1 ? count - line * perLine : perLine;
        const int slot = i % perLine;
        const int a0 = PieceStart(along, inLine, slot), a1 = PieceStart(along, inLine, slot + 1);
        const int c0 = PieceStart(across, lines, line), c1 = PieceStart(across, lines, line + 1);
        WindowRect r;
        if (stacked) {
            r = {c0, a0, c1 - c0, a1 - a0};
        } else {
            r = {a0, c0, a1 - a0, c1 - c0};
        }
        rects.push_back(r);
    }
    return rects;
}

std::vector<WindowRect> CascadeWindows(int count, int width, int height, int step) {
    std::vector<WindowRect> rects;
    if (count <= 0 || width <= 0 || height <= 0) return rects;
    step = std::max(1, step);
    const int maxSteps = std::max(0, std::min(width, height) / 3 / step);
    const int steps = std::min(count - 1, maxSteps);
    const int w = width - steps * step, h = height - steps * step;
    rects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int offset = i % (steps + 1) * step;
        rects.push_back({offset, offset, w, h});
    }
    return rects;
}

} // namespace tarquel
