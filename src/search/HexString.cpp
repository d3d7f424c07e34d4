/*
 * Converts typed hex text to bytes in one of two ways: a separator anywhere selects splitting into
 * pieces, otherwise the digits are taken in pairs. An error at any point discards the bytes
 * gathered so far, so callers see either the whole string or nothing.
 */
#include "search/HexString.h"

namespace tarquel {
namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::string_view Separators = " ,;/-|";

} // namespace

std::string ParseHexString(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    text.remove_prefix(first);
    // Blanks at the end are no empty piece.
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::string bytes;
    if (text.find_first_of(Separators) != std::string_view::npos) {
        size_t at = 0;
        // Runs once more at the text's end, so "0D," yields a last empty piece and is refused.
        // "0D,,0A" fails likewise, while in "0D, 0A" the empty piece before the blank is skipped.
        while (at <= text.size()) {
            size_t stop = text.find_first_of(Separators, at);
            if (stop == std::string_view::npos) stop = text.size();
            std::string_view piece = text.substr(at, stop - at);
            // A blank beside another separator ("0D, 0A") is no piece of its own.
            bool blankNextToSeparator = piece.empty() && stop < text.size() &&
                                        (text[stop] == ' ' || (at > 0 && text[at - 1] == ' '));
            if (!blankNextToSeparator) {
                if (piece.empty() || piece.size() > 2) return {};
                int value = 0;
                for (char c : piece) {
                    int d = DigitValue(c);
                    if (d < 0) return {};
                    value = value * 16 + d;
                }
                // An 81st byte makes the text invalid instead of being cut off.
                if (bytes.size() >= MaxHexStringBytes) return {};
                bytes.push_back(static_cast<char>(value));
            }
            at = stop + 1;
        }
        return bytes;
    }
    // "0D0A1" gives 0D 0A; a lone "5" gives no byte, the same result as invalid text, whereas "5
    // A" gives 05 0A.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int high = DigitValue(text[i]);
        int low = DigitValue(text[i + 1]);
        if (high < 0 || low < 0) return {};
        if (bytes.size() >= MaxHexStringBytes) return {};
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    // A final single digit is ignored, but it must still be a digit.
    if (text.size() % 2 == 1 && DigitValue(text.back()) < 0) return {};
    return bytes;
}

} // namespace tarquel
