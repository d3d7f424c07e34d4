// The character set a document window reads its bytes in. ANSI and OEM are
// single-byte code pages; in a UTF-8 window a character is one to four bytes.
#pragma once

namespace tarquel {

enum class Charset : int { Ansi = 0, Oem = 1, Utf8 = 2 };

} // namespace tarquel
