/*
 * Breaks settings text into fields and numbers and limits both to what their holders can take. The
 * number parsers return nullopt when they meet no digit, so that a caller can tell a missing
 * number from zero. The only state carried between calls is the place that NextToken keeps while
 * SplitFields runs.
 */
#include "settings/SettingValue.h"

#include "base/NextToken.h"

#include <cctype>
#include <limits>

namespace tarquel {

std::vector<std::string> SplitFields(std::string_view value, const char* delimiters,
                                     size_t maxFields) {
    std::vector<std::string> fields;
    if (maxFields == 0) return fields;
    // NextToken is given a writable pointer, so it works on a private copy, which Cut ends at the
    // first zero byte.
    std::string buffer(Cut(value, value.size()));
    for (char* piece = NextToken(buffer.data(), delimiters, true);
         piece && fields.size() < maxFields; piece = NextToken(nullptr, delimiters, true))
        fields.emplace_back(piece);
    // Finish the scan so that the next user of NextToken starts clean.
    NextToken(nullptr, "", false);
    return fields;
}

std::optional<int64_t> ParseDecimal(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    constexpr int64_t limit = int64_t{1} << 40; // far beyond any stored number
    int64_t v = 0;
    // Once v reaches the limit, further digits are skipped, so v cannot overflow: fourteen nines
    // give thirteen.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (v < limit) v = v * 10 + (text[i] - '0');
    return negative ? -v : v;
}

std::optional<uint32_t> ParseHex(std::string_view text, size_t maxChars) {
    text = text.substr(0, maxChars);
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // The prefix is skipped only when a digit follows, so "0x" alone reads as 0. It counts towards
    // maxChars: with 8, "0x12345678" yields 0x123456.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 2])))
        i += 2;
    uint64_t v = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        any = true;
        v = v * 16 + static_cast<uint64_t>(d);
        // Capping at each step also keeps the 64-bit product from wrapping in long input.
        if (v > std::numeric_limits<uint32_t>::max()) v = std::numeric_limits<uint32_t>::max();
    }
    if (!any) return std::nullopt;
    return static_cast<uint32_t>(v);
}

int16_t Saturate16(int64_t v) {
    if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(v);
}

std::string_view Cut(std::string_view text, size_t maxBytes) {
    size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    return text.substr(0, maxBytes);
}

} // namespace tarquel
