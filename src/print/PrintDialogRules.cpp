/*
 * Converts between a print request and what the print dialog shows and accepts. Both bound fields
 * go through one parser, and the check stops at the first bad field and reports its number, so
 * that the caller can put the focus there.
 */
#include "print/PrintDialogRules.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <limits>

namespace tarquel {

PrintRange DialogRange(PrintRange range, bool isHex) {
    if (isHex) return range == PrintRange::LineRange ? PrintRange::AddressRange : range;
    if (range == PrintRange::VisibleRows) return PrintRange::WholeFile;
    if (range == PrintRange::AddressRange) return PrintRange::LineRange;
    return range;
}

std::string BoundText(int64_t value, bool isHex) {
    char buffer[24];
    if (isHex)
        std::snprintf(buffer, sizeof buffer, "%" PRIX64, static_cast<uint64_t>(value));
    else
        std::snprintf(buffer, sizeof buffer, "%" PRId64, value);
    return buffer;
}

bool ShowLineBounds(const PrintRequest& request) {
    return request.fromLine != 0 && request.toLine != 0;
}

std::optional<int64_t> ReadBound(std::string_view text, bool isHex) {
    // Characters after the ninth are ignored, which also bounds the value computed below.
    text = text.substr(0, 9);
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = isHex ? 16 : 10;
    int64_t value = 0;
    size_t digits = 0;
    for (; i < text.size(); ++i, ++digits) {
        int c = static_cast<unsigned char>(text[i]);
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (isHex && std::isxdigit(c))
            d = std::toupper(c) - 'A' + 10;
        else
            break;
        // Nine digits fit even in base 16, so this cannot overflow. For hexadecimal "1F" it yields
        // 1, then 1 * 16 + 15 = 31.
        value = value * base + d;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // The whole text must be used up: "12 x" stops at the "x" and is refused, as is a sign without
    // digits.
    if (digits == 0 || i != text.size()) return std::nullopt;
    return negative ? -value : value;
}

BoundsCheck CheckBounds(std::string_view firstText, std::string_view lastText, bool isHex) {
    BoundsCheck check;
    // Line numbers are 32-bit; nine hexadecimal digits always fit an address.
    const int64_t largest =
        isHex ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int32_t>::max();
    auto first = ReadBound(firstText, isHex);
    if (!first || *first < (isHex ? 0 : 1) || *first > largest) {
        check.badField = 1;
        return check;
    }
    auto last = ReadBound(lastText, isHex);
    // The first bound is known to be good here, so it can serve as the lower limit.
    if (!last || *last < 1 || *last < *first || *last > largest) {
        check.badField = 2;
        return check;
    }
    check.first = *first;
    check.last = *last;
    return check;
}

} // namespace tarquel
