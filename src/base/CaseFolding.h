// Upper and lower case of the bytes of the two document character sets
// (ANSI = code page 1252, OEM = code page 850). A byte has a partner only
// where the code page holds both forms of the letter (ä/Ä, é/É, š/Š, ÿ/Ÿ in
// ANSI); letters without a partner in the same code page (ß, µ, the dotless
// ı of code page 850) stay as they are. The search, sorting, case conversion
// and the short-name upper-casing all use these tables.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarquel {

unsigned char UpperByte(unsigned char c, bool oem);
unsigned char LowerByte(unsigned char c, bool oem);

// 256 entries: each byte's lower-case form. Two bytes are equal without
// regard to case exactly when their entries are equal.
const unsigned char* FoldTable(bool oem);
// 256 entries: each byte's upper-case form.
const unsigned char* UpperTable(bool oem);

// In place over count bytes.
void UpperBytes(char* bytes, size_t count, bool oem);
void LowerBytes(char* bytes, size_t count, bool oem);

std::string UpperCase(std::string_view bytes, bool oem);
std::string LowerCase(std::string_view bytes, bool oem);

} // namespace tarquel
