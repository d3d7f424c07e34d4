// Conversions that rewrite the bytes of a range in place, byte for byte:
// between the DOS (OEM, code page 850) and the Windows (ANSI, code page
// 1252) character sets, and to capitals or small letters in either set. Line
// lengths never change, so the block, the caret and the bookmarks stay valid.
// A case change is one undo step; a conversion between the sets empties the
// undo and redo history (older records hold bytes of the other set).
#pragma once

#include "text/Block.h"

namespace tarquel {

class EditingView;
class LineStore;
class TextEditing;

enum class ConversionKind {
    OemToAnsi = 1,
    AnsiToOem = 2,
    UpperOem = 3,
    UpperAnsi = 4,
    LowerOem = 5,
    LowerAnsi = 6,
    // UTF-8 lines: each character whose other case has a UTF-8 form of the
    // same length (so lengths never change); invalid bytes stay.
    UpperUtf8 = 7,
    LowerUtf8 = 8,
};

// Converts the range of lines: a stream range from (firstLine, firstColumn)
// to (lastLine, lastColumn), or with column set the columns between the two
// on every line (with utf8TabWidth above 0 each line's part of a UTF-8
// window's rectangle of cells, CellBlock.h). Parts beyond a line's end are
// skipped. Returns the number of bytes that changed.
int64_t ConvertRange(LineStore& lines, ConversionKind kind, const Block& range, bool column,
                     int utf8TabWidth = 0);

// "Konvertieren": the block taken as a stream block (markedLines; false
// without a block) or the whole file, to DOS (toDos) or to Windows. The
// converted lines are repainted and the document becomes modified. Refused
// (false) in a UTF-8 window.
bool ConvertCharset(TextEditing& editing, EditingView& view, bool toDos, bool markedLines);

// Alt+Up / Alt+Down: the block in its own form (a column block converts only
// its columns) to capitals or small letters in the window's character set
// (by character in a UTF-8 window); false without a block.
bool ChangeCase(TextEditing& editing, EditingView& view, bool toCapitals);

} // namespace tarquel
