// Which parts of a line of an HTML file are tags: runs from a "<" met at
// depth 0 to the ">" that brings the depth back from 1, brackets included.
// A stray ">" makes the depth negative, so that the next "<" only brings it
// back to 0 and starts no run. An unclosed run at the line's end is no tag.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tarquel {

struct TagSpan {
    size_t begin = 0; // byte index of the "<"
    size_t end = 0;   // one past the ">"
    bool operator==(const TagSpan&) const = default;
};

std::vector<TagSpan> HtmlTagSpans(std::string_view line);

// Whether a path names an HTML file: the upper-cased text after the last dot
// of its file name contains "HTM".
bool IsHtmlPath(std::string_view path);

} // namespace tarquel
