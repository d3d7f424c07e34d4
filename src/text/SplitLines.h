// Splitting text into lines for the clipboard reader and any other caller
// that holds text in memory (files are loaded by ReadLines, which shares the
// same scan).
#pragma once

#include "text/LineScanner.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarquel {

class HugeStringCollection;

// Appends the complete lines of piece to target as new strings (an empty line
// as no string) and returns a SplitResult. lineCount counts lines across
// pieces (more than LineStore::MaxLineCount is SplitTooManyLines);
// longestLine is raised by every line. The piece ends at its first zero
// byte, if any.
//
// With lastPiece false, remainderStart receives the offset of the unfinished
// last line (the whole piece if it holds no line end); the caller puts those
// bytes before the next piece. A CR LF pair split across two pieces is one
// line end. With lastPiece true the remainder becomes the last line - an
// empty one when the text ends with a line end or is empty - and
// remainderStart is the piece's size.
//
// On an error the lines already appended by this call stay; the caller
// disposes the collection.
int SplitLines(std::string_view piece, bool crlfOnly, bool lastPiece, HugeStringCollection& target,
               int32_t& lineCount, int32_t& longestLine, size_t& remainderStart);

} // namespace tarquel
