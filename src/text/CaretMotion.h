// Where caret moves lead, as pure rules on the lines of a document: the
// clamping of MoveCaretTo, word-wise moves, line and document ends. The view
// applies the result (scrolling, pixel limits, the block).
#pragma once

#include "base/Charset.h"
#include "text/TextPosition.h"

#include <cstdint>

namespace tarquel {

class LineStore;

// The position MoveCaretTo(column, line) reaches from a caret on oldLine: the
// line is clamped to the document; without free caret movement a negative
// column goes to the end of the previous line (column 0 on line 0) and a
// column beyond the end goes to the next line's start when the caret already
// was on this line and it is not the last, else to the line's end. With free
// caret movement only a negative column changes (to 0).
TextPosition ClampCaret(const LineStore& lines, int column, int32_t line, int32_t oldLine,
                        bool freeCaret);

// The target of WordLeft (free caret movement suspended): leftwards over
// non-word bytes, then over word bytes; when no word byte was met, one
// further to the left, i.e. the end of the previous line.
TextPosition WordLeftTarget(const LineStore& lines, TextPosition caret, Charset set);
inline TextPosition WordLeftTarget(const LineStore& lines, TextPosition caret, bool oem) {
    return WordLeftTarget(lines, caret, oem ? Charset::Oem : Charset::Ansi);
}

// The target of WordRight: at or beyond the line's end first to the next
// line's start (the end of the last line stays put); then over word bytes
// and, unless stopAtWordEnd, over the non-word bytes that follow.
TextPosition WordRightTarget(const LineStore& lines, TextPosition caret, bool stopAtWordEnd,
                             Charset set);
inline TextPosition WordRightTarget(const LineStore& lines, TextPosition caret, bool stopAtWordEnd,
                                    bool oem) {
    return WordRightTarget(lines, caret, stopAtWordEnd, oem ? Charset::Oem : Charset::Ansi);
}

// The end of the last line (0, 0 for a document without lines).
TextPosition DocumentEnd(const LineStore& lines);

} // namespace tarquel
