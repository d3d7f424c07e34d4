#include "search/LineSearcher.h"

#include "text/LineItem.h"
#include "text/LineStore.h"

#include <algorithm>

namespace tarquel {

LineSearcher::LineSearcher(const LineStore& store, std::string_view pattern, int32_t end,
                           int endCol, bool matchCase, bool backwards, bool oem, bool wholeWords,
                           bool regex, bool utf8)
    : BufferSearcher(pattern, matchCase, backwards, oem, wholeWords, regex, utf8), lines(store) {
    if (end < 0 || endCol < 0) {
        if (backwards) {
            endLine = 0;
            endColumn = 0;
        } else {
            endLine = lines.LineCount() > 0 ? lines.LineCount() - 1 : 0;
            endColumn = lines.LineLength(endLine);
        }
    } else {
        endLine = end;
        endColumn = endCol;
    }
}

bool LineSearcher::SearchLine(std::string_view text, int column, bool wholeLine, int& start,
                              int& hitLength) {
    const char* data = text.data() ? text.data() : "";
    size_t size = text.size();
    size_t col = static_cast<size_t>(column < 0 ? 0 : column);
    if (col > size) col = size;
    if (regex) {
        // The whole line goes to the engine, so that anchors and look-behind
        // see the line as it is; the hits are then taken from the column on.
        if (!RunExpression(data, size)) return false;
        textStart = data;
        length = size;
        expressionPosition = wholeLine && !backwards ? 0 : static_cast<int64_t>(col);
        if (wholeLine && backwards) expressionPosition = static_cast<int64_t>(size);
        if (!NextTableHit(size)) return false;
        start = static_cast<int>(matchStart - 1);
        hitLength = static_cast<int>(HitLength());
        return true;
    }
    size_t hit = backwards ? ScanWindow(data, size, 0, col) : ScanWindow(data, size, col, size);
    if (hit == ByteScan::npos) return false;
    start = static_cast<int>(hit);
    hitLength = static_cast<int>(PatternLength());
    return true;
}

bool LineSearcher::FindNextInLines(int32_t& line, int& column, int& hitLength) {
    if (status != SearcherReady) return false;
    int32_t count = lines.LineCount();
    int32_t n = line;
    int col = column;
    int start = 0;
    int found = 0;
    if (n < 0 || n >= count) return false;
    if (SearchLine(lines.GetLine(n), col, false, start, found)) {
        // A hit on the starting line.
    } else if (regex && lastRun == RegexRunStatus::TooComplex) {
        return false;
    } else if (!backwards) {
        // The common case, kept tight: whole following lines, read in
        // place, skipped when they cannot hold a hit.
        const size_t p = regex ? requiredLiteral.size() : PatternLength();
        const int32_t last = std::min(endLine, count - 1);
        bool hit = false;
        while (n < last) {
            std::string_view text = LineItem::View(lines.At(++n));
            if (text.size() < p) continue;
            if (regex) {
                if (p > 0 && literalScan.Forward(text.data(), 0, text.size()) == ByteScan::npos)
                    continue;
                if ((hit = SearchLine(text, 0, true, start, found))) break;
                if (lastRun == RegexRunStatus::TooComplex) return false;
                continue;
            }
            size_t at = wholeWords ? ScanWindow(text.data(), text.size(), 0, text.size())
                                   : scan.Forward(text.data(), 0, text.size());
            if (at != ByteScan::npos) {
                start = static_cast<int>(at);
                found = static_cast<int>(p);
                hit = true;
                break;
            }
        }
        if (!hit) return false;
    } else {
        while (true) {
            if (backwards ? n <= endLine : n >= endLine) return false;
            n += backwards ? -1 : 1;
            if (n < 0 || n >= count) return false;
            std::string_view text = lines.GetLine(n);
            col = backwards ? static_cast<int>(text.size()) : 0;
            if (SearchLine(text, col, true, start, found)) break;
            // An expression too costly for one line ends the search: it
            // would likely be so for every further line.
            if (regex && lastRun == RegexRunStatus::TooComplex) return false;
        }
    }
    if (!backwards) {
        // The first byte must lie before the range's end.
        if (n > endLine || (n == endLine && start >= endColumn)) return false;
        column = start;
    } else {
        int last = start + found - 1;
        if (n < endLine || (n == endLine && last < endColumn)) return false;
        column = last;
    }
    line = n;
    hitLength = found;
    return true;
}

} // namespace tarquel
