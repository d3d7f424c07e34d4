// Which bytes form words, for word-wise caret movement, double clicks and the
// word at the caret: ASCII letters, digits and '_', and the German letters
// (umlauts and sharp s) of the character set in use.
#pragma once

namespace tarquel {

// oem: the byte is from the DOS (code page 850) set, else the ANSI (1252) set.
bool IsWordChar(unsigned char c, bool oem);

inline bool IsWordChar(char c, bool oem) {
    return IsWordChar(static_cast<unsigned char>(c), oem);
}

} // namespace tarquel
