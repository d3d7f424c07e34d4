// File names that are no valid UTF-8: names that older systems wrote in
// their own character set ("\xE4rger.txt", an "ä" of the ANSI set). Qt's
// file model decodes names to UTF-16 and cannot list them, so the file
// dialog lists them apart, shown by EscapedFileName and chosen by their own
// bytes.
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

// The name with every byte that starts no valid UTF-8 sequence written as
// "\xHH" (two upper-case hex digits) and every backslash doubled, so that
// two different names never look alike. Valid characters stay as they are.
std::string EscapedFileName(std::string_view name);

} // namespace tarquel
