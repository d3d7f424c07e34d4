// The rules of the print dialog that need no window: which range it opens
// with, what its bound fields show, and how typed bounds are read.
#pragma once

#include "print/PrintRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarquel {

// The range the dialog opens with: text and result windows offer no visible
// rows (whole file instead) and no address range (line range instead); the
// hex window has no line range (address range instead).
PrintRange DialogRange(PrintRange range, bool isHex);

// The texts of the two bound fields at opening: addresses in upper-case
// hexadecimal, lines in decimal and only when both are set.
std::string BoundText(int64_t value, bool isHex);
bool ShowLineBounds(const PrintRequest& request);

// One bound as typed (at most 9 characters are read): hexadecimal for the
// hex window, decimal otherwise. Nothing when it does not parse.
std::optional<int64_t> ReadBound(std::string_view text, bool isHex);

struct BoundsCheck {
    int badField = 0; // 0 both good, 1 the first, 2 the second
    int64_t first = 0;
    int64_t last = 0;
};
// Checks both fields in order: the first must parse and be at least 0
// (addresses) or 1 (lines); the second must parse, be at least 1 and not be
// smaller than the first. Lines are 32-bit; addresses take whatever the
// nine characters hold.
BoundsCheck CheckBounds(std::string_view firstText, std::string_view lastText, bool isHex);

} // namespace tarquel
