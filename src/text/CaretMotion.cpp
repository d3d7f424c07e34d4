/*
 * Works out caret targets from the lines alone and changes nothing. Word moves step by whole
 * characters of the given Charset, and a target can lie on a neighbouring line.
 */
#include "text/CaretMotion.h"

#include "text/LineStore.h"
#include "text/WordChars.h"

#include <algorithm>

namespace tarquel {

TextPosition ClampCaret(const LineStore& lines, int column, int32_t line, int32_t oldLine,
                        bool freeCaret) {
    int32_t count = lines.LineCount();
    line = std::clamp<int32_t>(line, 0, std::max<int32_t>(0, count - 1));
    int length = lines.LineLength(line);
    if (freeCaret) return {line, std::max(0, column)};
    if (column < 0) {
        if (line == 0) return {0, 0};
        return {line - 1, lines.LineLength(line - 1)};
    }
    if (column > length) {
        // The old line tells a step past the end from a move onto a shorter line: with length 5,
        // column 6 goes to the next line if the caret was already here, else to column 5.
        if (oldLine == line && line < count - 1) return {line + 1, 0};
        return {line, length};
    }
    return {line, column};
}

TextPosition WordLeftTarget(const LineStore& lines, TextPosition caret, Charset set) {
    std::string_view text = lines.GetLine(caret.line);
    // A free caret may stand beyond the text, so it is brought back to the line's end before
    // indexing.
    size_t i = static_cast<size_t>(std::clamp(caret.column, 0, static_cast<int>(text.size())));
    while (i > 0 && !WordCharBefore(text, i, set)) i = CharBefore(text, i, set);
    bool found = false;
    while (i > 0 && WordCharBefore(text, i, set)) {
        i = CharBefore(text, i, set);
        found = true;
    }
    // With only non-word characters to the left, i is 0 by now, yet the target is the previous
    // line's end.
    if (found) return {caret.line, static_cast<int>(i)};
    if (caret.line == 0) return {0, 0};
    return {caret.line - 1, lines.LineLength(caret.line - 1)};
}

TextPosition WordRightTarget(const LineStore& lines, TextPosition caret, bool stopAtWordEnd,
                             Charset set) {
    int32_t line = caret.line;
    int length = lines.LineLength(line);
    int i = std::max(0, caret.column);
    if (i >= length) {
        if (line + 1 >= lines.LineCount()) return {line, length};
        ++line;
        // The scan goes on in the new line: if that is "ab cd", the caret lands at 3, or at 2 with
        // stopAtWordEnd.
        i = 0;
        length = lines.LineLength(line);
    }
    std::string_view text = lines.GetLine(line);
    size_t at = static_cast<size_t>(i);
    const size_t end = static_cast<size_t>(length);
    while (at < end && WordCharAt(text, at, set)) at = CharAfter(text, at, set);
    if (!stopAtWordEnd)
        while (at < end && !WordCharAt(text, at, set)) at = CharAfter(text, at, set);
    return {line, static_cast<int>(at)};
}

TextPosition DocumentEnd(const LineStore& lines) {
    int32_t last = std::max<int32_t>(0, lines.LineCount() - 1);
    return {last, lines.LineLength(last)};
}

} // namespace tarquel
