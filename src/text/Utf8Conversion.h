// "Konvertieren" between UTF-8 and the single-byte sets: the lines change
// length, so the conversion replaces whole lines (the marked ones or all),
// checks everything before it changes anything, and the window then reads
// its bytes in the target set.
#pragma once

#include "base/Charset.h"

#include <cstddef>
#include <cstdint>

namespace tarquel {

class EditingView;
class TextEditing;

enum class Utf8ConversionOutcome {
    Done,
    NothingToConvert, // no lines (or no block when marked lines were asked for)
    Lacking,          // characters the target set lacks; nothing changed
    TooLong,          // a line would pass the line limit; nothing changed
    OutOfMemory,
    // Marked lines were asked for: the window reads all its lines in one
    // set, so the other lines would show in the wrong one; nothing changed.
    WholeFileOnly,
};

struct Utf8ConversionResult {
    Utf8ConversionOutcome outcome = Utf8ConversionOutcome::NothingToConvert;
    size_t lacking = 0; // characters the target set lacks (each becomes "?")
};

// Converts the lines from one set to the other; exactly one of from and to
// is UTF-8. Characters the target lacks (and invalid UTF-8) are counted first:
// without replaceLacking that stops the conversion before anything changed;
// with it each becomes "?". A done conversion drops the undo history (its
// positions no longer hold), clears the block, keeps the caret's line and
// makes the document modified.
Utf8ConversionResult ConvertUtf8Lines(TextEditing& editing, EditingView& view, Charset from,
                                      Charset to, bool markedLines, bool replaceLacking);

} // namespace tarquel
