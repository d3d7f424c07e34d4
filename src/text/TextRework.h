// The commands that rework many lines of a text editor at once, as the frame
// runs them after their dialogs: "Formatieren", "Konvertieren", "Sortieren"
// and the case keys. Each answers false where the frame beeps (no block where
// one is needed, or a result refused because it would exceed a limit).
#pragma once

#include "text/Utf8Conversion.h"

#include "text/LineSort.h"

#include <cstdint>

namespace tarquel {

class TextEditor;

// The "Formatieren" dialog's choices (kept by the frame for the run).
struct FormatOptions {
    bool markedLines = false; // the marked lines, else the whole file
    int wrapBy = 1;           // 1 a number of columns, 3 the window width
    int wrapColumns = 72;
    bool joinLines = false;

    // The start-up values from the wrap options (12: bit 0 = at the window
    // width; 13: the wrap column).
    static FormatOptions FromWrapOptions(int wrapOption, int wrapColumn);
};

// Rewraps the marked lines (a block ending at column 0 of its last line
// leaves that line out) or the whole file. The block is cleared; the caret
// ends at column 0 of the range's first line.
bool FormatText(TextEditor& editor, const FormatOptions& options);
// The block as a stream block (markedLines) or the whole file to the DOS or
// the Windows character set.
bool ConvertText(TextEditor& editor, bool toDos, bool markedLines);
// Between UTF-8 and a single-byte set (ConvertUtf8Lines), always of the
// whole file: marked lines are refused (WholeFileOnly), as the window then
// reads all its bytes in the target set. A conversion from UTF-8 drops the
// byte-order mark, which the single-byte sets do not have.
Utf8ConversionResult ConvertTextUtf8(TextEditor& editor, Charset from, Charset to, bool markedLines,
                                     bool replaceLacking);
// Sorts on the threads of pool behind progress; Cancelled when the user
// stopped it (nothing changed then).
SortOutcome SortText(TextEditor& editor, const SortOptions& options, WorkerPool& pool,
                     Progress& progress);
// The same on the calling thread alone; true when sorted.
bool SortText(TextEditor& editor, const SortOptions& options);
// The block to capitals or small letters in the window's character set.
bool ChangeTextCase(TextEditor& editor, bool toCapitals);

} // namespace tarquel
