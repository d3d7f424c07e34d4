// The rules of the page setup dialog that need no window: the code check
// boxes of a header or footer text, adding and removing a code, and the
// margins shown and typed in centimetres with a decimal comma.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarquel {

// The four check boxes of a template group, in their order.
enum class TemplateCode { FileName = 0, Date = 1, Time = 2, Page = 3 };
inline constexpr char TemplateCodeLetters[] = {'N', 'D', 'U', 'S'};
// The most characters a header or footer text holds in the dialog.
inline constexpr size_t TemplateMaxCharacters = 60;

// Which boxes a text checks: "&" followed by N, D, U or S in either case.
// &T and &P print too but check no box.
std::array<bool, 4> TemplateCodesIn(std::string_view text);
// Checking a box: two blanks, "&" and the letter at the end, as far as the
// limit of TemplateMaxCharacters characters allows.
std::string AppendTemplateCode(std::string_view text, TemplateCode code);
// Unchecking a box: the first "&" with the upper-case letter (else the
// lower-case one) goes, with every blank directly before it.
std::string RemoveTemplateCode(std::string_view text, TemplateCode code);

// A margin in hundredths of a centimetre as the dialog shows it: "2,50".
std::string FormatMargin(uint16_t hundredths);
// A typed margin (at most 14 characters are read; "," or "." as the decimal
// mark) in hundredths; nothing when it does not parse or is outside 0..50 cm.
std::optional<uint16_t> ParseMargin(std::string_view text);

// At most count characters of a UTF-8 text.
std::string FirstCharacters(std::string_view utf8, size_t count);

} // namespace tarquel
