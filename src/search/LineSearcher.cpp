#include "search/LineSearcher.h"

#include "text/LineItem.h"
#include "text/LineStore.h"
#include "text/LoadChunk.h"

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

bool LineSearcher::Accept(std::string_view text, int column, int& start, int& hitLength) {
    if (regex) return SearchLine(text, 0, true, start, hitLength);
    const size_t p = PatternLength();
    const auto at = static_cast<size_t>(column);
    auto word = [&](size_t i) { return IsWordChar(static_cast<unsigned char>(text[i]), oem); };
    if (wholeWords && ((at > 0 && word(at - 1)) || (at + p < text.size() && word(at + p))))
        return false;
    start = column;
    hitLength = static_cast<int>(p);
    return true;
}

bool LineSearcher::ScanLinesForward(int32_t first, int firstColumn, int32_t last, int32_t& line,
                                    int& start, int& hitLength) {
    // An expression without a literal every hit holds goes to the engine
    // line by line.
    const bool byLiteral = !regex || !requiredLiteral.empty();
    const ByteScan& finder = regex ? literalScan : scan;
    const size_t p = regex ? requiredLiteral.size() : PatternLength();
    // Bytes scanned before the lines are walked: few at first, as the next
    // hit is usually near, doubling while none is found. After a short run
    // (lines edited in between) the next one starts with a window of about
    // its size, so that bytes behind a run's end are hardly scanned.
    constexpr size_t FirstWindow = 1024;
    constexpr size_t SmallestWindow = 64;
    constexpr size_t LargestWindow = size_t{1} << 20;
    size_t width = FirstWindow;
    int32_t n = first;
    while (n <= last) {
        const HugeCollection::Item item = lines.At(n);
        if (!item) {
            ++n; // an empty line holds no hit
            continue;
        }
        const char* begin = LineItem::Address(item);
        const size_t size = LineItem::Length(item);
        const size_t column = n == first ? std::min(size, static_cast<size_t>(firstColumn)) : 0;
        if (!byLiteral || !LineItem::InChunk(item)) {
            // A line of its own (edited or inserted), searched alone.
            if (size >= column + p) {
                std::string_view text(begin, size);
                if (!byLiteral) {
                    if (SearchLine(text, 0, true, start, hitLength)) {
                        line = n;
                        return true;
                    }
                    if (lastRun == RegexRunStatus::TooComplex) return false;
                } else if (size_t at = finder.Forward(begin, column, size); at != ByteScan::npos) {
                    // Each further candidate of the line is tried in turn.
                    while (at != ByteScan::npos) {
                        if (Accept(text, static_cast<int>(at), start, hitLength)) {
                            line = n;
                            return true;
                        }
                        if (regex) {
                            if (lastRun == RegexRunStatus::TooComplex) return false;
                            break;
                        }
                        at = finder.Forward(begin, at + p, size);
                    }
                }
            }
            ++n;
            continue;
        }
        // The run: this line and those after it that lie behind it in the
        // same chunk, in order (empty lines between them are skipped). The
        // chunk's bytes are scanned a window at a time, and the lines are
        // walked only as far as a candidate or the window's end: a line is
        // in the run when it follows the one before it in the chunk. Bytes
        // between two lines are line ends or text no line holds any more; a
        // candidate there or across a line's end is passed over.
        const LoadChunk* chunk = LoadChunk::Of(begin);
        const char* chunkEnd = const_cast<LoadChunk*>(chunk)->Data() + chunk->Capacity();
        int32_t k = n; // line k holds [lineBegin, lineEnd)
        const char* lineBegin = begin;
        const char* lineEnd = begin + size;
        // To the next non-empty line of the run; false when the run ends
        // (k is then the first line behind it).
        auto advance = [&]() {
            HugeCollection::Item next = nullptr;
            do {
                if (++k > last) return false;
            } while (!(next = lines.At(k)));
            const char* address = LineItem::Address(next);
            if (!LineItem::InChunk(next) || address < lineEnd || LoadChunk::Of(address) != chunk)
                return false;
            lineBegin = address;
            lineEnd = address + LineItem::Length(next);
            return true;
        };
        const char* from = begin + column;
        while (true) {
            const char* bound =
                static_cast<size_t>(chunkEnd - from) > width ? from + width : chunkEnd;
            const size_t offset = finder.Forward(from, 0, static_cast<size_t>(bound - from));
            if (offset == ByteScan::npos) {
                // No hit starts in the window: neither in the lines it
                // holds whole (the chunk's end is the end of its lines).
                while (lineEnd <= bound) {
                    if (!advance()) break;
                }
                if (lineEnd <= bound) break;
                if (bound - from >= static_cast<ptrdiff_t>(p)) from = bound - (p - 1);
                if (width < LargestWindow) width *= 2;
                continue;
            }
            const char* at = from + offset;
            bool inRun = true;
            while (lineEnd <= at) {
                if (!(inRun = advance())) break;
            }
            if (!inRun) break;
            if (at < lineBegin) {
                from = lineBegin; // between two lines
                continue;
            }
            if (at + p > lineEnd) {
                from = lineEnd; // across the line's end: no later start fits either
                continue;
            }
            std::string_view text(lineBegin, static_cast<size_t>(lineEnd - lineBegin));
            if (Accept(text, static_cast<int>(at - lineBegin), start, hitLength)) {
                line = k;
                return true;
            }
            if (regex) {
                if (lastRun == RegexRunStatus::TooComplex) return false;
                from = lineEnd; // the engine saw the whole line
            } else {
                from = at + p; // refused as a word: on behind it, as within a line
            }
        }
        n = k;
        width = std::clamp(2 * static_cast<size_t>(lineEnd - begin), SmallestWindow, FirstWindow);
    }
    return false;
}

bool LineSearcher::FindNextInLines(int32_t& line, int& column, int& hitLength) {
    if (status != SearcherReady) return false;
    int32_t count = lines.LineCount();
    int32_t n = line;
    int col = column;
    int start = 0;
    int found = 0;
    if (n < 0 || n >= count) return false;
    if (!backwards && !regex) {
        // The starting line from the column and the following ones, in one scan.
        if (!ScanLinesForward(n, std::max(col, 0), std::min(endLine, count - 1), n, start, found))
            return false;
    } else if (SearchLine(lines.GetLine(n), col, false, start, found)) {
        // A hit on the starting line.
    } else if (regex && lastRun == RegexRunStatus::TooComplex) {
        return false;
    } else if (!backwards) {
        if (!ScanLinesForward(n + 1, 0, std::min(endLine, count - 1), n, start, found))
            return false;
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
