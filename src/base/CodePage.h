// The two character sets of documents: ANSI (Windows code page 1252) and OEM
// (code page 850). Lines are bytes in one of them; only drawing, the system
// clipboard and messages decode them to Unicode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarquel {

// Byte-for-byte conversion, with best-fit look-alikes where no equivalent
// exists. Both work in place on count bytes.
void AnsiToOem(char* bytes, size_t count);
void OemToAnsi(char* bytes, size_t count);
unsigned char AnsiToOemByte(unsigned char c);
unsigned char OemToAnsiByte(unsigned char c);

// The Unicode code point that a byte stands for in each set (never 0 for a
// non-zero byte; unassigned 1252 bytes map to their C1 control points).
char32_t AnsiToUnicode(unsigned char c);
char32_t OemToUnicode(unsigned char c);

// Decodes bytes to UTF-8 / encodes UTF-8 to bytes (characters without a byte
// become '?').
std::string AnsiToUtf8(std::string_view bytes);
std::string OemToUtf8(std::string_view bytes);
std::string Utf8ToAnsi(std::string_view utf8);
std::string Utf8ToOem(std::string_view utf8);

// The size of the UTF-8 of bytes in the OEM set (oem) or the ANSI set, and
// that UTF-8 written at out (returns the end). Every byte decodes to its own
// character, so encoding the result through the same set gives the bytes back.
size_t Utf8SizeOf(std::string_view bytes, bool oem);
char* DecodeToUtf8(std::string_view bytes, bool oem, char* out);

// The byte of character u in the OEM set (oem) or the ANSI set, exactly
// (no look-alike); -1 when the set lacks it.
int EncodeChar(char32_t u, bool oem);
// Encodes UTF-8 to bytes of the OEM or the ANSI set; every character the set
// lacks (and every malformed sequence) becomes '?' and is counted in lacking.
std::string Utf8ToCodePage(std::string_view utf8, bool oem, size_t& lacking);

} // namespace tarquel
