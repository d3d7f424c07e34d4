#include "dialogs/TextCase.h"

namespace tarquel {

std::string LowerCaseUtf8(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 0x20);
        // Latin-1 capitals are the UTF-8 pairs C3 80..C3 9E, their small
        // letters 0x20 above; C3 97 (multiplication sign) is no letter.
        if (c != 0xC3 || i + 1 == out.size()) continue;
        unsigned char next = static_cast<unsigned char>(out[++i]);
        if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i] = static_cast<char>(next + 0x20);
    }
    return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && LowerCaseUtf8(a) == LowerCaseUtf8(b);
}

} // namespace tarquel
