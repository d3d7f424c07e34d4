// The character tables the expression engine works with: case folding and
// the character classes (\w, \d, \s, [:alpha:], ...) of the ANSI code page
// 1252 (or of the DOS code page 850 for a DOS window), so that ä/Ä, é/É fold into each other and
// the accented letters are word characters, whatever the process's C locale says. The layout is the
// engine's: lower case, case flip, the class bitmaps, the character types.
#pragma once

#include <array>
#include <cstddef>

namespace tarquel {

inline constexpr size_t PcreTablesLength = 1088;

// Built once; valid for the program's life.
const unsigned char* Cp1252PcreTables();
// The same for the DOS code page 850 (a DOS window's bytes).
const unsigned char* Cp850PcreTables();

} // namespace tarquel
