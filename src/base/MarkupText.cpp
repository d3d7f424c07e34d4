/*
 * Replaces four characters that have a meaning in markup with entities, appending to a string or
 * returning a new one.
 */
#include "base/MarkupText.h"

namespace tarquel {

void AppendEscapedMarkup(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&':
            // The loop reads text, not out, so the & written here is not escaped again.
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    AppendEscapedMarkup(out, text);
    return out;
}

} // namespace tarquel
