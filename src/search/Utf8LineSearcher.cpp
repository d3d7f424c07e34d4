/*
 * Walks the lines from the caller's position towards the end line, in either direction, and lets
 * the matcher search each one. The range's end column is checked only after a hit is found. The
 * caller's line, column and hitLength change only when true is returned.
 */
#include "search/Utf8LineSearcher.h"

#include "text/LineStore.h"

#include <algorithm>

namespace tarquel {

Utf8LineSearcher::Utf8LineSearcher(const LineStore& lines, std::string_view pattern,
                                   int32_t endLine, int endColumn, bool matchCase, bool backwards,
                                   bool wholeWords)
    : LineSearcher(lines, pattern, endLine, endColumn, matchCase, backwards, false, wholeWords,
                   false, true),
      store(lines), matcher(pattern, matchCase, wholeWords) {}

bool Utf8LineSearcher::FindNextInLines(int32_t& line, int& column, int& hitLength) {
    if (Status() != SearcherReady) return false;
    const int32_t count = store.LineCount();
    if (line < 0 || line >= count) return false;
    const int32_t end = EndLine();
    Utf8Matcher::Hit hit;
    int32_t n = line;
    // Forwards this is the first byte tried; backwards it is an exclusive bound, so column 5
    // searches bytes 0 to 4.
    size_t col = static_cast<size_t>(std::max(column, 0));
    while (true) {
        std::string_view text = store.GetLine(n);
        size_t at = std::min(col, text.size());
        bool found = backwards ? matcher.Backward(text, 0, at, hit)
                               : matcher.Forward(text, at, text.size(), hit);
        if (found) break;
        if (backwards ? n <= end : n >= end) return false;
        n += backwards ? -1 : 1;
        if (n < 0 || n >= count) return false;
        // Every further line is searched in full, from its start or from its end.
        col = backwards ? store.GetLine(n).size() : 0;
    }
    const int first = static_cast<int>(hit.start);
    const int length = static_cast<int>(hit.length);
    if (!backwards) {
        // The first byte must lie before the range's end.
        if (n > end || (n == end && first >= EndColumn())) return false;
        column = first;
    } else {
        // Backwards the column reported is the hit's last byte: start 3 with length 4 gives 6.
        // Passing 6 in again shuts that byte out, so the same hit is not found twice.
        int last = first + length - 1;
        if (n < end || (n == end && last < EndColumn())) return false;
        column = last;
    }
    line = n;
    hitLength = length;
    return true;
}

} // namespace tarquel
