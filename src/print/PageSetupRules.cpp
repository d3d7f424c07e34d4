#include "print/PageSetupRules.h"

#include <cmath>
#include <cstdio>

namespace tarquel {

std::array<bool, 4> TemplateCodesIn(std::string_view text) {
    std::array<bool, 4> codes{};
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        char c = text[i + 1];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        for (size_t k = 0; k < 4; ++k)
            if (c == TemplateCodeLetters[k]) codes[k] = true;
    }
    return codes;
}

std::string FirstCharacters(std::string_view utf8, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            // Cuts only where the next character begins, so a character of several bytes stays
            // whole.
            if (seen == count) return std::string(utf8.substr(0, i));
            ++seen;
        }
    }
    return std::string(utf8);
}

std::string AppendTemplateCode(std::string_view text, TemplateCode code) {
    std::string out(text);
    out += "  &";
    out += TemplateCodeLetters[static_cast<int>(code)];
    return FirstCharacters(out, TemplateMaxCharacters);
}

std::string RemoveTemplateCode(std::string_view text, TemplateCode code) {
    char upper = TemplateCodeLetters[static_cast<int>(code)];
    char lower = static_cast<char>(upper - 'A' + 'a');
    std::string out(text);
    for (char letter : {upper, lower}) {
        char pattern[2] = {'&', letter};
        size_t at = out.find(std::string_view(pattern, 2));
        if (at == std::string::npos) continue;
        size_t from = at;
        while (from > 0 && out[from - 1] == ' ') --from;
        out.erase(from, at + 2 - from);
        break;
    }
    return out;
}

std::string FormatMargin(uint16_t hundredths) {
    char buffer[16];
    // 250 gives "2,50" and 5 gives "0,05"; the largest value, "655,35", fits the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%u,%02u", hundredths / 100u, hundredths % 100u);
    return buffer;
}

std::optional<uint16_t> ParseMargin(std::string_view text) {
    std::string value(text.substr(0, 14));
    for (char& c : value)
        if (c == ',') c = '.';
    size_t start = value.find_first_not_of(" \t");
    if (start == std::string::npos) return std::nullopt;
    // strtod would follow the locale's decimal mark; read the digits by hand.
    double number = 0;
    bool negative = false;
    bool digits = false;
    const char* p = value.c_str() + start;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    while (*p >= '0' && *p <= '9') {
        number = number * 10 + (*p++ - '0');
        digits = true;
    }
    if (*p == '.') {
        ++p;
        double scale = 0.1;
        while (*p >= '0' && *p <= '9') {
            number += (*p++ - '0') * scale;
            scale /= 10;
            digits = true;
        }
    }
    while (*p == ' ' || *p == '\t') ++p;
    // Refuses a lone sign or decimal mark, and anything but blanks after the number, such as "2
    // cm".
    if (!digits || *p != '\0') return std::nullopt;
    if (negative) number = -number;
    if (number < 0 || number > 50) return std::nullopt;
    // The range check above keeps this at 5000 or less, so the cast cannot overflow. Rounding is
    // needed because decimal fractions are inexact in a double and truncation could lose a
    // hundredth.
    return static_cast<uint16_t>(std::lround(number * 100));
}

} // namespace tarquel
