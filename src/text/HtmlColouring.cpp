/*
 * Finds the tags in a line with one pass that counts bracket depth, and recognises HTML files by
 * their extension. Each line is scanned from depth 0, with nothing carried over from the line
 * before.
 */
#include "text/HtmlColouring.h"

namespace tarquel {

std::vector<TagSpan> HtmlTagSpans(std::string_view line) {
    std::vector<TagSpan> spans;
    int depth = 0;
    size_t start = 0;
    bool open = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '<') {
            if (depth == 0) {
                start = i;
                open = true;
            }
            ++depth;
        } else if (c == '>') {
            // Inner brackets belong to the outer run: "<a<b>>" gives the single span 0 to 6.
            if (depth == 1 && open) {
                spans.push_back({start, i + 1});
                open = false;
            }
            --depth;
        }
    }
    return spans;
}

bool IsHtmlPath(std::string_view path) {
    // Only the file name has an extension: a dot in a folder name does not count.
    size_t slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path = path.substr(slash + 1);
    size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos) return false;
    std::string_view ext = path.substr(dot + 1);
    // Adding 3 to i, rather than subtracting it from the unsigned size, keeps extensions shorter
    // than three letters from wrapping around. "xhtml" matches at i = 1.
    for (size_t i = 0; i + 3 <= ext.size(); ++i) {
        auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (up(ext[i]) == 'H' && up(ext[i + 1]) == 'T' && up(ext[i + 2]) == 'M') return true;
    }
    return false;
}

} // namespace tarquel
