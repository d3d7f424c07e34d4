// What the go-to and mark-range dialogs read from their fields: a line
// number (decimal, from 1) or a byte address (hexadecimal, from 0), the
// history of the texts typed before, and the record of a mark range that is
// kept for the run and proposed again on the next use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

// The go-to dialog's answers besides a number.
inline constexpr int64_t GotoCancelled = -2;
inline constexpr int64_t GotoInvalid = -1;

// text as typed: lines in decimal (below 1 is invalid), addresses in
// hexadecimal (either case); blanks around it do not count. GotoInvalid for
// an empty text or one that is not a number.
int64_t ParseGotoTarget(std::string_view text, bool hex);

// A mark-range field: decimal, or hexadecimal in the hex window; negative
// numbers, text that is not a number and (in text windows) 0 are refused
// with -1.
int64_t ParseMarkField(std::string_view text, bool hex);

struct MarkRequest {
    int fromColumn = 1; // columns and lines from 1
    int toColumn = 1;
    int32_t fromLine = 1;
    int32_t toLine = 1;
    int64_t fromAddress = 0; // byte addresses from 0
    int64_t toAddress = 0;
};

struct GotoHistory {
    static constexpr size_t Limit = 30;
    std::vector<std::string> lines;
    std::vector<std::string> addresses;
};

} // namespace tarquel
