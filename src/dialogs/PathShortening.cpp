#include "dialogs/PathShortening.h"

namespace tarquel {

std::string ShortenPathToWidth(std::string_view path, int maxWidth,
                               const std::function<int(std::string_view)>& width) {
    std::string text(path);
    // Position of the first "/" (a leading "//" counts as one) and of the
    // "..." once it has been put in.
    size_t first = text.find('/');
    if (first != std::string::npos && text.compare(first, 2, "//") == 0) ++first;
    bool elided = false;
    while (width(text) > maxWidth && first != std::string::npos) {
        size_t componentStart = first + 1;
        if (!elided) {
            // Replace the component after the first "/" by "...".
            size_t end = text.find('/', componentStart);
            if (end == std::string::npos) break; // only the last component is left
            text.replace(componentStart, end - componentStart, "...");
            elided = true;
            continue;
        }
        // Remove the component that follows "..." together with its "/".
        size_t afterDots = componentStart + 3; // at the "/" after "..."
        size_t next = text.find('/', afterDots + 1);
        if (afterDots >= text.size() || next == std::string::npos) break;
        text.erase(afterDots, next - afterDots);
    }
    return text;
}

} // namespace tarquel
