/*
 * Walks the name one decoded character at a time and builds a printable copy in which a backslash
 * is either doubled or begins an escape.
 */
#include "dialogs/ForeignFileName.h"

#include "base/Utf8.h"

namespace tarquel {

std::string EscapedFileName(std::string_view name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (size_t at = 0; at < name.size();) {
        const Utf8Char c = DecodeUtf8(name, at);
        if (c.codePoint == InvalidUtf8) {
            // Unsigned, because a negative char would index outside Hex; 0xE4 gives 14 and 4,
            // hence "E4".
            const auto byte = static_cast<unsigned char>(name[at]);
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        } else if (name[at] == '\\') {
            out += "\\\\";
        } else {
            out.append(name.substr(at, static_cast<size_t>(c.length)));
        }
        at += static_cast<size_t>(c.length);
    }
    return out;
}

} // namespace tarquel
